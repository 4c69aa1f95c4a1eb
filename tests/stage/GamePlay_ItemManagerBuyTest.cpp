#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GamePlay_ShootManager.h"
#include "data/JSON_Exchange_Honey_Root.h"
#include "engine/Pool.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextRenderer.h"
#include "shell/GameStartDatas.h"
#include "shell/popups/Popup_Connectlost.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/PurchaseTestSupport.h"

using namespace purchase_test;
using board_test::TakeSounds;
using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {

JSON_Exchange_Honey_Root Record(const char* code, int iid, int cnt) {
  JSON_Exchange_Honey_Root r;
  r.result = code;
  r.item.push_back({std::to_string(iid), std::to_string(cnt), std::nullopt});
  return r;
}

class Purchase : public PurchaseFixture {
 protected:
  struct Owned {
    int v[5];
    bool operator==(const Owned&) const = default;
  };
  Owned Counts() {
    auto& i = Data().ItemInfo;
    return {{i.item_1.Value(), i.item_2.Value(), i.item_3.Value(), i.item_4.Value(), i.item_5.Value()}};
  }
  /// Runs out of balls with the goal unmet: the five-more-bubbles offer opens.
  void FailTheStage() {
    Advance(3.5);  // the opening scroll and the goal card are over
    Clear().Collect_Count = Clear().BeforeCollect_Count = 2;
    Shoot().Init();
    Clear().Before_ClearCheck();
    Clear().Check_GameClear();
    ASSERT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::PLUS_5);
  }
  DarariAnimation_Manager& Darari() { return *world_->Find("Darari_Set")->GetComponent<DarariAnimation_Manager>(); }
  static bool Played(const std::vector<std::string>& sounds, const char* id) {
    return std::find(sounds.begin(), sounds.end(), id) != sounds.end();
  }
};

// The result step for every item id and result code. "1" adds the count to the booster's owned count
// (five more balls for id 11, nothing for the lives ids and unknown ids), saves, unlocks the booster
// and closes the popup; "0" opens the connection-lost popup with its retry hidden; "-1" opens the honey
// store over the page; any other code changes nothing. Every answer takes the loading screen away.
TEST_F(Purchase, ResultStepByIdAndCode) {
  struct Case {
    const char* code;
    int iid, cnt;
    Owned added;
    int balls;
    bool GamePlay_ItemManager::*unlocked;
    PT popup;
    bool closed;
  };
  using M = GamePlay_ItemManager;
  const Case cases[] = {
      {"1", 9, 4, {{4, 0, 0, 0, 0}}, 0, &M::isAvailable_Rainbow, PT::None, true},
      {"1", 7, 2, {{0, 2, 0, 0, 0}}, 0, &M::isAvailable_LongGuide, PT::None, true},
      {"1", 8, 3, {{0, 0, 3, 0, 0}}, 0, &M::isAvailable_Hammer, PT::None, true},
      {"1", 10, 5, {{0, 0, 0, 5, 0}}, 0, &M::isAvailable_Swatter, PT::None, true},
      {"1", 13, 6, {{0, 0, 0, 0, 6}}, 0, &M::isAvailable_Fireball, PT::None, true},
      {"1", 11, 1, {{0, 0, 0, 0, 0}}, 5, nullptr, PT::None, true},
      {"1", 1, 5, {{0, 0, 0, 0, 0}}, 0, nullptr, PT::None, true},
      {"1", 3, 15, {{0, 0, 0, 0, 0}}, 0, nullptr, PT::None, true},
      {"1", 12, 2, {{0, 0, 0, 0, 0}}, 0, nullptr, PT::None, true},
      {"0", 9, 4, {{0, 0, 0, 0, 0}}, 0, nullptr, PT::ConnectLost, false},
      {"-1", 9, 4, {{0, 0, 0, 0, 0}}, 0, nullptr, PT::HoneyStore, false},
      {"2", 9, 4, {{0, 0, 0, 0, 0}}, 0, nullptr, PT::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " / " + std::to_string(c.iid));
    popups_->TurnOffAll();
    item_->Popup_Buy_Item("Rainbow");
    GPD::isBuying = true;
    loading_->SetActive(true);
    engine::Prefs::SetString(UserDataManager::kPrefKey, "");
    const Owned before = Counts();
    const int balls = Shoot().ballCount;
    items_->Item_Buy_Result(Record(c.code, c.iid, c.cnt));

    Owned expected = before;
    for (int k = 0; k < 5; ++k) expected.v[k] += c.added.v[k];
    EXPECT_EQ(Counts(), expected);
    EXPECT_EQ(Shoot().ballCount, balls + c.balls);
    const bool saved = std::string(c.code) == "1";
    ASSERT_EQ(!Saved().is_null(), saved);
    if (saved) {
      EXPECT_EQ(Saved()["ItemInfo"]["item_1"], expected.v[0]);
    }
    if (c.unlocked) {
      EXPECT_TRUE(items_->*c.unlocked);
    }
    EXPECT_EQ(popups_->currentPopupType, c.popup);
    EXPECT_EQ(GPD::currentIngamePopupState == INGAME_POPUP_STATE::NONE, c.closed);
    EXPECT_EQ(On(item_->Balck_BG), !c.closed);
    EXPECT_FALSE(On(loading_));
    if (c.popup == PT::ConnectLost) {
      auto* lost = popups_->PopupOf(PT::ConnectLost)->GetComponent<Popup_Connectlost>();
      ASSERT_NE(lost, nullptr);
      EXPECT_FALSE(On(lost->btn_Retry));
      EXPECT_FALSE(GPD::isBuying);
    }
  }
}

