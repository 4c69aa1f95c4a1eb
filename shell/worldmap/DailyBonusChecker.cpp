#include "shell/worldmap/DailyBonusChecker.h"

#include "data/UserDataManager.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "shell/worldmap/Popup_DailyBonus.h"

bool DailyBonusChecker::IsBonusOpen(DateTime claim, DateTime now) {
  if (claim == DateTime::MinValue()) return true;
  return claim.ToLocalTime().Date() != now.ToLocalTime().Date();
}

void DailyBonusChecker::PopIn(engine::GameObject* target) {
  if (!target) return;
  engine::Transform& tr = target->transform();
  engine::Tweens::Kill(*target);
  tr.SetLocalScale({0, 0, 0});
  target->SetActive(true);
  using engine::Ease;
  using engine::Tweens;
  Tweens::NewSequence()
      .Append(Tweens::LocalScale(tr, {1.3f, 1.3f, 1}, 0.05f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(tr, {1.2f, 1.0f, 1}, 0.1f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(tr, {1.0f, 1.1f, 1}, 0.15f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(tr, {1.0f, 1.0f, 1}, 0.2f).SetEase(Ease::InOutQuad))
      .SetTarget(*target);
}

DailyBonusChecker& DailyBonusChecker::Build(engine::GameObject& mapRoot) {
  Popup_DailyBonus& panel = Popup_DailyBonus::Build(mapRoot);
  engine::GameObject& holder = mapRoot.world().CreateObject("DailyBonusChecker", &mapRoot);
  auto& checker = holder.AddComponent<DailyBonusChecker>();
  checker.goPopupDailyBounus = engine::ObjectRef(&panel.gameObject());
  return checker;
}

void DailyBonusChecker::OnEnable() {
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  if (!users) return;
  if (IsBonusOpen(users->Data().AttenDateTime.Value(), DateTime::Now())) PopIn(goPopupDailyBounus.get());
}
