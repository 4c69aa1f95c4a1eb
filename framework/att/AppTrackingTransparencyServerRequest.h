#pragma once
#include <functional>
#include <string>

#include "engine/net/Http.h"

/// Asks the framework's backend whether the tracking-consent prompt is switched on for a game and
/// version: one form POST to the common-configuration endpoint of the backend named by the build setting
/// "ZorvaneBackendURL" (https, or http on the loopback host; any other address answers false at once and
/// is logged). The kept callback is called once with the answer: true only for a reply whose
/// "return_data"."ATT_ENABLE" is 1.
class AppTrackingTransparencyServerRequest {
 public:
  static constexpr const char* Path = "/integration-backend/Api/CommonConfig.php";

  struct NetworkResultData {
    int ATT_ENABLE = 0;
  };
  struct NetworkResult {
    std::string return_code;
    NetworkResultData return_data;
  };

  AppTrackingTransparencyServerRequest() = default;
  /// Abandons a request still in flight (its callback is not called).
  ~AppTrackingTransparencyServerRequest();
  AppTrackingTransparencyServerRequest(const AppTrackingTransparencyServerRequest&) = delete;
  AppTrackingTransparencyServerRequest& operator=(const AppTrackingTransparencyServerRequest&) = delete;

  /// Sends {"game_index": id, "game_version": applicationVersion} as the form field "packet_param". A
  /// second Send replaces the kept callback.
  void Send(const std::string& id, const std::string& applicationVersion, std::function<void(bool)> callback);

  /// Whether a reply's text switches the prompt on.
  static bool IsEnabledReply(const std::string& text);

 private:
  void Answer(bool enabled);

  std::function<void(bool)> _callback;
  engine::HttpRequestId request_ = 0;
};