// A purchase answered "0" or "-1" gives back the honey it took, saved at once; an answer that comes
// without a purchase under way gives nothing.
TEST_F(Purchase, AFailedAnswerGivesTheHoneyBack) {
  for (const char* code : {"0", "-1"}) {
    SCOPED_TRACE(code);
    Data().Honey = 100;
    const Owned before = Counts();
    GamePlay_ItemManager::resultCodeForTests = code;
    items_->BuyItem(9, 3, 30);
    EXPECT_EQ(Data().Honey.Value(), 100);
    EXPECT_EQ(Saved()["Honey"], 100);
    EXPECT_EQ(Counts(), before);
    GamePlay_ItemManager::resultCodeForTests = nullptr;
    items_->Item_Buy_Result(Record(code, 9, 3));
    EXPECT_EQ(Data().Honey.Value(), 100);
  }
  // A purchase that goes through keeps the honey it took, also against a late failed answer.
  items_->BuyItem(9, 3, 30);
  items_->Item_Buy_Result(Record("0", 9, 3));
  EXPECT_EQ(Data().Honey.Value(), 70);
  // Short of honey nothing happens.
  items_->BuyItem(9, 3, 71);
  EXPECT_EQ(Data().Honey.Value(), 70);
}

// After the stuck-level offer a purchase ends the level as that offer chose, whatever the answer: the
// bought booster is not used, the item popup closes and the level is retried, or given up, 1.5 s later.
TEST_F(Purchase, AfterTheStuckOfferTheLevelIsRetriedOrGivenUp) {
  Advance(3.5);
  for (const char* code : {"1", "0", "-1"}) {
    for (bool retry : {true, false}) {
      SCOPED_TRACE(std::string(code) + (retry ? " retry" : " give up"));
      GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::IDLE;
      GPD::CURRENT_STATE = GPD::STATE_READY;
      GPD::isAfterStuck = true;
      GPD::willRetryInStuck = retry;
      item_->Popup_Buy_Item("Rainbow");
      const int owned = Data().ItemInfo.item_1.Value();
      items_->Item_Buy_Result(Record(code, 9, 2));
      EXPECT_EQ(Data().ItemInfo.item_1.Value(), owned + (std::string(code) == "1" ? 2 : 0));
      EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
      EXPECT_FALSE(On(item_->item_Rainbow));
      EXPECT_FALSE(GPD::isAfterStuck);
      EXPECT_EQ(GPD::isRetrying, retry);
      EXPECT_EQ(GameStartDatas::currentWorldMapState == GameStartDatas::WorldMapState::STATE_STAGE_FAILED, !retry);
      Advance(1.55);
      EXPECT_FALSE(GPD::isRetrying);
      EXPECT_EQ(popups_->currentPopupType, PT::None);
      EXPECT_EQ(GPD::currentIngamePopupState == INGAME_POPUP_STATE::MODE, retry);  // the stage started again
      Advance(3.5);
    }
  }
}

