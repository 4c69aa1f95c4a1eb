/*
 * Finds the store address for the running device and build and opens it, and passes text and
 * visibility on to parts that may be unset, in which case nothing changes.
 */
#include "shell/popups/Popup_Update.h"

#include <utility>

#include "data/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "platform/UrlOpener.h"

namespace {
void SetActive(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}
}  // namespace

std::optional<std::string> Popup_Update::StorePageAddress(StaticSet::RuntimePlatform device,
                                                          BuildSet::PlatformType store) {
  using RP = StaticSet::RuntimePlatform;
  using PT = BuildSet::PlatformType;
  // Off Android the store build is ignored: an iPhone with the amazon build still gets
  // "AppStoreURL", and any other device gets the Google Play page.
  if (device != RP::Android) return BuildSettings::GetString(device == RP::IPhone ? "AppStoreURL" : "GooglePlayStoreURL");
  switch (store) {
    case PT::android: return BuildSettings::GetString("GooglePlayStoreURL");
    case PT::amazon: return BuildSettings::GetString("AmazonAppStoreURL");
    case PT::ios: return std::nullopt;
  }
  // Each case above returns, so only a value outside the three enumerators gets here.
  return std::nullopt;
}

void Popup_Update::OnEnable() { transform().SetLocalPosition({0, 0, -32}); }

void Popup_Update::OnClickUpdate() {
  // An empty result, as from the ios build on Android, makes the button do nothing.
  if (auto address = StorePageAddress(StaticSet::CurrentRuntimePlatform(), BuildSet::CurrentPlatformType))
    platform::UrlOpener::OpenURL(*address);
}

void Popup_Update::SetUpdateText(std::string noti) {
  if (engine::TextRenderer* t = noti_text.get()) t->SetText(std::move(noti));
}

void Popup_Update::TurnOnCloseBtn() { SetActive(closeBtn, true); }
void Popup_Update::TurnOffCloseBtn() { SetActive(closeBtn, false); }
void Popup_Update::TurnOnUpdateBtn() { SetActive(updateBtn, true); }
void Popup_Update::TurnOffUpdateBtn() { SetActive(updateBtn, false); }
void Popup_Update::TurnOnOKBtn() { SetActive(okBtn, true); }
void Popup_Update::TurnOffOKBtn() { SetActive(okBtn, false); }
