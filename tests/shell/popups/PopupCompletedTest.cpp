#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MapDataManager.h"
#include "engine/Pool.h"
#include "engine/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/StringExt.h"
#include "shell/popups/Btn_Completed_Ok.h"
#include "shell/popups/PopupCompleted.h"
#include "shell/popups/ResultPopupsTestSupport.h"
#include "stage/GamePlay_GameClearManager.h"

using namespace result_popups_test;
using GPD = GamePlayDatas;
using WS = GameStartDatas::WorldMapState;
using Tarvello::LocalData::USER_GAME_ITEM;
using Tarvello::LocalData::UserDataManager;

namespace {

class ClearPopup : public ResultPopupsFixture {
 protected:
  void SetUp() override {
    ResultPopupsFixture::SetUp();
    // The last stage is 12.
    std::filesystem::create_directories(dir_ / "assets" / "MapData");
    std::ofstream(dir_ / "assets" / "MapData" / "maxstage") << "12";
    Tarvello::LocalData::MapDataManager::ResetForTests();
  }
  PopupCompleted& Popup() { return *popups_->completedPopup.get()->GetComponent<PopupCompleted>(); }
  Btn_Completed_Ok& Button() {
    return *popups_->completedPopup.get()->transform().Find("Btn_Completed_Ok")->gameObject().GetComponent<Btn_Completed_Ok>();
  }
  std::string Text(const char* path) {
    return popups_->completedPopup.get()->transform().Find(path)->gameObject().GetComponent<engine::TextRenderer>()->text();
  }
  /// Writes `level`'s record with reward texts and starts it, with the star scores 1000, 2000, 3000.
  void StartRewardedStage(int level) {
    StartStage(level);
    const auto file = dir_ / "assets" / "MapData" / ("map_" + std::to_string(level));
    nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
    j["star_reward_1"] = "+1 token";
    j["star_reward_2"] = "+2 tokens";
    j["star_reward_3"] = "+3 tokens";
    std::ofstream(file) << j.dump();
    Tarvello::LocalData::LocalDataManager::ClearCaches();
    Score().score_A = 1000;
    Score().score_B = 2000;
    Score().score_C = 3000;
  }
  /// The stage ends with `state` and `score`; the popup opens.
  void Open(int state, int score) {
    GPD::CURRENT_STATE = state;
    Score().Current_Score = score;
    popups_->TurnOn(PT::Completed);
  }
  void SetRecord(int level, int best, int stars) {
    auto item = std::make_shared<USER_GAME_ITEM>();
    item->gid = level;
    item->best_score = best;
    item->star_point = stars;
    User().UserGame.Set(level, item);
  }
  /// The record as saved in the preferences (null when none was saved).
  nlohmann::json Saved() {
    if (!engine::Prefs::HasKey(UserDataManager::kPrefKey)) return nullptr;
    return nlohmann::json::parse(engine::Prefs::GetString(UserDataManager::kPrefKey, ""), nullptr, false);
  }
};

using Getter = std::string (IAdjustEventTokens::*)() const;

// The map state, the highest cleared level, the level's record and the milestone of a first clear, by
// the highest level cleared before, the level, the end state and the stars.
TEST_F(ClearPopup, RecordsTheResultAndChoosesTheMapState) {
  struct Case {
    const char* name;
    int gid, level, state, score;
    WS mapState;
    int gidAfter;
    Getter milestone;  // nullptr: nothing sent
    bool tokenEffect;
    int stars;
    const char* reward;
  };
  const Case cases[] = {
      {"first clear of 30", 29, 30, GPD::STATE_SUCCESS, 2500, WS::STATE_NEW_STAGE_CLEAR_FRONT_DOOR, 30,
       &IAdjustEventTokens::Level_30_Clear, false, 2, "+2 tokens"},
      {"first clear of 31", 30, 31, GPD::STATE_SUCCESS, 3500, WS::STATE_NEW_STAGE_CLEAR, 31, nullptr, false, 3, "+3 tokens"},
      {"first clear of 1", 0, 1, GPD::STATE_SUCCESS, 1000, WS::STATE_NEW_STAGE_CLEAR, 1, &IAdjustEventTokens::Level_1_Clear,
       false, 1, "+1 token"},
      {"first clear of 200", 199, 200, GPD::STATE_SUCCESS, 1000, WS::STATE_NEW_STAGE_CLEAR_FRONT_DOOR, 200,
       &IAdjustEventTokens::Level_200_Clear, false, 1, "+1 token"},
      {"replay", 40, 30, GPD::STATE_SUCCESS, 1500, WS::IDLE, 40, nullptr, true, 1, "+1 token"},
      // The stars do not change the state; without a star the highest level stays.
      {"first clear without a star", 29, 30, GPD::STATE_SUCCESS, 500, WS::STATE_NEW_STAGE_CLEAR_FRONT_DOOR, 29,
       &IAdjustEventTokens::Level_30_Clear, false, 0, ""},
      {"failed state", 40, 30, GPD::STATE_FAILED, 2500, WS::STATE_STAGE_FAILED, 40, nullptr, false, 2, "+2 tokens"},
      {"another state leaves the map state", 40, 30, GPD::STATE_READY, 2500, WS::STATE_GATE_OPENED, 40, nullptr, false, 2,
       "+2 tokens"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups_->TurnOffAll();
    StartRewardedStage(c.level);
    User().GID = c.gid;
    User().UserGame.Clear();
    GameStartDatas::currentWorldMapState = WS::STATE_GATE_OPENED;
    GameStartDatas::needTokenEffectAfterIdle = false;
    GameStartDatas::continuingFailedCount = 2;
    GPD::beforePlayLevel = 3;
    Clear().tempBallCount = 4;
    platform::AttributionSdk::ResetForTests();

    Open(c.state, c.score);
    EXPECT_EQ(Text("Popup_Title"), "Level " + std::to_string(c.level));
    EXPECT_EQ(Text("Score/Text_Score"), StringExt::NumToString(c.score));
    EXPECT_EQ(Text("Score/Level_token/Text_RewardTokens"), c.reward);
    EXPECT_EQ(GameStartDatas::currentWorldMapState, c.mapState);
    EXPECT_EQ(GameStartDatas::needTokenEffectAfterIdle, c.tokenEffect);
    EXPECT_EQ(User().GID.Value(), c.gidAfter);
    const std::shared_ptr<USER_GAME_ITEM>* item = User().UserGame.Find(c.level);
    ASSERT_TRUE(item && *item);
    EXPECT_EQ((*item)->gid, c.level);
    EXPECT_EQ((*item)->star_point, c.stars);
    EXPECT_EQ((*item)->best_score, c.score);
    if (c.milestone) {
      const std::string token = (AdjustLogEvent::Token().*c.milestone)();
      ASSERT_FALSE(token.empty());
      EXPECT_EQ(SentTokens(), std::vector<std::string>{token});
    } else {
      EXPECT_TRUE(SentTokens().empty());
    }
    // A clear ends the run of failures.
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 0);
    EXPECT_EQ(GPD::beforePlayLevel, c.level);
    EXPECT_EQ(Clear().tempBallCount, 0);
    // The saved record holds the result and the highest level.
    nlohmann::json saved = Saved();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["GID"], c.gidAfter);
    EXPECT_EQ(saved["UserGame"][std::to_string(c.level)]["star_point"], c.stars);
  }
}

