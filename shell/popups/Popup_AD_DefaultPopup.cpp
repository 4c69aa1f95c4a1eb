/*
 * Carries a watch-ad click to the ad layer and the answer back to the popup. The popups close and
 * the loading screen appears before the request goes out, so a refusal has to take that screen
 * away again.
 */
#include "shell/popups/Popup_AD_DefaultPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "framework/ads/AdNetworkManager.h"
#include "shell/Core.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"

void Popup_AD_DefaultPopup::OnClickShowAD() {
  if (PopupManager* pm = Core::popupManager()) pm->TurnOff(PopupManager::PopupType::All);
  ShowLoading();
  if (!RequestRewardAd()) {
    HideLoading();
    CloseThis();
    engine::Log::Info("Show reward failed!!!");
  }
}

void Popup_AD_DefaultPopup::OnRewardCallBack() {}

void Popup_AD_DefaultPopup::OnFailedCallBack(bool /*isUserCancel*/) {}

bool Popup_AD_DefaultPopup::IsNetVerified() const { return true; }

void Popup_AD_DefaultPopup::OnClose() {
  AudioPlay_Manager::Lobby_Play_ClosePopup();
  CloseThis();
}

bool Popup_AD_DefaultPopup::RequestRewardAd() {
  AdNetworkManager* ads = AdNetworkManager::Instance();
  // Without an ad manager the request counts as refused, and the caller takes the same path as for
  // a declined ad.
  if (!ads) return false;
  // The ad can outlast the popup, so the callback resolves this reference when it fires and skips
  // a popup that is gone.
  engine::Ref<Popup_AD_DefaultPopup> self(this);
  return ads->ShowRewardAd([self] {
    if (Popup_AD_DefaultPopup* popup = self.get()) popup->OnRewardCallBack();
  });
}

void Popup_AD_DefaultPopup::ShowLoading() {
  if (auto* scenes = Core::sceneManager()) scenes->ShowLoadingScene();
}

void Popup_AD_DefaultPopup::HideLoading() {
  if (auto* scenes = Core::sceneManager()) scenes->HideLoadingScene();
}

void Popup_AD_DefaultPopup::CloseThis() {
  if (PopupManager* pm = Core::popupManager()) pm->TurnOff(gameObject());
  else gameObject().SetActive(false);
}
