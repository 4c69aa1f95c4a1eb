#pragma once
#include <string>

#include "engine/Ref.h"
#include "shell/popups/Popup_AD_DefaultPopup.h"

namespace engine {
class TextRenderer;
}

/// The welcome-back popup: rainbow boosters and honey for a returning player, more after an ad. A
/// watched ad gives 2 rainbow boosters and 4 honey; the button without the ad 1 rainbow booster and 2
/// honey. Nothing in the game opens it yet.
class Popup_AD_WelcomeBackPopup : public Popup_AD_DefaultPopup {
 public:
  /// Where the reward effects would start.
  engine::ObjectRef trHeartEffectStartPos, trHoneyEffectStartPos;
  engine::Ref<engine::TextRenderer> textScript;
  /// The text of textScript when the popup is created.
  std::string msgBase;

  void Awake() override;

  /// Shows the loading screen and asks for the rewarded ad (no popup is closed first); a refused
  /// request hides the loading screen and logs "Show reward failed!!!".
  void OnClickShowAD() override;
  /// SetReward(true, 2).
  void OnRewardCallBack() override;
  /// Hides the loading screen and logs "Reward failed : {flag}".
  void OnFailedCallBack(bool isUserCancel) override;

  /// Always true.
  bool IsAvailable() const;
  /// The collect-without-ad button: the loading screen, then SetReward(false, 1).
  void OnGetRewardWithoutAD();
  /// Rainbow boosters (item_1) + 2 with the ad, + 1 without, saved; honey + 2 x nHoney, saved; the
  /// loading screen hidden; ShowRewardEffect.
  void SetReward(bool adWatched, int nHoney);
  /// Logs the reward; no effect is drawn.
  void ShowRewardEffect();
};
