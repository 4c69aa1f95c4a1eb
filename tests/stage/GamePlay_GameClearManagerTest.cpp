#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "board/GamePlay_ShootManager.h"
#include "data/Preference_Manager.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "shell/Btn_Option.h"
#include "shell/popups/PopupManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GameMessages.h"
#include "engine/MessageBroker.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/InGame_PopupItem.h"
#include "stage/StageEndSteps.h"

using namespace board_test;
using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {

// A board that stays put while the counters are set by hand: one row of mixed colours, nothing matches.
constexpr const char* kBoard = "N1N2N3N4N1N2N3N4N1N2N3";

/// A play scene with the popup manager, the end objects and the shooter character; the end sequences'
/// steps are recorded. The first-star score of the test stages is 1000 (no star points given).
class EndDecision : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    StageEndSteps::Add();
    popups_ = &PopupManager::CreateInScene(*world_);
    darari_ = &world_->CreateObject("Darari_Set");
    darari_->transform().SetLocalPosition({1, 2, 0});
    GamePlay_GameClearManager::stepsForTests = &steps_;
  }
  void TearDown() override {
    GamePlay_GameClearManager::stepsForTests = nullptr;
    PlayFixture::TearDown();
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  /// Starts a Collect stage with a goal of 9 as `level` and lets its opening scroll end.
  void StartStage(int level = 900) {
    Stage s;
    s.map = kBoard;
    s.pot = "9";
    Build(s, level);
    Advance(2.6);
    ASSERT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    steps_.clear();
  }
  GamePlay_ScoreManager& Score() {
    return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  }
  /// The mode, goal counters, pops running, shots left and score the decisions read.
  void Set(int mode, int collect, int before, int floating, int destroy, int shots, int score) {
    GPD::GameMode = mode;
    Clear().Collect_Count = collect;
    Clear().BeforeCollect_Count = before;
    Clear().FloatingCollect_Count = floating;
    GPD::DestroyBubble_Count = destroy;
    Shoot().ballCount = shots;
    Shoot().Ball_Count_Kathy = 0;
    Score().Current_Score = score;
  }
  bool Did(const char* step) const { return std::find(steps_.begin(), steps_.end(), step) != steps_.end(); }
  /// Which end sequence ran: "clear", "zero", "fail" or "" for none.
  std::string Sequence() const {
    if (Did("Clear_RemainBubble")) return "clear";
    if (Did("Popup:FailedLowPoint")) return "zero";
    if (Did("Plus_bubble5")) return "fail";
    return "";
  }
  void SetGid(int gid) { Tarvello::LocalData::UserDataManager::Instance()->Data().GID = gid; }

  std::vector<std::string> steps_;
  PopupManager* popups_ = nullptr;
  engine::GameObject* darari_ = nullptr;
};

constexpr int C = GPD::GameMode_Collect, P = GPD::GameMode_Plug, E = GPD::GameMode_Endless, B = GPD::GameMode_Boss,
              H = GPD::GameMode_HoneyChip;
constexpr int R = GPD::STATE_READY, S = GPD::STATE_SUCCESS, F = GPD::STATE_FAILED;

