/*
 * Requests the advertising id from an Android plug-in and falls back to AdvertisingId when the
 * plug-in reports an error. GetAdId wraps the caller's callback in a proxy, and whichever source
 * answers calls it.
 */
#include "framework/core/AndroidAdvertisementIdentifier.h"

#include <memory>

#include "framework/core/AdvertisingId.h"
#include "platform/AndroidBridge.h"

namespace Zorvane {

AndroidAdvertisementIdentifier::AndroidAdvertisementIdentifier() {
  std::any plugin = platform::AndroidBridge::CallStatic(kPluginClass, "Instance");
  // If the answer holds no object, the member stays default-constructed.
  if (auto* object = std::any_cast<platform::AndroidObject>(&plugin)) _pluginInstance = *object;
}

void AndroidAdvertisementIdentifier::GetAdId(Callback callback) {
  // Shared ownership lets the proxy outlive this call, as the answer comes later.
  auto proxy = std::make_shared<AdvertisementIdentifierCallback>(std::move(callback));
  platform::AndroidBridge::CallMethod(_pluginInstance, "GetAdvertisingIdentifier", {proxy});
}

void AndroidAdvertisementIdentifier::AdvertisementIdentifierCallback::OnSuccess(const std::string& adId,
                                                                               bool isLimitAdTrackingEnabled) {
  if (_onSuccess) _onSuccess(adId, isLimitAdTrackingEnabled);
}

void AndroidAdvertisementIdentifier::AdvertisementIdentifierCallback::OnError(const std::string& /*errorMessage*/) {
  // A local copy lets the lambda capture the callback itself rather than the proxy's this.
  Callback callback = _onSuccess;
  Util::AdvertisingId::RequestAdvertisingId(
      [callback](const std::string& id, bool trackingEnabled, const std::string& /*message*/) {
        if (callback) callback(id, trackingEnabled);
      });
}

}  // namespace Zorvane
