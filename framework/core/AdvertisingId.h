#pragma once
#include <functional>
#include <string>

namespace Zorvane::Util {

/// Asks the OS vendor's advertising-id client directly, synchronously inside the call.
class AdvertisingId {
 public:
  using Callback = std::function<void(const std::string& advertisingId, bool trackingEnabled,
                                      const std::string& errorMessage)>;
  static constexpr const char* kClientClass = "com.google.android.gms.ads.identifier.AdvertisingIdClient";

  static void RequestAdvertisingId(Callback callback);
  /// Calls back once with the id read (empty when none), whether tracking is allowed (false on any
  /// error) and the error's message (empty on success).
  static void RequestAndroidAdvertiserId(Callback callback);
};

}  // namespace Zorvane::Util