// The early decision, then the end decision, over mode, counters, pops, shots and score against the
// first-star score 1000 (equality reaches it).
TEST_F(EndDecision, DecisionMatrix) {
  struct Case {
    const char* what;
    int mode, collect, before, floating, destroy, shots, score;
    int early;             // state after Before_ClearCheck
    const char* sequence;  // what Check_GameClear runs
    int final;             // state after it
  } cases[] = {
      {"goal done, score equal", C, 0, 0, 0, 0, 5, 1000, S, "clear", S},
      {"goal done, score above, no shots: goal before shots", C, 0, 0, 0, 0, 0, 1500, S, "clear", S},
      {"goal done, score one short", C, 0, 0, 0, 0, 5, 999, F, "zero", F},
      {"goal open, shots left", C, 2, 2, 0, 0, 5, 5000, R, "", R},
      {"goal open, no shots", C, 2, 2, 0, 0, 0, 5000, F, "fail", F},
      {"last item flying, no shots, score short: waits", C, 1, 0, 1, 0, 0, 999, F, "", F},
      {"pops running: the end waits", C, 0, 0, 0, 3, 5, 1000, S, "", S},
      {"plug goal done", P, 0, 0, 0, 0, 2, 1000, S, "clear", S},
      {"plug out of shots", P, 3, 3, 0, 0, 0, 1000, F, "fail", F},
      {"endless goal open with shots: no decision", E, 1, 0, 0, 0, 3, 1000, R, "", R},
      {"endless, drops falling: waits", E, 0, 1, 0, 2, 0, 1000, R, "", R},
      {"endless, misses counted back, no shots", E, 2, 0, 0, 0, 0, 1000, S, "fail", F},
      {"endless goal done", E, 0, 0, 0, 0, 0, 1000, S, "clear", S},
      {"honey chip goal done, score short", H, 0, 0, 0, 0, 4, 10, F, "zero", F},
      {"honey chip out of shots", H, 1, 1, 0, 0, 0, 1000, F, "fail", F},
      {"boss goal done", B, 0, 0, 0, 0, 1, 1000, S, "clear", S},
      {"boss goal done, score short", B, 0, 0, 0, 0, 1, 0, F, "zero", F},
      {"boss out of shots: decided later", B, 2, 2, 0, 0, 0, 1000, R, "", R},
      {"boss with shots", B, 2, 2, 0, 0, 3, 1000, R, "", R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartStage();
    Set(c.mode, c.collect, c.before, c.floating, c.destroy, c.shots, c.score);
    Clear().Before_ClearCheck();
    EXPECT_EQ(GPD::CURRENT_STATE, c.early);
    EXPECT_EQ(Clear().isBeforeClearCheck, c.early != R);
    Clear().Check_GameClear();
    EXPECT_EQ(Sequence(), c.sequence);
    EXPECT_EQ(GPD::CURRENT_STATE, c.final);
    EXPECT_EQ(Clear().isClearCheck, *c.sequence != '\0');
  }
}

// The latches: a second early decision and a second end decision change nothing; an early failure
// still ends cleared when the arrivals lift the score.
// An options menu left open when the stage ends is folded at once by the end decision, before the
// end sequence starts.
TEST_F(EndDecision, AnOpenOptionsMenuFoldsAtOnceAtTheEnd) {
  StartStage();
  Btn_Option& gear = *world_->Find("Btn_Option")->GetComponent<Btn_Option>();
  ASSERT_EQ(Clear().btn_Option_Port.get(), &gear);
  gear.OnClick();
  Advance(0.9);
  ASSERT_TRUE(gear.isBtnsOn);
  Set(C, 0, 0, 0, 0, 5, 1000);
  Clear().Before_ClearCheck();
  Clear().Check_GameClear();
  EXPECT_EQ(Sequence(), "clear");
  EXPECT_FALSE(gear.isBtnsOn);
  EXPECT_FALSE(gear.isBtnsPlaying);
  EXPECT_FALSE(gear.Black_BG.get()->activeSelf());
  const float y = gear.btn_Option_Power.get()->transform().localPosition().y;
  EXPECT_NEAR(y, gear.hidePointForBtn_Option_Power.get()->transform().localPosition().y, 1e-5);
}

TEST_F(EndDecision, LatchesAndALateRescue) {
  StartStage();
  Set(C, 1, 0, 1, 0, 0, 600);  // the last bee released, the score short
  Clear().Before_ClearCheck();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_FAILED);
  Score().Current_Score = 5000;
  Clear().Before_ClearCheck();  // latched: not judged again
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_FAILED);
  Clear().Check_GameClear();  // still flying
  EXPECT_EQ(Sequence(), "");
  Clear().FloatingCollect_Count = 0;  // the bee arrives
  Clear().Collect_Count = 0;
  Score().Current_Score = 1100;
  Clear().Check_GameClear();
  EXPECT_EQ(Sequence(), "clear");
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SUCCESS);
  steps_.clear();
  Clear().Check_GameClear();
  EXPECT_TRUE(steps_.empty());
  // The next stage start clears the latches.
  StartStage();
  EXPECT_FALSE(Clear().isBeforeClearCheck || Clear().isClearCheck || Clear().isOpenPopup);
}

