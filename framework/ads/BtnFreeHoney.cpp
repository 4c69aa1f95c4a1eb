/*
 * Turns a click into a rewarded ad and the end of that ad into honey. Start hooks the click and
 * begins the pulse, and OnDestroy undoes both. OnClick hands the ad manager a callback that does
 * not use the component itself, so the honey is still paid when the button is destroyed during the
 * ad.
 */
#include "framework/ads/BtnFreeHoney.h"

#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdNetworkManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "shell/worldmap/EffectManager.h"

void BtnFreeHoney::Start() {
  if (engine::Button* button = gameObject().GetComponent<engine::Button>())
    clickHandler_ = button->onClick.Add([this] { OnClick(); });
  else
    engine::Log::Warning("BtnFreeHoney: no button on \"" + gameObject().name() + "\" to take the clicks of");

  engine::Transform& tr = transform();
  // The tween names only its target scale, so this sets the low end that the yoyo comes back to.
  tr.SetLocalScale({kPulseFrom, kPulseFrom, 1});
  pulse_ = engine::Tweens::NewSequence();
  pulse_.Append(engine::Tweens::LocalScale(tr, {kPulseTo, kPulseTo, 1}, kPulseSeconds).SetEase(engine::Ease::InOutSine))
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(gameObject());
}

void BtnFreeHoney::OnDestroy() {
  // A clickHandler_ of 0 means Start found no button, so there is nothing to remove.
  if (engine::Button* button = gameObject().GetComponent<engine::Button>(); button && clickHandler_)
    button->onClick.Remove(clickHandler_);
  // The sequence loops without end, so it has to be stopped here.
  pulse_.Kill();
}

void BtnFreeHoney::OnClick() {
  AudioPlay_Manager::Btn_Click();
  AdNetworkManager* ads = AdNetworkManager::Instance();
  if (!ads) return;
  if (!ads->IsLoadedReward().Value()) {
    ads->ShowNotReadyReward();
    return;
  }
  // The ad may end after the button has gone: the coins then start where it was at the click.
  engine::ObjectRef self(&gameObject());
  const engine::Vec3 clickedAt = transform().position();
  ads->Show(Zorvane::Ads::AdType::Reward, [self, clickedAt] {
    if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) users->IncHoney(kFreeQty);
    engine::GameObject* button = self.get();
    EffectManager::CreateEffHoney(button ? button->transform().position() : clickedAt, kFreeQty);
  });
}