// A replay keeps the better score and the better stars, each on its own; the level's record is removed
// and added again, never changed in place.
TEST_F(ClearPopup, AReplayKeepsTheBetterRecords) {
  struct Case {
    int score;
    int best, stars;
  };
  const Case cases[] = {{2500, 5000, 2}, {1500, 5000, 2}, {3500, 5000, 3}, {9000, 9000, 3}, {1200, 9000, 3}};
  StartRewardedStage(12);
  User().GID = 12;
  SetRecord(12, 5000, 1);
  std::vector<std::string> events;
  auto removed = User().UserGame.ObserveRemove().Subscribe([&events](const auto& e) {
    events.push_back("remove " + std::to_string(e.Value->best_score));
  });
  auto added = User().UserGame.ObserveAdd().Subscribe([&events](const auto& e) {
    events.push_back("add " + std::to_string(e.Value->best_score));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    popups_->TurnOffAll();
    const int before = (*User().UserGame.Find(12))->best_score;
    events.clear();
    Open(GPD::STATE_SUCCESS, c.score);
    EXPECT_EQ(events, (std::vector<std::string>{"remove " + std::to_string(before), "add " + std::to_string(c.best)}));
    EXPECT_EQ((*User().UserGame.Find(12))->best_score, c.best);
    EXPECT_EQ((*User().UserGame.Find(12))->star_point, c.stars);
    EXPECT_EQ(User().GID.Value(), 12);
  }
}

// Shown outside play the popup writes nothing; nor does the pool's first hand-out of it in play, which
// is no opening by the popup manager (a run started straight into a stage makes the popups then).
TEST_F(ClearPopup, NothingIsWrittenUnlessTheManagerOpensItInPlay) {
  StartRewardedStage(5);
  User().GID = 4;
  GameStartDatas::continuingFailedCount = 2;
  GameStartDatas::currentWorldMapState = WS::STATE_GATE_OPENED;
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  Score().Current_Score = 3000;
  auto nothingWritten = [&] {
    EXPECT_EQ(User().GID.Value(), 4);
    EXPECT_EQ(User().UserGame.Find(5), nullptr);
    EXPECT_TRUE(Saved().is_null());
    EXPECT_EQ(GameStartDatas::continuingFailedCount, 2);
    EXPECT_EQ(GameStartDatas::currentWorldMapState, WS::STATE_GATE_OPENED);
    EXPECT_TRUE(SentTokens().empty());
  };
  {
    SCOPED_TRACE("a fresh copy handed out in play");
    engine::GameObject* copy = engine::Pools::Get("PoolManager").Spawn("Popup_Completed");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().Find("Popup_Title")->gameObject().GetComponent<engine::TextRenderer>()->text(), "Level");
    nothingWritten();
  }
  {
    SCOPED_TRACE("opened on the world map");
    scenes_->currentSceneType = SceneType::WorldMap;
    popups_->TurnOn(PT::Completed);
    EXPECT_TRUE(On(popups_->completedPopup));
    EXPECT_EQ(Text("Popup_Title"), "Level");
    Advance(2.5);
    EXPECT_FALSE(On(Popup().GetStar_1) || On(Popup().GetStar_Light_1));
    nothingWritten();
  }
}

