#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GamePlay_ShootManager.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/PopupStuck.h"
#include "shell/popups/Popup_fail_LowPoint.h"
#include "shell/popups/ResultPopupsTestSupport.h"
#include "stage/GamePlay_GameClearManager.h"

using namespace result_popups_test;
using GPD = GamePlayDatas;
using UT = GameStartDatas::UserType;

namespace {

class LowScorePopup : public ResultPopupsFixture {
 protected:
  Popup_fail_LowPoint& Popup() { return *popups_->failedLowPointPopup.get()->GetComponent<Popup_fail_LowPoint>(); }
  /// The stage ends with its goal met, no ball used up and `score` below the first star at `target`.
  void EndShort(int score, float target) {
    Score().score_A = target;
    Score().Current_Score = score;
    GPD::GameMode = GPD::GameMode_Collect;
    Clear().Collect_Count = Clear().BeforeCollect_Count = Clear().FloatingCollect_Count = 0;
    GPD::DestroyBubble_Count = 0;
    Shoot().ballCount = 2;
    Shoot().Ball_Count_Kathy = 0;
    Clear().Before_ClearCheck();
    Clear().Check_GameClear();
  }
  float DarariZ() { return world_->Find("Darari_Set")->transform().localPosition().z; }
};

// The low-score end opens the popup filled with the score and the first-star target and counts the
// failure by the user type's rule; no stuck popup follows, however many failures are counted.
TEST_F(LowScorePopup, TheLowScoreEndFillsThePopupAndCountsTheFailure) {
  struct Case {
    UT user;
    int count;  // after a failure on level 8, then this one on level 7
  };
  for (const Case& c : {Case{UT::USER_TYPE_A, 1}, Case{UT::USER_TYPE_B, 2}}) {
    SCOPED_TRACE(c.user == UT::USER_TYPE_A ? "A" : "B");
    popups_->TurnOffAll();
    GameStartDatas::userType = c.user;
    GameStartDatas::continuingFailedCount = 1;
    GPD::beforePlayLevel = 8;
    StartStage(7);
    EndShort(1234, 5000);
    ASSERT_EQ(popups_->currentPopupType, PT::FailedLowPoint);
    EXPECT_EQ(Popup().textScore->text(), "1,234");
    EXPECT_EQ(Popup().textScoreStar->text(), "5,000");
    EXPECT_EQ(GameStartDatas::continuingFailedCount, c.count);
    EXPECT_EQ(GPD::beforePlayLevel, 7);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_FAILED);
    EXPECT_EQ(DarariZ(), -300);
  }
  // A third failure in a row on level 7 retries like the others.
  EXPECT_EQ(GameStartDatas::continuingFailedCount, 2);
  StartStage(7);
  EndShort(10, 1000);
  EXPECT_EQ(GameStartDatas::continuingFailedCount, 3);
  Popup().Click_Retry();
  RunAdActions();
  EXPECT_TRUE(StageStarted());
  EXPECT_EQ(popups_->currentPopupType, PT::None);
  EXPECT_FALSE(GPD::isAfterStuck);
}

// Retry, once per filling: the play is counted and the interstitial decision asked; its action puts the
// character back, closes the popup and restarts the stage in place.
TEST_F(LowScorePopup, RetryOncePerFilling) {
  StartStage(9);
  EndShort(10, 1000);
  const int plays = GPD::GamePlayCount;
  TakeSounds();
  Popup().Click_Retry();
  Popup().Click_Retry();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_MainClick"});
  EXPECT_EQ(GPD::GamePlayCount, plays + 1);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].level, 9);
  EXPECT_FALSE(StageStarted());
  RunAdActions();
  EXPECT_TRUE(StageStarted());
  EXPECT_EQ(TakeSounds().front(), "wb2_GamePlay_Click");
  EXPECT_EQ(DarariZ(), 0);
  EXPECT_FALSE(On(popups_->failedLowPointPopup));
  EXPECT_FALSE(GPD::isRetrying);

  Advance(3.5);
  EndShort(10, 1000);
  Popup().Click_Retry();
  EXPECT_EQ(requests_.size(), 1u);
}

// Close: the character back, the map told the stage failed, the stage cleared away and the world map
// loaded.
TEST_F(LowScorePopup, CloseLeavesForTheWorldMap) {
  StartStage(9);
  EndShort(10, 1000);
  GPD::isAfterStuck = true;
  TakeSounds();
  Popup().Click_Close();
  EXPECT_EQ(TakeSounds().front(), "wb2_MainClick");
  EXPECT_EQ(DarariZ(), 0);
  EXPECT_EQ(GameStartDatas::currentWorldMapState, GameStartDatas::WorldMapState::STATE_STAGE_FAILED);
  EXPECT_FALSE(GPD::isAfterStuck);
  Advance(0.1);
  EXPECT_EQ(scenes_->currentSceneType, SceneType::WorldMap);
  EXPECT_EQ(popups_->currentPopupType, PT::None);
  EXPECT_TRUE(requests_.empty());
}

}  // namespace
