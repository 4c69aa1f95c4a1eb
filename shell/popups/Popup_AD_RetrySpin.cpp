/*
 * Runs a spin wheel from the click to the granted item. A free, honey or ad spin sets isSpining,
 * then StartSpinEffect sends a SpinReward by value through the fast turn, the slow-down, EndSpin
 * and the reward window, whose routine hands the item over. EndSpin charges for the spin;
 * stateBeforeSpin_ and honeyTaken_ let CancelSpin take that back until the reward lands. Disabling
 * the component cancels what is running, and EnableSteps rebuilds the buttons from the shared spin
 * state.
 */
#include "shell/popups/Popup_AD_RetrySpin.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/DateTime.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/AdNetworkManager.h"
#include "shell/GameDataManager.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/InGame_PopupItem.h"

using engine::GameObject;

namespace {

// An empty or dead reference is skipped, so the page works with parts left unassigned.
void SetActive(const engine::ObjectRef& r, bool on) {
  if (GameObject* o = r.get()) o->SetActive(on);
}

// Returns a reference to the shared state, so the assignment in CancelSpin really replaces it.
RetrySpinInfoManager& SpinState() { return GameDataManager::RetrySpinManager; }

Tarvello::LocalData::UserDataManager* Users() { return Tarvello::LocalData::UserDataManager::Instance(); }

void PrintInGameHoney() {
  if (InGame_PopupItem* item = InGame_PopupItem::FindInstance()) item->PrintTextHoneyCount();
}

}  // namespace

// Negative time counts as zero and part seconds are dropped. Hours do not wrap into days: 3661
// seconds give 01:01:01 and 90000 seconds give 25:00:00.
std::string Popup_AD_RetrySpin::TimeLeftText(int64_t ticks) {
  const int64_t seconds = std::max<int64_t>(ticks, 0) / DateTime::kTicksPerSecond;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return std::string("FREE Spin available again in ") + buf;
}

void Popup_AD_RetrySpin::OnEnable() { EnableSteps(); }

void Popup_AD_RetrySpin::OnDisable() {
  CancelSpin();
  StopAllRoutines();
}

void Popup_AD_RetrySpin::OnDestroy() { KillTweens(); }

// Rebuilds the page for the current spin state; runs on enabling, when the countdown ends and
// after an item reward. A ready free spin needs no countdown; otherwise the timer starts and
// either the ad or the honey button shows.
void Popup_AD_RetrySpin::EnableSteps() {
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  SetActive(goCloseButton, true);
  // Has to come before the free-spin branch, because InitRewards also hides the free-spin text
  // which that branch shows.
  InitRewards();
  SetActive(goFreeSpinButton, false);
  SetActive(goADSpinButton, false);
  SetActive(goHoneySpinButton, false);
  StopRoutine("CoTimeer");

  const RetrySpinInfoManager& spin = SpinState();
  if (spin.IsAbleToUseFreeSpin()) {
    SetActive(goFreeSpinText, true);
    SetActive(goFreeSpinButton, true);
    if (engine::TextRenderer* t = textFreeSpinTimeLeft.get()) t->gameObject().SetActive(false);
    return;
  }
  StartRoutine("CoTimeer", CoTimeer());
  SetActive(spin.IsAbleToUseADFreeSpin() ? goADSpinButton : goHoneySpinButton, true);
}

void Popup_AD_RetrySpin::InitRewards() {
  SetActive(goFreeSpinText, false);
  SetActive(goRewards, false);
  for (const engine::ObjectRef& r : goRewardList) SetActive(r, false);
}

int64_t Popup_AD_RetrySpin::WriteTimeLeft() {
  const int64_t left = SpinState().FreeSpinTimeLeft();
  if (engine::TextRenderer* t = textFreeSpinTimeLeft.get()) t->SetText(TimeLeftText(left));
  return left;
}

// Refreshes the countdown once a second. The test uses the value written a second earlier, so
// 00:00:00 stays visible for about a second before the page changes.
engine::Routine Popup_AD_RetrySpin::CoTimeer() {
  if (engine::TextRenderer* t = textFreeSpinTimeLeft.get()) t->gameObject().SetActive(true);
  int64_t left = WriteTimeLeft();
  for (;;) {
    co_await engine::Seconds(1);
    // The free spin comes back only while no spin runs; a running spin refreshes the page itself.
    if (left <= 0 && !isSpining) {
      UpdateFailedPopupState();
      EnableSteps();
      // EnableSteps has already set up the page, with a new timer if one is needed, so this one
      // must end.
      co_return;
    }
    left = WriteTimeLeft();
  }
}