// Five more bubbles bought when the balls ran out: exactly the price is enough and leaves no honey;
// five balls, a ready and a next bubble, play resumes with the music the combo calls for and the
// character showing its few-balls face back in front; the effect leaves after 5 seconds.
TEST_F(Purchase, FiveMoreBubbles) {
  struct Case {
    int combo;
    const char* music;
  };
  for (const Case& c : {Case{0, "wb2_InGame_BGM"}, Case{5, "wb2_BGM_Fever_1"}, Case{9, "wb2_BGM_Fever_2"}}) {
    SCOPED_TRACE(c.combo);
    FailTheStage();
    world_->Find("GamePlay_ComboManager")->GetComponent<GamePlay_ComboManager>()->current_Combo = c.combo;
    Data().Honey = 90;  // the shipped price
    TakeSounds();
    Press("Popup_fail/Btn_Buy");
    EXPECT_EQ(Data().Honey.Value(), 0);
    EXPECT_EQ(Saved()["Honey"], 0);
    EXPECT_EQ(Shoot().ballCount, 5);
    EXPECT_NE(Shoot().mReadyBubble.get(), nullptr);
    EXPECT_NE(Shoot().mChangeBubble.get(), nullptr);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    EXPECT_FALSE(Clear().isBeforeClearCheck || Clear().isClearCheck);
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_TRUE(Played(sounds, c.music));
    EXPECT_TRUE(Played(sounds, "wb2_plus5move"));
    EXPECT_TRUE(Played(sounds, "wb2_ClosePopup"));
    EXPECT_FALSE(Played(sounds, "wb2_GameFailPopupClose"));
    EXPECT_FALSE(engine::Audio::IsPlaying("Wb2_BuyItemRequest_Bgm"));
    EXPECT_EQ(Darari().GetCurrentDarariAnim(), Darari::Darari_AnimType::Bubbles5);
    EXPECT_EQ(Darari().transform().localPosition().z, 0);
    EXPECT_EQ(Pool().SpawnedCount("Eff_Plus5bubble"), 1);
    Advance(4.9);
    EXPECT_EQ(Pool().SpawnedCount("Eff_Plus5bubble"), 1);
    Advance(0.2);
    EXPECT_EQ(Pool().SpawnedCount("Eff_Plus5bubble"), 0);
    AudioPlay_Manager::InGame_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_BGM_Stop();
    StartStage();
  }
}

// The retry wheel's moves: 15 for the 15-moves reward, 5 for any other, each with its effect; the
// popup closes as after a purchase; the character's face follows the balls.
TEST_F(Purchase, MovesFromTheRetryWheel) {
  struct Case {
    EnumSpinReward reward;
    int moves;
    const char* effect;
    Darari::Darari_AnimType face;
  };
  const Case cases[] = {{EnumSpinReward::More15Moves, 15, "Eff_Plus15bubble", Darari::Darari_AnimType::Default},
                        {EnumSpinReward::More5Moves, 5, "Eff_Plus5bubble", Darari::Darari_AnimType::Bubbles5},
                        {EnumSpinReward::FireBall, 5, "Eff_Plus5bubble", Darari::Darari_AnimType::Bubbles5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    FailTheStage();
    TakeSounds();
    items_->AddMoreMoveItem(c.reward);
    EXPECT_EQ(Shoot().ballCount, c.moves);
    EXPECT_EQ(Pool().SpawnedCount(c.effect), 1);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    EXPECT_TRUE(item_->isFailSound);
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_TRUE(Played(sounds, "wb2_ClosePopup"));
    EXPECT_FALSE(Played(sounds, "wb2_GameFailPopupClose"));
    EXPECT_EQ(Darari().GetCurrentDarariAnim(), c.face);
    Advance(5.1);
    AudioPlay_Manager::InGame_BGM_Stop();
    StartStage();
  }
}

}  // namespace
