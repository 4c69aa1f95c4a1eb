#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/World.h"  // Ref<T> members
#include "shell/RetrySpinInfoManager.h"
#include "shell/popups/Popup_AD_DefaultPopup.h"

namespace engine {
class TextRenderer;
}

/// The retry wheel on the five-more-bubbles page ("RetrySpin" under "Popup_fail"): a wheel of 8 slots
/// of 45 degrees that the player spins for a reward. The spin is free once the free spin's cool-down
/// has passed, otherwise paid by watching a rewarded ad (a honey spin is offered only when no ad spin
/// is possible, which never happens). The spin state lives in GameDataManager::RetrySpinManager.
///
/// A spin runs: spin button -> WheelSpinStart (2 s linear) -> WheelSpinSlowDown (2 s out-circ) ->
/// EndSpin (the spin state and, for a honey spin, the price) -> 4 s reward window -> the reward. When
/// the wheel is switched off before its reward lands (a five-more purchase closes the page under it),
/// the spin is undone: its tweens and steps stop, and the spin state and a taken price go back.
class Popup_AD_RetrySpin : public Popup_AD_DefaultPopup {
 public:
  enum class EnumSpinType : int { FreeSpin = 0, ADFreeSpin = 1, HoneySpin = 2 };

  struct SpinReward {
    EnumSpinType spinType = EnumSpinType::FreeSpin;
    /// Honey carried by the spin.
    int credit = 0;
    /// 1-based reward slot.
    int rewardIdx = 1;
    /// Seconds until the next free spin.
    int64_t cool_time = 0;
  };

  /// Seconds of the fast turn and of the slow-down; the fast turn's angle.
  static constexpr float kSpinSeconds = 2.0f;
  static constexpr float kSlowDownSeconds = 2.0f;
  static constexpr float kSpinAngle = -2200.0f;
  /// The pointer stops flicking this long into the slow-down.
  static constexpr float kPinEffectEndSeconds = 1.5f;
  /// The reward window stays this long before the reward is given.
  static constexpr float kRewardWindowSeconds = 4.0f;
  /// The free spin's cool-down after a free or honey spin.
  static constexpr int64_t kFreeSpinCoolTime = 600;

  /// The reward window and its pictures (entry k-1 shows reward type k).
  engine::ObjectRef goRewards;
  std::vector<engine::ObjectRef> goRewardList;
  /// The page's three spin buttons.
  engine::ObjectRef goFreeSpinButton, goADSpinButton, goHoneySpinButton;
  engine::ObjectRef goWheelObject, goPin, goPinEffect;
  /// The page's close button.
  engine::ObjectRef goCloseButton;
  /// The "free spin" note.
  engine::ObjectRef goFreeSpinText;
  /// The countdown to the next free spin.
  engine::Ref<engine::TextRenderer> textFreeSpinTimeLeft;

  /// A spin runs: from a spin button to the end of the reward window.
  bool isSpining = false;
  /// The pointer is flicking.
  bool IsFlipperMoving = false;

  /// The spin buttons.
  void OnClickFreeSpin();
  void OnClickHoneySpin();
  void OnClickShowAD() override;
  /// The rewarded ad's end (any outcome): the ad spin starts, unless the wheel was switched off since.
  void OnRewardCallBack() override;
  void OnFailedCallBack(bool isUserCancel) override;

  void StartSpinEffect(EnumSpinType spinType, int credit, int rewardIdx, int64_t cool_time);
  void WheelSpinStart(int rewardTarget, SpinReward reward);
  void WheelSpinSlowDown(int rewardTarget, SpinReward reward);
  void EndSpin(SpinReward reward);
  void EndPinEffect();
  void ShowRewardEffectWindow(int itemIdx);
  /// The fail page's spin buttons are chosen again (the first active InGame_PopupFailed of the scene;
  /// nothing once the page has closed).
  void UpdateFailedPopupState();
  /// The player holds the price of a honey spin; otherwise the honey store opens over every popup
  /// closed and the spin is off.
  bool CheckHoneyToRetrySpin();
  /// Free-spin note, reward window and every reward picture off.
  void InitRewards();
  void MoveFlipper();
  void MoveFlipper2();
  void PinMoveEnd();

  /// The countdown text for `ticks` of time left (never below 0):
  /// "FREE Spin available again in HH:MM:SS".
  static std::string TimeLeftText(int64_t ticks);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// The steps run when the wheel is switched on, and again after a booster reward or the countdown.
  void EnableSteps();
  engine::Routine CoTimeer();
  engine::Routine CoEndRewardEffectWindow(int rewardType);
  engine::Routine CoEndPinEffect();
  /// Writes the countdown; answers the time left in ticks.
  int64_t WriteTimeLeft();
  void ShowLoading(bool on);
  /// Stops everything the running spin has going and puts the wheel back at rest; a spin whose reward
  /// has not landed is undone.
  void CancelSpin();
  void KillTweens();

  engine::Tween wheelTween_, pinTween_;
  /// Counts the wheel's spin starts and cancellations: an ad answer for an older count is stale.
  uint64_t spinTicket_ = 0;
  /// The wheel put up the loading screen and has not yet taken it down.
  bool showedLoading_ = false;
  /// The spin state before EndSpin changed it, and the honey it took, until the reward lands.
  std::optional<RetrySpinInfoManager> stateBeforeSpin_;
  int honeyTaken_ = 0;
};
