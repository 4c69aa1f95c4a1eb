#pragma once
// The play scene with the in-game purchase popup and the popup manager, item tables of the test's own,
// and a loading scene whose showings are counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardTestSupport.h"
#include "data/LocalDataManager.h"
#include "data/UserDataManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/input/UIControl.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/InGame_PopupItem.h"
#include "stage/StageEndSteps.h"

namespace purchase_test {

using namespace Tarvello::LocalData;

/// Counts how often its object was switched on.
class EnableCounter : public engine::Component {
 public:
  int count = 0;

 protected:
  void OnEnable() override { ++count; }
};

/// One price row: group, normal price and count, sale price and count.
struct PriceRow {
  int key;
  const char* grp;
  const char* normal_price;
  const char* normal_cnt;
  const char* sale_price;
  const char* sale_cnt;
};

/// A booster row of SPEC_ITEM.
inline SPEC_ITEM_ITEM Booster(int iid, const char* grp, bool onsale, const char* normal_price = "50",
                              const char* normal_cnt = "4", const char* sale_price = "35", const char* sale_cnt = "8") {
  SPEC_ITEM_ITEM r;
  r.iid = iid;
  r.p_grp = grp;
  r.onsale = onsale ? "1" : "0";
  r.normal_price = normal_price;
  r.normal_cnt = normal_cnt;
  r.sale_price = sale_price;
  r.sale_cnt = sale_cnt;
  r.unlock_level = "1";
  return r;
}

class PurchaseFixture : public board_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    LocalDataManager::ClearCaches();
    StageEndSteps::Add();
    popups_ = &PopupManager::CreateInScene(*world_);
    auto& scenes = world_->CreateObject("SceneManager").AddComponent<Wimbro2::GameStart::SceneManager>();
    engine::GameObject& loading = world_->CreateObject("Loading");
    loading.SetActive(false);
    loadingShown_ = &loading.AddComponent<EnableCounter>();
    scenes.loadedScene[Wimbro2::GameStart::SceneManager::SceneType::Loading] = engine::ObjectRef(&loading);
    loading_ = &loading;
    StartStage();
    item_ = InGame_PopupItem::FindInstance();
    ASSERT_NE(item_, nullptr);
    items_ = GamePlay_ItemManager::FindInstance();
    ASSERT_NE(items_, nullptr);
  }
  void TearDown() override {
    GamePlay_ItemManager::resultCodeForTests = nullptr;
    LocalDataManager::ClearCaches();
    PlayFixture::TearDown();
  }
  /// Starts a Collect stage whose goal of 9 bees keeps it going: one row of mixed colours, nothing
  /// matches.
  void StartStage() {
    board_test::Stage s;
    s.map = "N1N2N3N4N1N2N3N4N1N2N3";
    s.pot = "9";
    Build(s);
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }

  /// Item tables of the test's own: the boosters given, and the price rows in this order.
  void UseTables(std::initializer_list<SPEC_ITEM_ITEM> boosters, std::initializer_list<PriceRow> rows) {
    auto spec = std::make_shared<SPEC_ITEM>();
    spec->SPEC_ITEM_Dic.emplace();
    for (const auto& b : boosters) spec->SPEC_ITEM_Dic->Add(b.iid, b);
    LocalDataManager::mSPEC_ITEM = spec;
    auto prices = std::make_shared<SPEC_ITEM_PRICE_M>();
    prices->SPEC_ITEM_PRICE_M_Dic.emplace();
    for (const PriceRow& r : rows) {
      SPEC_ITEM_PRICE_M_ITEM row;
      row.p_idx = r.key;
      row.p_grp = r.grp;
      row.normal_price = r.normal_price;
      row.normal_cnt = r.normal_cnt;
      row.sale_price = r.sale_price;
      row.sale_cnt = r.sale_cnt;
      prices->SPEC_ITEM_PRICE_M_Dic->Add(r.key, row);
    }
    LocalDataManager::mSPEC_ITEM_PRICE_M = prices;
  }

  UserData& Data() { return UserDataManager::Instance()->Data(); }
  /// The record as last saved into the preferences (null when nothing was saved).
  nlohmann::json Saved() {
    const std::string text = engine::Prefs::GetString(UserDataManager::kPrefKey);
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
  }
  /// The object at `path` under the popup.
  engine::GameObject* Under(const std::string& path) {
    engine::Transform* t = item_->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  /// Taps the button at `path` under the popup (its click handlers run).
  void Press(const std::string& path) {
    engine::GameObject* o = Under(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::UIControl>()->onClick.Invoke();
  }
  static bool On(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool On(engine::ObjectRef& r) { return On(r.get()); }

  PopupManager* popups_ = nullptr;
  InGame_PopupItem* item_ = nullptr;
  GamePlay_ItemManager* items_ = nullptr;
  engine::GameObject* loading_ = nullptr;
  EnableCounter* loadingShown_ = nullptr;
};

}  // namespace purchase_test
