// The boss queen: taken from the pool beside the shooter at a Boss stage's start, her gauge and attack
// icon, one animation at a time, the attack's return to default, the end of the stage, and her return to
// the pool at the next start.
#include <gtest/gtest.h>

#include <string>

#include "board/GamePlay_ShootManager.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/ObstacleTestSupport.h"
#include "obstacles/QueenAnimation_Manager.h"
#include "stage/GamePlay_GameClearManager.h"

namespace {

using QT = Queen::Queen_AnimType;
using board_test::TakeSounds;
using GPD = GamePlayDatas;

class Queens : public board_test::PlayFixture {
 protected:
  QueenAnimation_Manager* StartBoss(const std::string& pot = "3,2", int level = 900) {
    board_test::Stage s;
    s.map = "N1,N1,N1/R1:F1";
    s.controller = GPD::GameMode_Boss;
    s.pot = pot;
    Build(s, level);
    return Shoot().queenAnimation_Manager.get();
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  static bool On(engine::ObjectRef& r) { return r.get() && r.get()->activeSelf(); }
  static std::string Shown(QueenAnimation_Manager& q) {
    std::string out;
    if (On(q.Anim_Default)) out += "Default ";
    if (On(q.Anim_Success)) out += "Success ";
    if (On(q.Anim_Fail)) out += "Fail ";
    if (On(q.Anim_Attack)) out += "Attack ";
    return out;
  }
};

TEST_F(Queens, ABossStageStartsWithTheQueenBesideTheShooter) {
  QueenAnimation_Manager* q = StartBoss();
  ASSERT_NE(q, nullptr);
  engine::GameObject* shooter = world_->Find("Darari_Set");
  ASSERT_NE(shooter, nullptr);
  EXPECT_EQ(q->transform().parent(), shooter->transform().parent());
  EXPECT_EQ(q->transform().localPosition(), (engine::Vec3{-1.55f, -1.67f, -1.8f}));
  EXPECT_EQ(Shown(*q), "Default ");
  EXPECT_EQ(q->CurrentQueenAnimType, QT::Default);
  EXPECT_EQ(q->GaugeCount, 0);
  EXPECT_FALSE(On(q->Gauge_1));
  EXPECT_EQ(q->AttackMode, 3);
  EXPECT_EQ(q->Attack_Mode_Img->spriteName(), "Bubble_character_03_Ant");

  // Other modes have no queen; the next stage start returns her to the pool.
  board_test::Stage plain;
  plain.map = "N1,N2";
  Build(plain, 901);
  EXPECT_EQ(Shoot().queenAnimation_Manager.get(), nullptr);
  EXPECT_FALSE(Pool().IsSpawned(q->gameObject()));
}

TEST_F(Queens, TheAttackIconFollowsTheMode) {
  struct Case {
    const char* pot;
    bool shown;
    const char* sprite;  // nullptr: whatever the icon had
  } cases[] = {
      {"0,2", false, nullptr},
      {"1,2", true, "Bubble_character_01_Fly"},
      {"17,2", true, "Bubble_character_17_Stickbug"},
      {"18,2", true, "Bubble_character_18_Dragonfly"},
      {"19,2", true, "Bubble_character_18_Dragonfly"},
      {"25,2", true, nullptr},
  };
  int level = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pot);
    QueenAnimation_Manager* q = StartBoss(c.pot, level++);
    ASSERT_NE(q, nullptr);
    q->Attack_Mode_Img->SetSprite("Before");
    q->SetAttackMode();
    EXPECT_EQ(q->Attack_Mode_Img->enabled(), c.shown);
    EXPECT_EQ(q->Attack_Mode_Img->spriteName(), c.sprite ? c.sprite : "Before");
  }
}

TEST_F(Queens, TheGaugeLightsUpToTheCountAndHighlightsIt) {
  QueenAnimation_Manager* q = StartBoss();
  ASSERT_NE(q, nullptr);
  engine::ObjectRef* lamps[] = {&q->Gauge_1, &q->Gauge_2, &q->Gauge_3, &q->Gauge_4, &q->Gauge_5};
  engine::ObjectRef* lights[] = {&q->Aurora_1, &q->Aurora_2, &q->Aurora_3, &q->Aurora_4, &q->Aurora_5};
  for (int count : {3, 0, 1, 5}) {
    SCOPED_TRACE(count);
    q->SetGauge(count);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(On(*lamps[i - 1]), i <= count) << "lamp " << i;
      EXPECT_EQ(On(*lights[i - 1]), i == count) << "highlight " << i;
    }
  }
  // A count past the lamps is kept and changes nothing shown.
  q->SetGauge(6);
  EXPECT_EQ(q->GaugeCount, 6);
  EXPECT_TRUE(On(q->Gauge_5));
  EXPECT_TRUE(On(q->Aurora_5));
}

TEST_F(Queens, AnAttackShowsForASecondThenTheDefault) {
  QueenAnimation_Manager* q = StartBoss();
  ASSERT_NE(q, nullptr);
  TakeSounds();
  GPD::CURRENT_STATE = GPD::STATE_BOSSATTACK;
  q->SetAnimation(QT::Attack);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_Queen_Swing"});
  EXPECT_EQ(Shown(*q), "Attack ");
  Advance(0.9);
  EXPECT_EQ(Shown(*q), "Attack ");
  Advance(0.2);
  EXPECT_EQ(Shown(*q), "Default ");
  EXPECT_EQ(q->CurrentQueenAnimType, QT::Default);

  // Hidden by another animation within its first frame: the default at once, no second's wait.
  q->SetAnimation(QT::Attack);
  q->SetAnimation(QT::Fail);
  Advance(1.0 / 30);
  EXPECT_EQ(Shown(*q), "Default ");

  // A fail shown during the second after an attack, at the stage's end, stays when that second ends.
  q->SetAnimation(QT::Attack);
  Advance(0.5);
  GPD::CURRENT_STATE = GPD::STATE_FAILED;
  q->SetAnimation(QT::Fail);
  Advance(0.6);
  EXPECT_EQ(Shown(*q), "Fail ");
  EXPECT_EQ(q->CurrentQueenAnimType, QT::Fail);
}

TEST_F(Queens, TheStageEndShowsSuccessOrFail) {
  struct Case {
    bool cleared;
    const char* shown;
  } cases[] = {{true, "Success "}, {false, "Fail "}};
  int level = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    QueenAnimation_Manager* q = StartBoss("3,2", level++);
    ASSERT_NE(q, nullptr);
    GamePlay_GameClearManager& clear = Clear();
    if (c.cleared) {
      clear.ForceClear();
    } else {
      clear.BeforeCollect_Count = clear.Collect_Count = 1;
      Shoot().ballCount = 0;
      Shoot().Ball_Count_Kathy = 0;
      GPD::CURRENT_STATE = GPD::STATE_FAILED;
      clear.isBeforeClearCheck = true;
      clear.Check_GameClear();
    }
    EXPECT_EQ(Shown(*q), c.shown);
  }
}

}  // namespace
