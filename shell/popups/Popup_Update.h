#pragma once
#include <optional>
#include <string>

#include "data/BuildSet.h"
#include "data/StaticSet.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class TextRenderer;
}

/// A notice that a newer version of the game exists ("Popup_Update"), with a button to the game's
/// store page. Nothing in the game opens it; it is not one of the popup manager's types.
class Popup_Update : public engine::Component {
 public:
  engine::ObjectRef closeBtn, updateBtn, okBtn;
  /// The notice.
  engine::Ref<engine::TextRenderer> noti_text;

  /// Opens the game's store page for this device and store build (StorePageAddress).
  void OnClickUpdate();
  void SetUpdateText(std::string noti);
  /// Show or hide a button; nothing when that button is not set.
  void TurnOnCloseBtn();
  void TurnOffCloseBtn();
  void TurnOnUpdateBtn();
  void TurnOffUpdateBtn();
  void TurnOnOKBtn();
  void TurnOffOKBtn();

  /// The store page of the game (a build setting): on a device other than Android, the App Store page
  /// ("AppStoreURL") on an iPhone and the Google Play page ("GooglePlayStoreURL") elsewhere; on
  /// Android by the store build: Google Play for android, the Amazon app store's link to the app
  /// ("AmazonAppStoreURL") for amazon, nothing for ios. Nothing, too, when the build lacks that page.
  static std::optional<std::string> StorePageAddress(StaticSet::RuntimePlatform device, BuildSet::PlatformType store);

 protected:
  /// Places the notice at local (0, 0, -32), in front of what carries it.
  void OnEnable() override;
};
