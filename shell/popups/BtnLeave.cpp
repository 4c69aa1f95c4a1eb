/*
 * Binds each leave button's click once at start and forwards it to the subclass's OnClick, which
 * quits, opens a page or shares a text. The addresses are looked up by key at the moment of the
 * click, so nothing is kept between clicks.
 */
#include "shell/popups/BtnLeave.h"

#include <string>

#include "data/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/ShareSheet.h"
#include "platform/UrlOpener.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {
// A missing setting is a build fault: it is logged (by key, never the address) and nothing opens.
std::string Setting(const char* key) {
  std::optional<std::string> value = BuildSettings::GetString(key);
  // A setting that is present but empty counts as missing too.
  if (!value || value->empty()) {
    engine::Log::Warning(std::string("build setting \"") + key + "\" is missing");
    return {};
  }
  return *value;
}
}  // namespace

void BtnLeaveBase::Start() {
  // OnClick is virtual, so this one binding serves the subclasses without a Start of their own.
  click_.Bind(gameObject(), [this] { OnClick(); });
}

void BtnExit::OnClick() { world().RequestQuit(0); }

void BtnMoreGame::OnClick() {
  AudioPlay_Manager::Btn_Click();
  platform::UrlOpener::OpenURL(Setting("GooglePlayDeveloperURL"));
}

void BtnPrivacy::OnClick() {
  AudioPlay_Manager::Btn_Click();
  platform::UrlOpener::OpenURL(Setting("PrivacyPolicyURL"));
}

void BtnShare::OnClick() {
  AudioPlay_Manager::Btn_Click();
  platform::ShareSheet::Share(Setting("GooglePlayStoreURL"), kShareSubject);
}
