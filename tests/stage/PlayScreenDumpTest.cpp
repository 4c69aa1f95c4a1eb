/*
 * Checks the JSON that DumpPlayScreen writes for a small scene which each test builds by hand.
 * Objects go into the fixture's world under the names used in play, components get their fields
 * set directly, and a dump is then compared with exact JSON. Values come from two sources, the
 * saved user record and the scene's components, so a part whose object does not exist is expected
 * as null. A dump is a snapshot, so a test that changes the scene dumps again before its next
 * checks.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardTestSupport.h"
#include "engine/render/TextRenderer.h"
#include "stage/Background_Manager.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/InGame_PopupItem.h"
#include "stage/PlayScreenDump.h"
#include "stage/Tutorial_Manager.h"

using namespace board_test;
using nlohmann::json;
using engine::GameObject;

namespace {

// The dump over objects built here, without a stage.
class PlayScreenDump : public PlayFixture {
 protected:
  json Dump() {
    json j;
    DumpPlayScreen(*world_, j);
    return j;
  }
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) { return world_->CreateObject(name, parent); }
  // The text sits on a child object of its own, so a test can hide one text without hiding its
  // siblings. The parent comes first here, unlike in Make.
  engine::TextRenderer& Text(GameObject& parent, const std::string& name, const char* text) {
    return Make(name, &parent).AddComponent<engine::TextRenderer>(text);
  }
};

// The counts come from the user record, so they are present even without a scene, while unlocked
// and armed stay null until an item manager exists.
TEST_F(PlayScreenDump, WithoutTheSceneOnlyTheRecordIsShown) {
  auto& user = Tarvello::LocalData::UserDataManager::Instance()->Data();
  user.Honey.SetValue(120);
  user.ItemInfo.item_4.SetValue(7);
  const json j = Dump();
  EXPECT_EQ(j["honey"], 120);
  // A braced list of string-first pairs becomes a JSON object, and the comparison covers the whole
  // object, so an additional or missing key fails too.
  EXPECT_EQ(j["boosters"]["Swatter"], json({{"count", 7}, {"unlocked", nullptr}, {"armed", nullptr}}));
  for (const char* b : {"Rainbow", "LongGuide", "Hammer", "Swatter", "Fireball"}) EXPECT_TRUE(j["boosters"].contains(b)) << b;
  EXPECT_EQ(j["ingame_popup"], json({{"state", "NONE"}, {"page", nullptr}, {"slots", nullptr}}));
  for (const char* f : {"tutorial", "character", "background"}) EXPECT_TRUE(j[f].is_null()) << f;
}

TEST_F(PlayScreenDump, BoostersCharacterBackgroundAndTutorial) {
  auto& items = Make("GamePlay_ItemManager").AddComponent<GamePlay_ItemManager>();
  // Hammer is both available and in use while Rainbow is only available, so a dump that mixed up
  // unlocked and armed would fail on Rainbow.
  items.isAvailable_Hammer = items.isUsingHammer = true;
  items.isAvailable_Rainbow = true;
  Tarvello::LocalData::UserDataManager::Instance()->Data().ItemInfo.item_3.SetValue(5);
  auto& darari = Make("Darari_Set").AddComponent<DarariAnimation_Manager>();
  darari.CurrentDarariAnimType = Darari::Darari_AnimType::Bubbles5;
  GameObject& bgObj = Make("Background");
  bgObj.SetActive(false);  // found while hidden too
  bgObj.AddComponent<Background_Manager>().CurrentStageNum = 37;
  auto& main = Make("GamePlay").AddComponent<GamePlay_Main>();

  json j = Dump();
  EXPECT_EQ(j["boosters"]["Hammer"], json({{"count", 5}, {"unlocked", true}, {"armed", true}}));
  EXPECT_EQ(j["boosters"]["Rainbow"]["unlocked"], true);
  EXPECT_EQ(j["boosters"]["Rainbow"]["armed"], false);
  EXPECT_EQ(j["character"], "Bubbles5");
  EXPECT_EQ(j["background"], 37);
  EXPECT_TRUE(j["tutorial"].is_null()) << "no tutorial object yet";

  auto& tutorial = Make("Tutorial_Set").AddComponent<Tutorial_Manager>();
  tutorial.gameLevel = 22;
  tutorial.isTutorialViewing = true;
  main.tutorial_Manager = engine::Ref<Tutorial_Manager>(&tutorial);
  j = Dump();
  // The panels are compared with the manager's own list, so this checks that the list is passed
  // on, not which panels level 22 opens.
  EXPECT_EQ(j["tutorial"], json({{"level", 22}, {"viewing", true}, {"panels", tutorial.ActivePanelNames()}}));
}

// The offers of the booster page open now, as the player sees them.
TEST_F(PlayScreenDump, TheOpenBoosterPageShowsItsThreeSlots) {
  GameObject& popupObj = Make("Popup_Ingame_item");
  auto& popup = popupObj.AddComponent<InGame_PopupItem>();
  GameObject& rainbow = Make("Popup_Ingame_item_01", &popupObj);
  GameObject& longGuide = Make("Popup_Ingame_item_02", &popupObj);
  popup.item_Rainbow = engine::ObjectRef(&rainbow);
  popup.item_LongGuide = engine::ObjectRef(&longGuide);
  popup.itemId = "Rainbow";
  GameObject* slots[3];
  for (int i = 0; i < 3; ++i) {
    GameObject& slot = Make("Slot_" + std::to_string(i), &rainbow);
    slots[i] = &slot;
    // The counts read x1, x2 and x3, so slots reported in the wrong order would show.
    popup.Rainbow.itemcount[i] = engine::Ref<engine::TextRenderer>(&Text(slot, "Count", ("x" + std::to_string(i + 1)).c_str()));
    popup.Rainbow.Honeycount[i] = engine::Ref<engine::TextRenderer>(&Text(slot, "Price", "30"));
    Make("SaleTag", &slot).SetActive(false);
    GameObject& sale = Make("SaleRoot", &slot);
    GameObject& inner = Make("Box", &sale);  // the texts may sit deeper in the box
    Text(inner, "Text_Sale", "20");
    Text(inner, "Text_Normal", "30");
    // Only the root is switched off and both texts inside stay active themselves, so the empty
    // sale and normal of slot 1 depend on the dump respecting a hidden parent.
    sale.SetActive(false);
    popup.Rainbow.Honeycount_SaleRoot[i] = engine::ObjectRef(&sale);
  }
  // Slot 0 on sale (its plain price hidden), slot 1 plain, slot 2 hidden.
  popup.Rainbow.Honeycount[0].get()->gameObject().SetActive(false);
  popup.Rainbow.Honeycount_SaleRoot[0].get()->SetActive(true);
  slots[0]->transform().Find("SaleTag")->gameObject().SetActive(true);
  slots[2]->SetActive(false);
  longGuide.SetActive(false);

  json j = Dump()["ingame_popup"];
  EXPECT_EQ(j["page"], "Rainbow");
  ASSERT_TRUE(j["slots"].is_array());
  ASSERT_EQ(j["slots"].size(), 3u);
  EXPECT_EQ(j["slots"][0],
            json({{"shown", true}, {"count", "x1"}, {"price", ""}, {"sale", "20"}, {"normal", "30"}, {"saleTag", true}}));
  EXPECT_EQ(j["slots"][1],
            json({{"shown", true}, {"count", "x2"}, {"price", "30"}, {"sale", ""}, {"normal", ""}, {"saleTag", false}}));
  // Count and Price of this slot were never hidden themselves; they read as empty because the slot
  // above them is off.
  EXPECT_EQ(j["slots"][2],
            json({{"shown", false}, {"count", ""}, {"price", ""}, {"sale", ""}, {"normal", ""}, {"saleTag", false}}));

  // Page closed: the page last opened stays, no slots.
  rainbow.SetActive(false);
  j = Dump()["ingame_popup"];
  EXPECT_EQ(j["page"], "Rainbow");
  EXPECT_TRUE(j["slots"].is_null());
  // The other page open: its own slots (empty here).
  longGuide.SetActive(true);
  // The itemId is still Rainbow, so the slots follow the page object that is active. No slot
  // references were set for this page, yet three entries are expected, the first not shown.
  j = Dump()["ingame_popup"];
  ASSERT_EQ(j["slots"].size(), 3u);
  EXPECT_EQ(j["slots"][0]["shown"], false);
}

}  // namespace