// A boss stage out of shots decides 2.5 s later: a honeycomb that lands meanwhile still counts.
TEST_F(EndDecision, BossDecidesTwoAndAHalfSecondsAfterItsLastShot) {
  for (bool rescued : {false, true}) {
    SCOPED_TRACE(rescued ? "honeycombs land meanwhile" : "nothing lands");
    StartStage();
    Set(B, 2, 2, 0, 0, 0, 1000);
    Clear().Before_ClearCheck();
    Advance(1.0);
    Clear().Before_ClearCheck();  // a later event starts a second check; the first one decides
    if (rescued) Clear().Collect_Count = Clear().BeforeCollect_Count = 0;
    Advance(1.4);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    Advance(0.2);
    EXPECT_EQ(GPD::CURRENT_STATE, rescued ? GPD::STATE_SUCCESS : GPD::STATE_FAILED);
    EXPECT_EQ(Sequence(), rescued ? "clear" : "fail");
    auto decisions = [this] {
      return std::count_if(steps_.begin(), steps_.end(),
                           [](const std::string& s) { return s == "STATE_SUCCESS" || s == "STATE_FAILED"; });
    };
    const auto before = decisions();
    Advance(1.2);  // the second check finds the stage decided (the clear's own popup steps may follow)
    EXPECT_EQ(decisions(), before);
  }
}

