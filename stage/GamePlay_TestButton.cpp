/*
 * Forwards each debug button in a single step and keeps no state: the force buttons only publish a
 * message and leave the result to its subscribers, while the ad buttons do nothing without an ad
 * manager instance.
 */
#include "stage/GamePlay_TestButton.h"

#include "engine/MessageBroker.h"
#include "framework/ads/AdNetworkManager.h"
#include "stage/GameMessages.h"

void GamePlay_TestButton::BtnForceClear() { engine::MessageBroker::Default().Publish(GameMessages::GameForceClear{}); }

void GamePlay_TestButton::BtnForceEnd() { engine::MessageBroker::Default().Publish(GameMessages::GameForceEnd{}); }

void GamePlay_TestButton::ShowInterstitialAD() {
  if (AdNetworkManager* ads = AdNetworkManager::Instance()) ads->ShowInterstitialAD(10, {});
}

void GamePlay_TestButton::ShowRewardAD() {
  if (AdNetworkManager* ads = AdNetworkManager::Instance()) ads->ShowRewardAd({});
}
