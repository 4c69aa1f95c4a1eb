#pragma once
#include "engine/Component.h"

/// The play scene's debug buttons (object "GamePlay_TestButton", inactive in a shipped scene): win or end
/// the stage at once through the process-wide message broker, or ask the ad manager for an ad.
class GamePlay_TestButton : public engine::Component {
 public:
  /// Publishes a GameMessages::GameForceClear on the default broker (the goal component clears the
  /// stage).
  void BtnForceClear();
  /// Publishes a GameMessages::GameForceEnd on the default broker (the goal component ends the stage).
  void BtnForceEnd();
  /// Asks the ad manager for an interstitial as before level 10, with no callback.
  void ShowInterstitialAD();
  /// Asks the ad manager for a rewarded ad with no callback.
  void ShowRewardAD();
};
