#pragma once
#include <string>

#include "framework/core/IAdvertisementIdentifier.h"
#include "platform/AndroidObject.h"

namespace Zorvane {

/// The advertising id from the framework's Android plug-in "com.zorvane.plugin.AdvertisingIdentifier".
/// Its answer arrives later, on the thread the Android side calls back from, and is passed on there.
/// When the plug-in reports an error, the OS vendor's advertising-id client is asked instead.
class AndroidAdvertisementIdentifier : public IAdvertisementIdentifier {
 public:
  static constexpr const char* kPluginClass = "com.zorvane.plugin.AdvertisingIdentifier";
  static constexpr const char* kCallbackInterface = "com.zorvane.plugin.IAdvertisingIdentifierCallback";

  /// The proxy handed to the plug-in, standing for its callback interface: it holds the caller's
  /// callback until the plug-in answers.
  class AdvertisementIdentifierCallback {
   public:
    explicit AdvertisementIdentifierCallback(Callback onSuccess) : _onSuccess(std::move(onSuccess)) {}
    /// The plug-in's answer: passed on exactly as received.
    void OnSuccess(const std::string& adId, bool isLimitAdTrackingEnabled);
    /// The plug-in failed: the OS vendor's client answers instead (the message is not passed on).
    void OnError(const std::string& errorMessage);

   private:
    Callback _onSuccess;
  };

  /// Obtains the plug-in object ("Instance" of the plug-in class).
  AndroidAdvertisementIdentifier();
  void GetAdId(Callback callback) override;

 private:
  platform::AndroidObject _pluginInstance;
};

}  // namespace Zorvane
