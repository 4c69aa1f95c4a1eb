/*
 * Puts one booster button into its locked, empty or owned look from the unlock flag passed in and
 * the owned count in the local user data. Nothing here watches the count, so Force_Start has to
 * run again after a purchase, a use or an unlock.
 */
#include "stage/Item_Setting.h"

#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

// The lock hides behind the button picture while the booster is unlocked, and covers it while locked.
constexpr engine::Vec3 kLockBehind{0, 0, 1};
constexpr engine::Vec3 kLockOver{0, 0, -5};

void Show(engine::ObjectRef& r, bool on) {
  if (engine::GameObject* o = r.get()) o->SetActive(on);
}

// An unknown name or absent user data counts as 0, so an unlocked button then shows the add badge.
int OwnedCount(const std::string& name) {
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  if (!users) return 0;
  const auto& items = users->Data().ItemInfo;
  if (name == "Rainbow") return items.item_1.Value();
  if (name == "LongGuide") return items.item_2.Value();
  if (name == "Hammer") return items.item_3.Value();
  if (name == "Swatter") return items.item_4.Value();
  if (name == "Fireball") return items.item_5.Value();
  return 0;
}

}  // namespace

void Item_Setting::Force_Start(bool available, const std::string& name) {
  if (available) {
    const bool owned = OwnedCount(name) > 0;
    Show(Text_Number, owned);
    Show(Text_Add, !owned);
    if (engine::GameObject* lock = Lock_Img.get()) lock->transform().SetLocalPosition(kLockBehind);
  } else {
    // The lock is moved in depth, not switched on or off.
    Show(Text_Number, false);
    Show(Text_Add, false);
    if (engine::GameObject* lock = Lock_Img.get()) lock->transform().SetLocalPosition(kLockOver);
  }
}
