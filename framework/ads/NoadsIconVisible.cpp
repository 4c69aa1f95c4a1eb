/*
 * Ties a target object's active state to an observable flag, looking the target up at each
 * notification and touching it only when the state differs.
 */
#include "framework/ads/NoadsIconVisible.h"

#include "engine/GameObject.h"
#include "framework/ads/AdNetworkManager.h"

void NoadsIconVisible::Start() {
  AdNetworkManager* ads = AdNetworkManager::Instance();
  if (!ads) return;
  adsOn_ = ads->IsNoAdsUser.Subscribe([this](bool adsOn) {
    if (engine::GameObject* target = goTarget.get(); target && target->activeSelf() != adsOn) target->SetActive(adsOn);
  });
}