// Each sequence's steps in order, on a Collect and on a Boss stage.
TEST_F(EndDecision, SequenceSteps) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    int mode, collect, shots, score;
    V steps;
  } cases[] = {
      {"clear", C, 0, 4, 1000,
       V{"MusicStop", "Darari:Finale", "Clear_RemainBubble", "STATE_SUCCESS", "LastFirecracker:4", "ReSetInGame"}},
      {"boss clear", B, 0, 0, 1000,
       V{"MusicStop", "Darari:Finale", "Queen:Success", "Clear_RemainBubble", "STATE_SUCCESS", "LastFirecracker:0",
         "ReSetInGame"}},
      {"zero stars", C, 0, 3, 0, V{"Popup:FailedLowPoint", "Darari:Fail", "STATE_FAILED", "DarariZ:-300"}},
      {"boss zero stars: no queen", B, 0, 3, 0, V{"Popup:FailedLowPoint", "Darari:Fail", "STATE_FAILED", "DarariZ:-300"}},
      {"failure", C, 2, 0, 1000, V{"Darari:Fail", "STATE_FAILED", "Plus_bubble5", "DarariZ:-300"}},
      {"boss failure", B, 2, 0, 1000, V{"Darari:Fail", "Queen:Fail", "STATE_FAILED", "Plus_bubble5", "DarariZ:-300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartStage();
    Set(c.mode, c.collect, c.collect, 0, 0, c.shots, c.score);
    Clear().isBeforeClearCheck = true;  // decided
    Clear().Check_GameClear();
    EXPECT_EQ(steps_, c.steps);
  }
}

// The fail count moves only when the level played is the highest cleared one (GID), not below it and
// not the newest open level GID + 1.
TEST_F(EndDecision, FailCountOnlyOnLevelGid) {
  struct Case {
    int level;
    const char* outcome;
    int count;
  } cases[] = {
      {49, "clear", 3}, {49, "zero", 3}, {49, "fail", 3},  //
      {50, "clear", 0}, {50, "zero", 4}, {50, "fail", 4},  //
      {51, "clear", 3}, {51, "zero", 3}, {51, "fail", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.outcome);
    SetGid(50);
    StartStage(c.level);
    Preference_Manager::SetFailCount(3);
    const std::string o = c.outcome;
    Set(C, o == "fail" ? 1 : 0, o == "fail" ? 1 : 0, 0, 0, 0, o == "zero" ? 0 : 1000);
    Clear().Before_ClearCheck();
    Clear().Check_GameClear();
    ASSERT_EQ(Sequence(), o);
    EXPECT_EQ(Preference_Manager::GetFailCount(), c.count);
  }
}

// The clear popup opens 3 s after Open_SuccessPopup: rate-me on a multiple of 10 until the player rated.
TEST_F(EndDecision, SuccessPopupThreeSecondsLaterRateMeEveryTenthLevel) {
  struct Case {
    int level;
    bool rated;
    PT popup;
  } cases[] = {{30, false, PT::RateMe}, {30, true, PT::Completed}, {31, false, PT::Completed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Tarvello::LocalData::UserDataManager::Instance()->Data().RateMe = c.rated;
    StartStage(c.level);
    Set(C, 0, 0, 0, 0, 0, 1000);
    Clear().Before_ClearCheck();
    Clear().Check_GameClear();
    Clear().Open_SuccessPopup();
    Clear().Open_SuccessPopup();  // a second request is absorbed
    Advance(2.9);
    EXPECT_EQ(popups_->currentPopupType, PT::None);
    Advance(0.2);
    EXPECT_EQ(popups_->currentPopupType, c.popup);
    EXPECT_TRUE(popups_->PopupOf(c.popup)->activeSelf());
    EXPECT_EQ(std::count(steps_.begin(), steps_.end(), std::string(c.level == 30 && !c.rated ? "Popup:RateMe" : "Popup:Completed")), 1);
  }
}

// Zero stars opens the low-score popup at once and moves the character back.
TEST_F(EndDecision, ZeroStarsOpensTheLowScorePopup) {
  StartStage();
  Set(C, 0, 0, 0, 0, 2, 10);
  Clear().Before_ClearCheck();
  Clear().Check_GameClear();
  EXPECT_EQ(popups_->currentPopupType, PT::FailedLowPoint);
  EXPECT_EQ(darari_->transform().localPosition(), (engine::Vec3{1, 2, -300}));
}

// A failure offers five more bubbles; declining with the page's close button opens the failed popup
// 0.5 s later, once, and puts the character back.
TEST_F(EndDecision, DecliningTheOfferOpensTheFailedPopupHalfASecondLater) {
  StartStage();
  Set(C, 2, 2, 0, 0, 0, 1000);
  Clear().Before_ClearCheck();
  Clear().Check_GameClear();
  InGame_PopupItem* item = InGame_PopupItem::FindInstance();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::PLUS_5);
  EXPECT_TRUE(item->item_5Bubbles.get()->activeSelf());
  EXPECT_TRUE(item->is5BubblesOn);
  EXPECT_EQ(darari_->transform().localPosition().z, -300);

  TakeSounds();
  engine::Transform* button = item->item_5Bubbles.get()->transform().Find("Btn_Close");
  ASSERT_NE(button, nullptr);
  button->gameObject().GetComponent<InGame_PopupClose>()->ClosePopup();
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
  EXPECT_FALSE(item->item_5Bubbles.get()->activeSelf());
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wb2_GameFailPopupClose"), sounds.end());
  EXPECT_EQ(darari_->transform().localPosition(), (engine::Vec3{1, 2, 0}));
  Clear().After_5Plus_Close();  // the back key after the button: no second popup
  Advance(0.4);
  EXPECT_EQ(popups_->currentPopupType, PT::None);
  Advance(0.2);
  EXPECT_EQ(popups_->currentPopupType, PT::Failed);
  EXPECT_EQ(std::count(steps_.begin(), steps_.end(), std::string("Popup:Failed")), 1);
}

// The debug messages: the debug clear jumps to the clear with the score at the first star; the debug
// end leaves one shot. Both are heard through the process-wide broker while the component lives.
TEST_F(EndDecision, DebugClearAndEnd) {
  StartStage();
  Set(C, 5, 5, 0, 0, 7, 0);
  Shoot().Ball_Count_Kathy = 2;
  engine::MessageBroker& broker = engine::MessageBroker::Default();
  ASSERT_EQ(broker.receiverCount<GameMessages::GameForceEnd>(), 1u);
  broker.Publish(GameMessages::GameForceEnd{});
  EXPECT_EQ(Shoot().ballCount, 1);
  EXPECT_EQ(Shoot().Ball_Count_Kathy, 2);
  broker.Publish(GameMessages::GameForceClear{});
  EXPECT_EQ(Score().Current_Score, 1000);
  EXPECT_EQ(Sequence(), "clear");
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SUCCESS);
  // The clear's reset returned the queue bubbles.
  EXPECT_EQ(Shoot().mReadyBubble.get(), nullptr);
  EXPECT_EQ(Shoot().mChangeBubble.get(), nullptr);
  // The subscriptions end with the component.
  world_->Destroy(Clear().gameObject());
  world_->Step(1.0 / 60);
  EXPECT_EQ(broker.receiverCount<GameMessages::GameForceClear>(), 0u);
  EXPECT_EQ(broker.receiverCount<GameMessages::GameForceEnd>(), 0u);
}

