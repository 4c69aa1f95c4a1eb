#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/PopupFailed.h"
#include "shell/popups/PopupStuck.h"
#include "shell/popups/ResultPopupsTestSupport.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/InGame_PopupItem.h"

using namespace result_popups_test;
using GPD = GamePlayDatas;
using UT = GameStartDatas::UserType;

namespace {

class FailedPopup : public ResultPopupsFixture {
 protected:
  PopupFailed& Failed() { return *popups_->failedPopup.get()->GetComponent<PopupFailed>(); }
  /// The five-more offer declined: the failure is counted and the failed popup opens 0.5 s later.
  void Decline() {
    Clear().After_5Plus_Close();
    Advance(0.6);
  }
  /// The retry button pressed and the ad layer's action run.
  void Retry() {
    Failed().Click_Retry();
    RunAdActions();
  }
  /// The stuck popup open now, or nullptr.
  PopupStuck* OpenStuck() {
    for (PT t : {PT::StuckHoneyDipper, PT::StuckLongGuideLine, PT::StuckRainbow, PT::StuckSwatter, PT::StuckFireball})
      if (engine::GameObject* o = popups_->PopupOf(t); o && o->activeSelf()) return o->GetComponent<PopupStuck>();
    return nullptr;
  }
  /// Every goal line and icon that shows, by its object's name.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    engine::GameObject& o = *popups_->failedPopup.get();
    for (engine::Transform* c : o.transform().children())
      if (c->gameObject().name().find("_Mission_") != std::string::npos && c->gameObject().activeSelf())
        out.push_back(c->gameObject().name());
    return out;
  }
};

// The popup restates the goal of the stage's mode: one icon and one line; the bees and beehives count
// is the second field of the map record's goal string (the whole string without a comma).
TEST_F(FailedPopup, ShowsTheGoalLineOfTheStagesMode) {
  struct Case {
    int mode;
    const char* pot;
    const char* line;  // nullptr: no goal shown
    const char* name;
  };
  const Case cases[] = {
      {GPD::GameMode_Plug, "0,12", "Collect 12 Beehives", "Plug"},
      {GPD::GameMode_Collect, "9", "Knockdown 9 Bees", "Collect"},
      {GPD::GameMode_Endless, "1,5", "Drop Bubbles into the pot", "Endless"},
      {GPD::GameMode_Boss, "0,1", "Drop the honeycombs", "Boss"},
      {GPD::GameMode_HoneyChip, "3", "Hit the honeychips", "HoneyChip"},
      {0, "9", nullptr, ""},
  };
  StartStage(31);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no mode");
    WriteStage(31, board_test::Stage{"N1", "30", "12", "N1:100", c.mode == 0 ? 1 : c.mode, c.pot});
    Tarvello::LocalData::LocalDataManager::ClearCaches();
    GPD::GameMode = c.mode;
    popups_->TurnOn(PT::Failed);
    Failed().Force_Start();
    EXPECT_EQ(Failed().popup_Title_txt->text(), "Failed");
    if (!c.line) {
      EXPECT_TRUE(Shown().empty());
      continue;
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{std::string("Img_Mission_") + c.name, std::string("Text_Mission_") + c.name}));
    engine::Transform* line = popups_->failedPopup.get()->transform().Find(std::string("Text_Mission_") + c.name);
    EXPECT_EQ(line->gameObject().GetComponent<engine::TextRenderer>()->text(), c.line);
  }
  // A level without a map record shows the line with an empty count.
  GPD::currentPlayLevel = 777;
  GPD::GameMode = GPD::GameMode_Collect;
  Failed().Force_Start();
  EXPECT_EQ(Failed().popup_Mission_txt_collect->text(), "Knockdown  Bees");
}

// Declining the offer counts the failure once and fills the popup; a confirmed retry restarts the stage
// in place and closes the popup, a close goes back to the world map telling it the stage failed.
TEST_F(FailedPopup, RetryRestartsInPlaceAndCloseLeavesForTheWorldMap) {
  for (bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retry" : "close");
    StartStage(9);
    scenes_->currentSceneType = SceneType::GamePlay;
    GameStartDatas::continuingFailedCount = 0;
    const int plays = GPD::GamePlayCount;
    Decline();
    Clear().After_5Plus_Close();  // the same failure again: nothing more is counted
    ASSERT_EQ(popups_->currentPopupType, PT::Failed);
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 1);
    EXPECT_EQ(GPD::beforePlayLevel, 9);
    TakeSounds();
    if (retry) {
      Failed().Click_Retry();
      EXPECT_EQ(GPD::GamePlayCount, plays + 1);
      ASSERT_EQ(requests_.size(), 1u);
      EXPECT_EQ(requests_[0].level, 9);
      EXPECT_FALSE(StageStarted());  // nothing restarts before the ad layer runs the action
      EXPECT_TRUE(On(popups_->failedPopup));
      RunAdActions();
      EXPECT_TRUE(StageStarted());
      EXPECT_EQ(TakeSounds().front(), "wb2_GamePlay_Click");
      EXPECT_FALSE(GPD::isRetrying);
      EXPECT_EQ(scenes_->currentSceneType, SceneType::GamePlay);
    } else {
      Failed().Click_Close();
      EXPECT_EQ(TakeSounds().front(), "wb2_MainClick");
      EXPECT_EQ(GameStartDatas::currentWorldMapState, GameStartDatas::WorldMapState::STATE_STAGE_FAILED);
      Advance(0.1);
      EXPECT_EQ(scenes_->currentSceneType, SceneType::WorldMap);
      EXPECT_FALSE(StageStarted());
    }
    EXPECT_FALSE(On(popups_->failedPopup));
    EXPECT_EQ(popups_->currentPopupType, PT::None);
  }
}

