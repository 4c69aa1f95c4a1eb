#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Zorvane::Analytics {

/// The analytics collector's settings: the endpoint, its key and a few switches. A settings asset: the
/// object of its name in the build settings ("ZorvaneAnalyticsConfig" by default), with the field names
/// below. Its address and keys are build secrets: never log them.
class ZorvaneAnalyticsConfig {
 public:
  static constexpr const char* DefaultName = "ZorvaneAnalyticsConfig";

  /// The settings object `name` of the build settings; nothing when it is absent or not an object. A
  /// field that is missing or of another kind keeps its default (empty text, off, 0).
  static std::optional<ZorvaneAnalyticsConfig> Load(std::string_view name);

  /// The endpoint every event is sent to.
  const std::string& URL() const { return _liveURL; }
  /// The value of the "x-api-key" header.
  const std::string& APIKey() const { return _liveAndroidAPIKey; }
  bool SendSessionStartEvent() const { return _sendSessionStartEvent; }
  bool IgnoreUserIdForSessionStartEvent() const { return _ignoreUserIdForSessionStartEvent; }
  bool SendRegisteredEvent() const { return _sendRegisteredEvent; }
  /// Seconds; the unit of the wait between failed sends.
  float RetryDuration() const { return _retryDuration; }

  std::string _liveURL;
  std::string _devURL;
  std::string _liveAndroidAPIKey;
  std::string _liveIOSAPIKey;
  std::string _liveAmazonAPIKey;
  std::string _liveOneStoreAPIKey;
  std::string _liveGooglePlayGamesAPIKey;
  std::string _devAndroidAPIKey;
  std::string _devIOSAPIKey;
  std::string _devAmazonAPIKey;
  std::string _devOneStoreAPIKey;
  std::string _devGooglePlayGamesAPIKey;
  bool _sendSessionStartEvent = false;
  bool _ignoreUserIdForSessionStartEvent = false;
  bool _sendRegisteredEvent = false;
  float _retryDuration = 0;
};

}  // namespace Zorvane::Analytics