/// The goal strings per mode, malformed ones too.
class GoalStrings : public EndDecision {};

TEST_F(GoalStrings, PerMode) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    int mode;
    const char* pot;
    int goal;
    V holes;
    std::vector<bool> normal;  // pots 1 to 5
    bool logged;
  } cases[] = {
      {"collect, one number", C, "3", 3, {}, {1, 1, 1, 1, 1}, false},
      {"collect, second number", C, "5,12", 12, {}, {1, 1, 1, 1, 1}, false},
      {"collect, second of three", C, "5,12,7", 12, {}, {1, 1, 1, 1, 1}, false},
      {"collect, not a number", C, "5,x", 0, {}, {1, 1, 1, 1, 1}, true},
      {"collect, an empty second field", C, "5,", 0, {}, {1, 1, 1, 1, 1}, true},
      {"plug", P, "a1:b2,15", 15, V{"1", "2"}, {1, 1, 1, 1, 1}, false},
      {"plug, no goal number", P, "a1:b2", 0, V{"1", "2"}, {1, 1, 1, 1, 1}, false},
      {"plug, the last number wins", P, "a1,4:b2,6", 6, V{"1", "2"}, {1, 1, 1, 1, 1}, false},
      {"plug, a one-character entry", P, "a:b2,7", 7, V{"", "2"}, {1, 1, 1, 1, 1}, true},
      {"endless", E, "x2:x4,20", 20, V{"2", "4"}, {1, 0, 1, 0, 1}, false},
      {"endless, a pot outside 1 to 5", E, "x7:x1,3", 3, V{"7", "1"}, {0, 1, 1, 1, 1}, false},
      {"endless, bad goal number", E, "x3,zz", 0, V{"3"}, {1, 1, 0, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    s.map = kBoard;
    s.controller = c.mode;
    s.pot = c.pot;
    engine::LogCapture log;
    Build(s);
    GamePlay_GameClearManager& g = Clear();
    EXPECT_EQ(g.Collect_Count, c.goal);
    EXPECT_EQ(g.BeforeCollect_Count, c.goal);
    EXPECT_EQ(g.ClearCondition_total, c.goal);
    if (c.mode != C) {
      EXPECT_EQ(g.Collect_Hole, c.holes);
    }
    EXPECT_EQ((std::vector<bool>{g.Pot_1_normal, g.Pot_2_normal, g.Pot_3_normal, g.Pot_4_normal, g.Pot_5_normal}),
              c.normal);
    bool warned = false;
    for (const auto& l : log.lines()) warned |= l.level != engine::Log::Level::Info;
    EXPECT_EQ(warned, c.logged);
  }
}

// The boss attack settings: a short string reads 0 for what is missing, logged; the second stage-start
// set-up keeps the honeycomb count the builder set.
TEST_F(GoalStrings, BossAttackSettings) {
  struct Case {
    const char* pot;
    int kind, count;
    bool logged;
  } cases[] = {{"3,2", 3, 2, false}, {"4", 4, 0, true}, {"x,2", 0, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pot);
    Stage s;
    s.map = kBoard;
    s.controller = B;
    s.pot = c.pot;
    Build(s);
    engine::LogCapture log;
    GamePlay_GameClearManager& g = Clear();
    g.Collect_Count = g.BeforeCollect_Count = 3;  // as the builder leaves them after three honeycombs
    g.SetBossGameMode();
    g.Force_Start();
    EXPECT_EQ(g.BossAttack_Mode, c.kind);
    EXPECT_EQ(g.BossAttack_Count, c.count);
    EXPECT_EQ(g.Collect_Count, 3);
    EXPECT_EQ(g.BeforeCollect_Count, 3);
    EXPECT_EQ(g.ClearCondition_total, 3);
    EXPECT_EQ(log.CountErrors() + (log.Contains("read as 0") ? 1 : 0) > 0, c.logged);
  }
}

// The goal texts: "/" and the total, the achieved count, which the end decision leaves alone once it
// exceeds the total.
TEST_F(GoalStrings, GoalTexts) {
  StartStage();
  GamePlay_GameClearManager& g = Clear();
  engine::TextRenderer& total = world_->CreateObject("Total").AddComponent<engine::TextRenderer>();
  engine::TextRenderer& current = world_->CreateObject("Current").AddComponent<engine::TextRenderer>();
  g.ClearCondition_total_txt_Port = &total;
  g.ClearCondition_current_txt_Port = &current;
  StartStage();  // again, with the texts: goal 9
  EXPECT_EQ(total.text(), "/9");
  EXPECT_EQ(current.text(), "0");
  struct Case {
    int total, collect;
    const char* shown;
  } cases[] = {{10, 4, "6"}, {10, 0, "10"}, {10, -2, "12"}};
  for (const Case& c : cases) {
    g.ClearCondition_total = c.total;
    g.Collect_Count = c.collect;
    g.SetClearCount();
    EXPECT_EQ(current.text(), c.shown);
  }
  current.SetText("10");
  Set(C, -2, 0, 0, 0, 3, 1000);
  g.isBeforeClearCheck = true;
  g.Check_GameClear();
  EXPECT_EQ(g.ClearCondition_current, 12);
  EXPECT_EQ(current.text(), "10");
}

// The pots: ordinary ones are drawn plain without an arrow, target pots purple with their arrow.
TEST_F(GoalStrings, TargetPotsArePurpleWithArrows) {
  Stage s;
  s.map = kBoard;
  s.controller = E;
  s.pot = "x2:x4,20";
  Build(s);
  GamePlay_GameClearManager& g = Clear();
  engine::ObjectRef* pots[] = {&g.Pot_1, &g.Pot_2, &g.Pot_3, &g.Pot_4, &g.Pot_5};
  engine::ObjectRef* arrows[] = {&g.Pot_Arrow_1, &g.Pot_Arrow_2, &g.Pot_Arrow_3, &g.Pot_Arrow_4, &g.Pot_Arrow_5};
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& pot = world_->CreateObject("Pot");
    pot.AddComponent<engine::SpriteRenderer>("wb2m_ingame_pot");
    *pots[i] = engine::ObjectRef(&pot);
    *arrows[i] = engine::ObjectRef(&world_->CreateObject("Arrow"));
  }
  g.SetPotColor();
  for (int i = 0; i < 5; ++i) {
    const bool target = i == 1 || i == 3;
    EXPECT_EQ(pots[i]->get()->GetComponent<engine::SpriteRenderer>()->spriteName(),
              target ? "wb2m_ingame_pot_purple" : "wb2m_ingame_pot");
    EXPECT_EQ(arrows[i]->get()->activeSelf(), target);
  }
}

}  // namespace