// Two quick presses publish two interstitial requests; only the first action restarts the stage, and
// the guard holds until the popup is filled again.
TEST_F(FailedPopup, ASecondRetryActionRestartsNothing) {
  StartStage(9);
  Decline();
  Failed().Click_Retry();
  Failed().Click_Retry();
  ASSERT_EQ(requests_.size(), 2u);
  RunAdActions();
  // One stage start: each manager started once.
  ASSERT_FALSE(starts_.empty());
  EXPECT_EQ(std::count(starts_.begin(), starts_.end(), starts_.front()), 1);
  StageStarted();
  // A late action, and a press on the hidden popup, change nothing.
  Failed().RetryAfterInterstitial();
  Failed().Click_Close();
  EXPECT_FALSE(StageStarted());
  EXPECT_EQ(scenes_->currentSceneType, SceneType::GamePlay);

  // The next failure fills the popup again: its retry works again.
  Advance(3.5);
  Decline();
  Retry();
  EXPECT_TRUE(StageStarted());
}

// The stuck popup comes on the third consecutive failure counted above level 5, on retry or close. For
// user type A a failure on another level starts the count again; for B failures add up across levels.
// Below level 8 the booster is always the rainbow.
TEST_F(FailedPopup, TheThirdFailureInARowAboveLevelFiveOpensAStuckPopup) {
  struct Case {
    const char* name;
    UT user;
    int levels[3];
    bool retry;  // the third failure's button
    int counts[3];
    bool stuck;
  };
  const Case cases[] = {
      {"A: level 7 three times, retry", UT::USER_TYPE_A, {7, 7, 7}, true, {1, 2, 3}, true},
      {"A: level 7 three times, close", UT::USER_TYPE_A, {7, 7, 7}, false, {1, 2, 3}, true},
      {"A: levels 7, 8, 7", UT::USER_TYPE_A, {7, 8, 7}, true, {1, 1, 1}, false},
      {"B: levels 7, 8, 6", UT::USER_TYPE_B, {7, 8, 6}, true, {1, 2, 3}, true},
      {"A: level 5 three times", UT::USER_TYPE_A, {5, 5, 5}, true, {1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups_->TurnOffAll();
    GameStartDatas::ResetForTests();
    GameStartDatas::userType = c.user;
    GPD::beforePlayLevel = 0;
    GPD::isAfterStuck = GPD::willRetryInStuck = false;
    for (int i = 0; i < 3; ++i) {
      if (i == 0 || c.levels[i] != c.levels[i - 1]) StartStage(c.levels[i]);
      Decline();
      ASSERT_EQ(popups_->currentPopupType, PT::Failed);
      EXPECT_EQ(GameStartDatas::continuingFailedCount, c.counts[i]) << "failure " << i + 1;
      if (i < 2) {
        Retry();
        ASSERT_TRUE(StageStarted());
        Advance(3.5);
      }
    }
    TakeSounds();
    if (c.retry) Retry();
    else Failed().Click_Close();
    PopupStuck* stuck = OpenStuck();
    EXPECT_EQ(stuck != nullptr, c.stuck);
    if (c.stuck) {
      ASSERT_NE(stuck, nullptr);
      EXPECT_EQ(stuck->type, PopupStuck::StuckPopupType::StuckRainbow);
      EXPECT_EQ(popups_->currentPopupType, PT::StuckRainbow);
      EXPECT_FALSE(On(popups_->failedPopup));
      EXPECT_EQ(GameStartDatas::continuingFailedCount, 0);
      EXPECT_EQ(GPD::beforePlayLevel, c.levels[2]);
      EXPECT_EQ(GPD::willRetryInStuck, c.retry);
      EXPECT_TRUE(GPD::isAfterStuck);
      // Neither the restart nor the way back happens: the stuck popup decides.
      EXPECT_FALSE(StageStarted());
      EXPECT_EQ(scenes_->currentSceneType, SceneType::GamePlay);
      EXPECT_TRUE(TakeSounds().empty());
    } else {
      EXPECT_TRUE(StageStarted());
      EXPECT_FALSE(GPD::isAfterStuck);
    }
  }
}

// After a stuck popup the count starts again: the next two failures show the plain popup, the third the
// stuck popup again, whose close button reacts again.
TEST_F(FailedPopup, AfterAStuckPopupTheCountStartsAgain) {
  StartStage(7);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 3; ++i) {
      Decline();
      Retry();
      if (i < 2) {
        EXPECT_TRUE(StageStarted());
        EXPECT_EQ(OpenStuck(), nullptr);
        Advance(3.5);
      }
    }
    PopupStuck* stuck = OpenStuck();
    ASSERT_NE(stuck, nullptr);
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 0);
    // Its close button retries the level as chosen, 1.5 s later.
    stuck->OnClickClose();
    EXPECT_TRUE(GPD::isRetrying);
    Advance(1.6);
    EXPECT_TRUE(StageStarted());
    EXPECT_EQ(OpenStuck(), nullptr);
    EXPECT_FALSE(GPD::isAfterStuck);
    Advance(3.5);
  }
}

