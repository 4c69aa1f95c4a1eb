/*
 * Reads the advertising id and tracking state through the Android bridge and reports them in one
 * callback. Exceptions from the bridge become the error message instead of reaching the caller.
 */
#include "framework/core/AdvertisingId.h"

#include <any>
#include <exception>

#include "platform/AndroidBridge.h"

namespace Zorvane::Util {

namespace {
template <class T>
T AnswerAs(const std::any& answer) {
  // The pointer form of any_cast gives null on an empty or differently typed answer, so a default
  // value is returned instead of throwing.
  if (const T* value = std::any_cast<T>(&answer)) return *value;
  return T{};
}
}  // namespace

void AdvertisingId::RequestAdvertisingId(Callback callback) { RequestAndroidAdvertiserId(std::move(callback)); }

void AdvertisingId::RequestAndroidAdvertiserId(Callback callback) {
  std::string advertisingId;
  bool trackingEnabled = false;
  std::string errorMessage;
  try {
    const platform::AndroidObject activity = platform::AndroidBridge::CurrentActivity();
    const auto info = AnswerAs<platform::AndroidObject>(
        platform::AndroidBridge::CallStatic(kClientClass, "getAdvertisingIdInfo", {activity}));
    advertisingId = AnswerAs<std::string>(platform::AndroidBridge::CallMethod(info, "getId"));
    trackingEnabled = !AnswerAs<bool>(platform::AndroidBridge::CallMethod(info, "isLimitAdTrackingEnabled"));
  } catch (const std::exception& e) {
    trackingEnabled = false;
    errorMessage = e.what();
  }
  // Stands outside the try block, so an exception thrown by the callback is not mistaken for a
  // bridge error.
  if (callback) callback(advertisingId, trackingEnabled, errorMessage);
}

}  // namespace Zorvane::Util