void Popup_AD_RetrySpin::OnClickFreeSpin() {
  if (isSpining) return;
  isSpining = true;
  ShowLoading(true);
  StartSpinEffect(EnumSpinType::FreeSpin, SpinState().GetRetrySpinPrice(), 1, kFreeSpinCoolTime);
}

void Popup_AD_RetrySpin::OnClickHoneySpin() {
  if (isSpining) return;
  isSpining = true;
  // On too little honey the check itself clears isSpining, so a plain return leaves the buttons
  // usable.
  if (!CheckHoneyToRetrySpin()) return;
  ShowLoading(true);
  StartSpinEffect(EnumSpinType::HoneySpin, SpinState().GetRetrySpinPrice(), 1, kFreeSpinCoolTime);
}

void Popup_AD_RetrySpin::OnClickShowAD() {
  if (isSpining) return;
  isSpining = true;
  ShowLoading(true);
  // CancelSpin raises spinTicket_ as well: an ad asked for with ticket 5 finds 6 after a cancel,
  // and its answer is dropped even if the wheel is open again.
  const uint64_t ticket = ++spinTicket_;
  engine::Ref<Popup_AD_RetrySpin> self(this);
  AdNetworkManager* ads = AdNetworkManager::Instance();
  // The answer may come after the wheel was switched off (its spin cancelled) or gone.
  const bool shown = ads && ads->ShowRewardAd([self, ticket] {
    Popup_AD_RetrySpin* wheel = self.get();
    if (wheel && wheel->spinTicket_ == ticket) wheel->OnRewardCallBack();
  });
  if (!shown) {
    ShowLoading(false);
    engine::Log::Info("Show reward failed!!!");
    isSpining = false;
  }
}

void Popup_AD_RetrySpin::OnRewardCallBack() {
  if (!isActiveAndEnabled() || !isSpining) return;
  // An ad spin carries no price and no cool-down, and EndSpin leaves the spin state and the honey
  // alone for this type.
  StartSpinEffect(EnumSpinType::ADFreeSpin, 0, 1, 0);
}

void Popup_AD_RetrySpin::OnFailedCallBack(bool isUserCancel) {
  ShowLoading(false);
  engine::Log::Info(std::string("Reward failed : ") + (isUserCancel ? "True" : "False"));
  isSpining = false;
  SetActive(goCloseButton, true);
}

bool Popup_AD_RetrySpin::CheckHoneyToRetrySpin() {
  auto* users = Users();
  if (users && users->Data().Honey.Value() >= SpinState().GetRetrySpinPrice()) return true;
  if (PopupManager* pm = PopupManager::FindInstance()) {
    // Everything closes first; the other way round, TurnOffAll would close the honey store too.
    pm->TurnOffAll();
    pm->TurnOn(PopupManager::PopupType::HoneyStore, {});
  }
  isSpining = false;
  return false;
}

// `rewardIdx` counts from 1 while wheel slots count from 0, so index 1 aims at slot 0. The close
// button stays hidden until EnableSteps or CancelSpin shows it again.
void Popup_AD_RetrySpin::StartSpinEffect(EnumSpinType spinType, int credit, int rewardIdx, int64_t cool_time) {
  SetActive(goCloseButton, false);
  ShowLoading(false);
  WheelSpinStart(rewardIdx - 1, SpinReward{spinType, credit, rewardIdx, cool_time});
}

void Popup_AD_RetrySpin::WheelSpinStart(int rewardTarget, SpinReward reward) {
  AudioPlay_Manager::InGame_RetrySpin_Play();
  SetActive(goPinEffect, true);
  IsFlipperMoving = true;
  MoveFlipper();
  GameObject* wheel = goWheelObject.get();
  // Without a wheel object both turns are skipped, yet the spin still ends and pays out.
  if (!wheel) {
    WheelSpinSlowDown(rewardTarget, reward);
    return;
  }
  // First phase: a linear turn by kSpinAngle relative to the current angle. Its completion starts
  // the slow-down, which reads the angle reached here.
  wheelTween_ = engine::Tweens::LocalRotateZ(wheel->transform(), kSpinAngle, kSpinSeconds, engine::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*this)
                    .OnComplete([this, rewardTarget, reward] { WheelSpinSlowDown(rewardTarget, reward); });
}

