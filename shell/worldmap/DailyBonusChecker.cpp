/*
 * Builds the daily bonus panel with its checker, and on each enable compares the stored claim time
 * with the present to decide whether the panel pops in. Without a user data manager nothing is
 * shown.
 */
#include "shell/worldmap/DailyBonusChecker.h"

#include "data/UserDataManager.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "shell/popups/BtnPopupTarget.h"
#include "shell/worldmap/Popup_DailyBonus.h"

bool DailyBonusChecker::IsBonusOpen(DateTime claim, DateTime now) {
  if (claim == DateTime::MinValue()) return true;
  // Dates count, not elapsed hours: a claim at 23:50 local time reopens the bonus at 00:10, while
  // one at 00:10 still blocks it at 23:50.
  return claim.ToLocalTime().Date() != now.ToLocalTime().Date();
}

void DailyBonusChecker::PopIn(engine::GameObject* target) { BtnPopupTarget::PopupTarget(target); }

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