// The stars are revealed one by one after a first second: 0.5 s apart for one or two stars, 0.3 s for
// three; each star's effect comes on one step before its picture, the glows with the last picture. A
// reopened popup starts with every star hidden.
TEST_F(ClearPopup, RevealsTheStarsOneByOne) {
  struct Case {
    int stars;
    double effect[3], picture[3], light[3];  // seconds after the opening; -1: never
  };
  const Case cases[] = {
      {0, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}},
      {1, {1.0, -1, -1}, {1.5, -1, -1}, {1.5, -1, -1}},
      {2, {1.0, 1.5, -1}, {1.5, 2.0, -1}, {2.0, 2.0, -1}},
      {3, {1.0, 1.3, 1.6}, {1.3, 1.6, 1.9}, {1.9, 1.9, 1.9}},
  };
  StartRewardedStage(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    popups_->TurnOffAll();
    Open(GPD::STATE_SUCCESS, c.stars == 0 ? 10 : c.stars * 1000);
    PopupCompleted& p = Popup();
    const engine::ObjectRef effects[] = {p.GetStar_1, p.GetStar_2, p.GetStar_3};
    const engine::ObjectRef lights[] = {p.GetStar_Light_1, p.GetStar_Light_2, p.GetStar_Light_3};
    const engine::Ref<engine::SpriteRenderer> pictures[] = {p.star_1_MeshRenderer, p.star_2_MeshRenderer,
                                                            p.star_3_MeshRenderer};
    double seenEffect[3] = {-1, -1, -1}, seenPicture[3] = {-1, -1, -1}, seenLight[3] = {-1, -1, -1};
    auto look = [&](double t) {
      for (int i = 0; i < 3; ++i) {
        if (seenEffect[i] < 0 && On(effects[i])) seenEffect[i] = t;
        if (seenPicture[i] < 0 && pictures[i]->enabled()) seenPicture[i] = t;
        if (seenLight[i] < 0 && On(lights[i])) seenLight[i] = t;
      }
    };
    look(0);
    for (int f = 1; f <= 150; ++f) {
      world_->Step(1.0 / 60);
      look(f / 60.0);
    }
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      for (auto [want, got] : {std::pair{c.effect[i], seenEffect[i]}, std::pair{c.picture[i], seenPicture[i]},
                               std::pair{c.light[i], seenLight[i]}}) {
        if (want < 0) EXPECT_LT(got, 0);
        else EXPECT_NEAR(got, want, 1.5 / 60);
      }
    }
    // Reopened, nothing of the last stars shows.
    popups_->TurnOffAll();
    Open(GPD::STATE_SUCCESS, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(On(effects[i]) || On(lights[i]) || pictures[i]->enabled());
  }
}