void Popup_AD_RetrySpin::WheelSpinSlowDown(int rewardTarget, SpinReward reward) {
  StartRoutine("CoEndPinEffect", CoEndPinEffect());
  GameObject* wheel = goWheelObject.get();
  const float z = wheel ? wheel->transform().localEulerAngles().z : 0.0f;
  // Worked example: with z = 30, target 2 and a = 5, `by` is -900 - (30 - 180 - 90 + 5) = -665.
  // The wheel ends at 30 - 665 = -635, which is 85 degrees, 5 short of the slot centre at 90.
  // Slots are 45 degrees wide, so an offset of 20 stays inside the half width of 22.5.
  const int a = engine::Random::Range(-20, 20);
  // Comes to rest at 45 * target - a (mod 360): on the target slot, up to 20 degrees off its centre.
  const float by = -900.0f - (z - 180.0f - 45.0f * static_cast<float>(rewardTarget) + static_cast<float>(a));
  if (!wheel) {
    EndSpin(reward);
    return;
  }
  wheelTween_ = engine::Tweens::LocalRotateZ(wheel->transform(), by, kSlowDownSeconds, engine::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(engine::Ease::OutCirc)
                    .SetTarget(*this)
                    .OnComplete([this, reward] { EndSpin(reward); });
}

engine::Routine Popup_AD_RetrySpin::CoEndPinEffect() {
  co_await engine::Seconds(kPinEffectEndSeconds);
  EndPinEffect();
}

void Popup_AD_RetrySpin::EndSpin(SpinReward reward) {
  // The timed routine may have ended the pin effect already; doing it again changes nothing.
  EndPinEffect();
  if (reward.spinType != EnumSpinType::ADFreeSpin) {
    // The copy must be taken before UpdateSpinInfo, since it is what CancelSpin puts back if the
    // wheel is switched off before the reward lands.
    stateBeforeSpin_ = SpinState();
    SpinState().UpdateSpinInfo(reward.cool_time);
    if (auto* users = Users()) {
      // Only the honey spin costs honey: its price, once (IncHoney saves the record).
      if (reward.spinType == EnumSpinType::HoneySpin) {
        // The amount is remembered, so a refund returns exactly what was taken even if the price
        // has changed since.
        honeyTaken_ = SpinState().GetRetrySpinPrice();
        users->IncHoney(-honeyTaken_);
      } else {
        users->Save();
      }
    }
    PrintInGameHoney();
  }
  const int itemIdx = SpinState().GetItemId(reward.rewardIdx - 1);
  // Item ids count from 1. An id outside the list shows no picture, but the reward window still
  // opens and closes as usual.
  if (itemIdx >= 1 && itemIdx <= static_cast<int>(goRewardList.size())) SetActive(goRewardList[itemIdx - 1], true);
  ShowRewardEffectWindow(itemIdx);
}

void Popup_AD_RetrySpin::EndPinEffect() {
  SetActive(goPinEffect, false);
  IsFlipperMoving = false;
}

void Popup_AD_RetrySpin::ShowRewardEffectWindow(int itemIdx) {
  SetActive(goRewards, true);
  StartRoutine("CoEndRewardEffectWindow", CoEndRewardEffectWindow(itemIdx));
}

// Grants the item after the window has been shown. Extra moves go straight to the running stage,
// while the other items add one to a saved counter and bring the page back for another spin.
engine::Routine Popup_AD_RetrySpin::CoEndRewardEffectWindow(int rewardType) {
  co_await engine::Seconds(kRewardWindowSeconds);
  SetActive(goRewards, false);
  InitRewards();
  // The reward lands: the spin can no longer be undone.
  stateBeforeSpin_.reset();
  // Both undo records are cleared before the item is granted: granting moves disables the wheel,
  // and CancelSpin would otherwise refund a spin that has paid out.
  honeyTaken_ = 0;
  const auto type = static_cast<EnumSpinReward>(rewardType);
  if (type == EnumSpinReward::More5Moves || type == EnumSpinReward::More15Moves) {
    if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOffAll();
    if (InGame_PopupItem* item = InGame_PopupItem::FindInstance()) item->AddMoreMove();
    // This closes the five-more page, and the wheel with it.
    if (GamePlay_ItemManager* items = GamePlay_ItemManager::FindInstance()) items->AddMoreMoveItem(type);
  } else {
    if (auto* users = Users()) {
      auto& info = users->Data().ItemInfo;
      engine::Observable<int32_t>* counter = nullptr;
      switch (type) {
        case EnumSpinReward::LongguideLine: counter = &info.item_2; break;
        case EnumSpinReward::RainbowBubble: counter = &info.item_1; break;
        case EnumSpinReward::HoneyDipper: counter = &info.item_3; break;
        case EnumSpinReward::FireBall: counter = &info.item_5; break;
        default: break;
      }
      if (counter) *counter = counter->Value() + 1;
      users->Save();
    }
    if (GamePlay_ItemManager* items = GamePlay_ItemManager::FindInstance()) items->SetItemCountText();
    // Runs after the spin state was updated, so the buttons offered now reflect the spin just
    // used.
    EnableSteps();
  }
  UpdateFailedPopupState();
  isSpining = false;
}

// Walks the root objects of the current world and updates the first failed page found; without a
// world or such a page nothing happens.
void Popup_AD_RetrySpin::UpdateFailedPopupState() {
  engine::World* w = engine::World::Current();
  if (!w) return;
  for (GameObject* root : w->roots()) {
    if (auto* failed = root->GetComponentInChildren<InGame_PopupFailed>()) {
      failed->UpdateButtonState();
      return;
    }
  }
}

// Swings the pin out to 15 degrees in 0.1 s; MoveFlipper2 brings it back in 0.05 s and calls this
// again, so one swing takes 0.15 s. The flag is read only between the two halves, so a swing under
// way finishes before PinMoveEnd settles the pin.
void Popup_AD_RetrySpin::MoveFlipper() {
  GameObject* pin = goPin.get();
  if (!pin) return;
  if (!IsFlipperMoving) {
    PinMoveEnd();
    return;
  }
  pinTween_ = engine::Tweens::LocalRotateZ(pin->transform(), 15, 0.1f)
                  .SetEase(engine::Ease::OutCirc)
                  .SetTarget(*this)
                  .OnComplete([this] { MoveFlipper2(); });
}

void Popup_AD_RetrySpin::MoveFlipper2() {
  GameObject* pin = goPin.get();
  if (!pin) return;
  if (!IsFlipperMoving) {
    PinMoveEnd();
    return;
  }
  pinTween_ = engine::Tweens::LocalRotateZ(pin->transform(), 0, 0.05f)
                  .SetEase(engine::Ease::OutCirc)
                  .SetTarget(*this)
                  .OnComplete([this] { MoveFlipper(); });
}

void Popup_AD_RetrySpin::PinMoveEnd() {
  GameObject* pin = goPin.get();
  if (!pin) return;
  pinTween_ = engine::Tweens::LocalRotateZ(pin->transform(), 0, 0.5f)
                  .SetEase(engine::Ease::OutElastic)
                  .SetTarget(*this)
                  .OnComplete([this] { SetActive(goPinEffect, false); });
}

void Popup_AD_RetrySpin::ShowLoading(bool on) {
  // Remembered even without a scene manager; CancelSpin hides the loading screen only when this
  // wheel was the last to ask for it.
  showedLoading_ = on;
  auto* scenes = Wimbro2::GameStart::SceneManager::FindInstance();
  if (!scenes) return;
  if (on)
    scenes->ShowLoadingScene();
  else
    scenes->HideLoadingScene();
}

// The tween callbacks hold a bare `this`, so both tweens have to stop before the component is
// destroyed.
void Popup_AD_RetrySpin::KillTweens() {
  wheelTween_.Kill();
  pinTween_.Kill();
  wheelTween_.reset();
  pinTween_.reset();
}

// Returns the wheel to its resting state, and also runs on disabling when no spin is in progress.
// The undo steps therefore depend on their records: a spin stopped before EndSpin has charged
// nothing and gets nothing back.
void Popup_AD_RetrySpin::CancelSpin() {
  ++spinTicket_;  // a rewarded ad still running answers into nothing
  KillTweens();
  IsFlipperMoving = false;
  SetActive(goPinEffect, false);
  // Killing the tween can leave the pin anywhere between 0 and 15 degrees, so it is set upright by
  // hand.
  if (GameObject* pin = goPin.get()) pin->transform().SetLocalEulerAngles({0, 0, 0});
  InitRewards();
  if (stateBeforeSpin_) {
    SpinState() = *stateBeforeSpin_;
    stateBeforeSpin_.reset();
  }
  // Nonzero only between the charge of a honey spin and its reward; clearing it keeps a second
  // cancel from refunding twice.
  if (honeyTaken_ != 0) {
    if (auto* users = Users()) users->IncHoney(honeyTaken_);
    honeyTaken_ = 0;
    PrintInGameHoney();
  }
  if (showedLoading_) ShowLoading(false);
  isSpining = false;
  SetActive(goCloseButton, true);
}