// The booster offered is drawn by the level: the rainbow below level 8, then among the first 2, 3, 4 or
// 5 of rainbow, swatter, long guide line, honey dipper and fireball as the level rises.
TEST(StuckPopupChoice, TheBoostersOfferedGrowWithTheLevel) {
  engine::Random::InitState(99);
  using S = std::set<PT>;
  const S two{PT::StuckRainbow, PT::StuckSwatter};
  const S three{PT::StuckRainbow, PT::StuckSwatter, PT::StuckLongGuideLine};
  const S four{PT::StuckRainbow, PT::StuckSwatter, PT::StuckLongGuideLine, PT::StuckHoneyDipper};
  const S five{PT::StuckRainbow, PT::StuckSwatter, PT::StuckLongGuideLine, PT::StuckHoneyDipper, PT::StuckFireball};
  struct Case {
    int level;
    S types;
  };
  const Case cases[] = {{6, {PT::StuckRainbow}}, {7, {PT::StuckRainbow}}, {8, two}, {11, two},     {12, three},
                        {21, three},             {22, four},            {25, four}, {26, five}, {30, five}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    S seen;
    for (int i = 0; i < 300; ++i) seen.insert(PopupFailed::StuckTypeForLevel(c.level));
    EXPECT_EQ(seen, c.types);
  }
}

// A stuck popup's buy button closes every popup and opens its booster's purchase page; its close button
// retries or gives up as the failed popup's choice says, once per opening.
TEST_F(FailedPopup, StuckPopupButtons) {
  StartStage(30);
  InGame_PopupItem* item = InGame_PopupItem::FindInstance();
  ASSERT_NE(item, nullptr);
  struct Case {
    PT type;
    const char* page;
    INGAME_POPUP_STATE state;
  };
  const Case cases[] = {{PT::StuckHoneyDipper, "Hammer", INGAME_POPUP_STATE::HONEY_DIPPER},
                        {PT::StuckLongGuideLine, "LongGuide", INGAME_POPUP_STATE::LONG_GUIDE},
                        {PT::StuckRainbow, "Rainbow", INGAME_POPUP_STATE::RAINBOW},
                        {PT::StuckSwatter, "Swatter", INGAME_POPUP_STATE::SWATTER},
                        {PT::StuckFireball, "Fireball", INGAME_POPUP_STATE::FIRE_BALL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    PopupStuck* stuck = popups_->TurnOn(c.type)->GetComponent<PopupStuck>();
    stuck->Force_Start({});
    EXPECT_EQ(PopupStuck::PageName(stuck->type), c.page);
    stuck->OnClickBuy();
    EXPECT_EQ(popups_->currentPopupType, PT::None);
    EXPECT_FALSE(On(popups_->PopupOf(c.type)));
    EXPECT_EQ(item->itemId, c.page);
    EXPECT_EQ(GPD::currentIngamePopupState, c.state);
    item->Close_Popup(true);
  }

  for (bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retry chosen" : "close chosen");
    GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::IDLE;
    GPD::willRetryInStuck = retry;
    GPD::isRetrying = false;
    PopupStuck* stuck = popups_->TurnOn(PT::StuckSwatter)->GetComponent<PopupStuck>();
    std::vector<int> handed;
    stuck->Force_Start([&handed](std::function<void()> finish) {
      handed.push_back(1);
      finish();
    });
    stuck->OnClickClose();
    stuck->OnClickClose();
    EXPECT_EQ(handed.size(), 1u);  // the second press is ignored
    EXPECT_EQ(GPD::isRetrying, retry);
    EXPECT_EQ(GameStartDatas::currentWorldMapState == GameStartDatas::WorldMapState::STATE_STAGE_FAILED, !retry);
    Advance(1.6);
    EXPECT_EQ(StageStarted(), retry);
    EXPECT_EQ(scenes_->currentSceneType, retry ? SceneType::GamePlay : SceneType::WorldMap);
    scenes_->currentSceneType = SceneType::GamePlay;
    Advance(3.5);
  }
}

}  // namespace