// The button reads "Next" below the last stage and "OK" from it on.
TEST_F(ClearPopup, TheButtonLabelFollowsTheLastStage) {
  for (auto [level, label] : {std::pair{11, "Next"}, std::pair{12, "OK"}, std::pair{13, "OK"}}) {
    SCOPED_TRACE(level);
    popups_->TurnOffAll();
    GPD::currentPlayLevel = level;
    popups_->TurnOn(PT::Completed);
    EXPECT_EQ(Button().IsMaxLevel(), std::string(label) == "OK");
    EXPECT_EQ(Text("Btn_Completed_Ok/Text"), label);
  }
}

// Next: every popup closes, the next level is set and the play counted at once; the interstitial
// decision is asked 0.5 s later, although the popup (and the button) are hidden by then; the stage
// restarts in place only when the ad layer runs the action.
TEST_F(ClearPopup, NextPlaysTheNextLevelInPlaceAfterTheAdAction) {
  WriteStage(12, board_test::Stage{"N1N2N3N4", "30", "12", "N1:25,N2:25,N3:25,N4:25", 1, "9"});
  StartRewardedStage(11);
  Open(GPD::STATE_SUCCESS, 2500);
  const int plays = GPD::GamePlayCount;
  Button().OnClick();
  EXPECT_EQ(popups_->currentPopupType, PT::None);
  EXPECT_FALSE(On(popups_->completedPopup));
  EXPECT_EQ(GPD::currentPlayLevel, 12);
  ASSERT_NE(GPD::JSONGameRootData().game, nullptr);
  EXPECT_TRUE(GPD::isRetrying);
  EXPECT_EQ(GPD::GamePlayCount, plays + 1);
  Advance(0.45);
  EXPECT_TRUE(requests_.empty());
  Advance(0.1);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].level, 12);
  EXPECT_FALSE(StageStarted());
  EXPECT_TRUE(GPD::isRetrying);
  RunAdActions();
  EXPECT_TRUE(StageStarted());
  EXPECT_FALSE(GPD::isRetrying);
  EXPECT_EQ(GPD::currentPlayLevel, 12);
  EXPECT_EQ(scenes_->currentSceneType, SceneType::GamePlay);
}

// The wait for the next level ends with the button: destroyed meanwhile, nothing is asked.
TEST_F(ClearPopup, TheNextLevelWaitEndsWithTheButton) {
  StartRewardedStage(11);
  Open(GPD::STATE_SUCCESS, 2500);
  Button().OnClick();
  world_->Destroy(Button().gameObject());
  Advance(1.0);
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(world_->Find("Btn_Completed_Ok_Routines"), nullptr);
}

// On the last stage the button goes back to the world map, and the close button does on any level;
// neither sets a level or asks for an interstitial.
TEST_F(ClearPopup, OkAndCloseGoBackToTheWorldMap) {
  struct Case {
    const char* name;
    int level;
    bool close;
  };
  for (const Case& c : {Case{"OK on the last stage", 12, false}, Case{"close below it", 11, true}}) {
    SCOPED_TRACE(c.name);
    StartRewardedStage(c.level);
    scenes_->currentSceneType = SceneType::GamePlay;
    Open(GPD::STATE_SUCCESS, 2500);
    TakeSounds();
    if (c.close) Button().OnClose();
    else Button().OnClick();
    EXPECT_EQ(TakeSounds().front(), "wb2_MainClick");
    EXPECT_EQ(popups_->currentPopupType, PT::None);
    Advance(0.6);
    EXPECT_EQ(scenes_->currentSceneType, SceneType::WorldMap);
    EXPECT_EQ(GPD::currentPlayLevel, c.level);
    EXPECT_TRUE(requests_.empty());
    EXPECT_FALSE(StageStarted());
  }
}

}  // namespace
