// The insects that hamper the shooter: the cicada narrowing the cannon's aim, the flybug on the swap
// control, the dung beetle covering the shooter bubbles, and their turn counts from the spawner on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ObstacleTestSupport.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "obstacles/Obstacle_Cicada.h"
#include "obstacles/Obstacle_DungBeetle.h"
#include "obstacles/Obstacle_Flybug.h"

using namespace obstacle_test;

namespace shooter_insects_suite {

using OT = Define_GamePlay::ObstacleType;
using GPD = GamePlayDatas;

constexpr double kFrame = 1.0 / 60;

class ShooterInsects : public RealOverlays {
 protected:
  /// A stage with the shot queue started and the game ready.
  void Start() {
    board_test::Stage s;
    s.map = "N1,N2,N3,N4/N2,N3,N4,N1";
    Build(s);
    world_->Advance(2.5);
    GPD::CURRENT_STATE = GPD::STATE_READY;
    Shoot().Force_Start();
    TakeSounds();
  }
  GamePlay_DestroyBubble& D() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  GamePlay_Canon_Top& Canon() { return *world_->Find("Canon_Top")->GetComponent<GamePlay_Canon_Top>(); }
  /// Pops a marker of `marker` as the spawner does.
  void Pop(OT marker) { D().CheckObstacleBubble(marker, *At(0, 0)); }
  template <class T>
  T& Insect(const engine::ObjectRef& ref) {
    return *ref.get()->GetComponent<T>();
  }
  void Advance(double s) { world_->Advance(s, kFrame); }
  static bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
  }
};

// ---- the cicada ----

// Each side narrows the cannon its own way and mirrors the picture; every way out gives 60 and 300
// back at once and returns the cicada with its count at 4 after its leave.
TEST_F(ShooterInsects, TheCicadaBlocksItsSideAndEveryLeaveFreesTheCannon) {
  enum Path { Count, Swatter, Reset };
  struct Case {
    const char* name;
    Path path;
    float leave;  // from the moment the limits come free
    const char* sound;
    engine::ObjectRef Obstacle_Cicada::*state;
  } cases[] = {
      {"count", Count, 1.0f, "wb2_cicada_end", &Obstacle_Cicada::Out_Anim},
      {"swatter", Swatter, 0.5f, "wb2_cicada_end", &Obstacle_Cicada::DisAppear_Anim},
      {"reset", Reset, 0.0f, nullptr, nullptr},
  };
  Start();
  for (const Case& c : cases) {
    for (int side : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + " side " + std::to_string(side));
      // Cicadas until one blocks the wanted side.
      Obstacle_Cicada* cicada = nullptr;
      for (int tries = 0; tries < 64 && !cicada; ++tries) {
        Canon().transform().SetLocalEulerAngles({0, 0, 30});
        Pop(OT::O9);
        auto& got = Insect<Obstacle_Cicada>(D().Obstacle_CicadaObj);
        if (got.Side == side) cicada = &got;
        else got.DestroyImmidiate();
      }
      ASSERT_NE(cicada, nullptr);
      EXPECT_FLOAT_EQ(cicada->transform().localScale().x, side == 1 ? 1.0f : -1.0f);
      EXPECT_NEAR(Canon().AimAngle(), 0.0f, 1e-3) << "turned straight up";
      EXPECT_FLOAT_EQ(Canon().L_Aim, side == 1 ? 1.0f : 60.0f);
      EXPECT_FLOAT_EQ(Canon().R_Aim, side == 1 ? 300.0f : 359.0f);
      EXPECT_TRUE(Shown(cicada->Appear_Anim));
      Advance(1.9);
      EXPECT_TRUE(Shown(cicada->Appear_Anim));
      Advance(0.2);
      EXPECT_TRUE(Shown(cicada->Stay_Anim));
      EXPECT_FALSE(Shown(cicada->Appear_Anim));

      // A repeat marker keeps the side and the limits.
      cicada->Cicada_HP = 1;
      Pop(OT::O9);
      EXPECT_EQ(&Insect<Obstacle_Cicada>(D().Obstacle_CicadaObj), cicada);
      EXPECT_EQ(cicada->Cicada_HP, 4);
      EXPECT_EQ(cicada->Side, side);
      EXPECT_FLOAT_EQ(Canon().L_Aim, side == 1 ? 1.0f : 60.0f);

      TakeSounds();
      switch (c.path) {
        case Count:
          cicada->Cicada_HP = 0;
          D().Check_Cicada_Obstacle();
          break;
        case Swatter:
          cicada->gameObject().SendMessage("Kill_Start");
          Advance(0.05);
          EXPECT_FLOAT_EQ(Canon().L_Aim, side == 1 ? 1.0f : 60.0f) << "held until the message's delay";
          Advance(0.07);
          break;
        case Reset: D().Clean_Obstacle(); break;
      }
      EXPECT_FLOAT_EQ(Canon().L_Aim, 60.0f);
      EXPECT_FLOAT_EQ(Canon().R_Aim, 300.0f);
      EXPECT_FALSE(D().isCicada);
      EXPECT_EQ(cicada->Cicada_HP, 4);
      if (c.sound) {
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{c.sound}));
      }
      if (c.state) {
        EXPECT_TRUE(Shown(cicada->*c.state));
        EXPECT_FALSE(Shown(cicada->Stay_Anim));
        Advance(c.leave - 0.05);
        EXPECT_TRUE(cicada->IsSpawned()) << "leaving";
      }
      Advance(0.1);
      EXPECT_FALSE(cicada->IsSpawned());
      for (auto s : {&Obstacle_Cicada::Appear_Anim, &Obstacle_Cicada::Stay_Anim, &Obstacle_Cicada::Out_Anim,
                     &Obstacle_Cicada::DisAppear_Anim})
        EXPECT_FALSE((cicada->*s).get()->activeSelf());
    }
  }
}

// ---- the flybug ----

// The flybug sits on the swap control; a swap pressed meanwhile changes nothing and leaves the game
// ready; once it has gone the swap works again.
TEST_F(ShooterInsects, TheFlybugSitsOnTheSwapControlAndRefusesTheSwap) {
  Start();
  engine::GameObject* control = world_->Find("Translate_Bubble");
  ASSERT_NE(control, nullptr);
  const engine::Vec3 at = control->transform().position();
  Pop(OT::O6);
  auto& flybug = Insect<Obstacle_Flybug>(D().Obstacle_FlybugObj);
  EXPECT_TRUE(Near(flybug.transform().position(), {at.x + 0.2f, at.y + 0.2f, at.z - 0.1f}));
  EXPECT_TRUE(Shown(flybug.Appear_Anim));
  Advance(0.55);
  EXPECT_TRUE(Shown(flybug.Stay_Anim));
  EXPECT_FALSE(Shown(flybug.Appear_Anim));

  Bubble* ready = Shoot().mReadyBubble.get();
  Bubble* next = Shoot().mChangeBubble.get();
  Shoot().Changing_Bubble_Down();
  Shoot().Changing_Bubble_Up();
  Advance(0.3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_EQ(Shoot().mReadyBubble.get(), ready);
  EXPECT_EQ(Shoot().mChangeBubble.get(), next);

  TakeSounds();
  flybug.gameObject().SendMessage("Kill_Start");
  Advance(0.12);
  EXPECT_FALSE(D().isFlybug) << "the swap is free at once";
  EXPECT_TRUE(Shown(flybug.DisAppear_Anim));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_flybug_disappear"}));
  Advance(0.55);
  EXPECT_FALSE(flybug.IsSpawned());
  Shoot().Changing_Bubble_Down();
  Shoot().Changing_Bubble_Up();
  Advance(0.3);
  EXPECT_EQ(Shoot().mReadyBubble.get(), next);
}

// ---- the dung beetle ----

class DungBeetle : public ShooterInsects {
 protected:
  Bubble* Ready() { return Shoot().mReadyBubble.get(); }
  Bubble* Next() { return Shoot().mChangeBubble.get(); }
  Obstacle_DungBeetle& Arrived() {
    Pop(OT::O15);
    Advance(3.1);
    return Insect<Obstacle_DungBeetle>(D().Obstacle_DungBeetleObj);
  }
};

// The arrival: the shot queue is held for 3 s; after 2 s the dung covers both shooter bubbles and the
// count runs; after 3 s the beetle sits and the game is ready, unless the stage ended meanwhile.
TEST_F(DungBeetle, TheArrivalHoldsTheQueueThenCoversTheShooterBubbles) {
  struct Case {
    int stateDuring, stateAfter;
  } cases[] = {{GPD::STATE_SHOOT, GPD::STATE_READY},
               {GPD::STATE_SUCCESS, GPD::STATE_SUCCESS},
               {GPD::STATE_FAILED, GPD::STATE_FAILED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stateDuring);
    Start();
    const std::string readyLook = Ready()->ImageSprite(), nextLook = Next()->ImageSprite();
    Pop(OT::O15);
    auto& dung = Insect<Obstacle_DungBeetle>(D().Obstacle_DungBeetleObj);
    GPD::CURRENT_STATE = c.stateDuring;
    EXPECT_TRUE(Shoot().isDungBeetle_Start);
    EXPECT_TRUE(D().isDungBeetle_Animationing);
    EXPECT_FALSE(D().isDungBeetle);
    EXPECT_TRUE(Shown(dung.Appear_Anim));
    Advance(1.45);
    EXPECT_TRUE(Shown(dung.Appear_Anim));
    Advance(0.1);
    EXPECT_TRUE(Shown(dung.Start_Anim));
    EXPECT_FALSE(Shown(dung.Appear_Anim));
    EXPECT_EQ(Ready()->ImageSprite(), readyLook);
    TakeSounds();
    Advance(0.5);  // 2.05 s
    EXPECT_TRUE(Shown(dung.ReadyBubble_Anim));
    EXPECT_TRUE(Shown(dung.ChangeBubble_Anim));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_DungBeetle_Make"}));
    EXPECT_EQ(Ready()->ImageSprite(), "Bubble_Dung");
    EXPECT_EQ(Next()->ImageSprite(), "Bubble_Dung");
    EXPECT_TRUE(D().isDungBeetle);
    EXPECT_FALSE(D().isDungBeetle_Animationing);
    EXPECT_TRUE(Shoot().isDungBeetle_Start);
    EXPECT_EQ(GPD::CURRENT_STATE, c.stateDuring);
    Advance(1.0);  // 3.05 s
    EXPECT_TRUE(Shown(dung.Idle_Anim));
    EXPECT_FALSE(Shown(dung.ReadyBubble_Anim));
    EXPECT_FALSE(Shoot().isDungBeetle_Start);
    EXPECT_EQ(GPD::CURRENT_STATE, c.stateAfter);
    EXPECT_EQ(Ready()->ImageSprite(), "Bubble_Dung");
    EXPECT_EQ(Next()->ImageSprite(), "Bubble_Dung");
    EXPECT_NE(nextLook, "Bubble_Dung");
    dung.DestroyImmidiate();
  }
}

// A landing shot splashes dung at its place, a little in front, for half a second.
TEST_F(DungBeetle, TheSplashShowsWhereTheShotLands) {
  Start();
  auto& dung = Arrived();
  Ready()->transform().SetPosition({1.25f, 2.5f, -3});
  dung.DungBeetle_DungOut();
  ASSERT_TRUE(Shown(dung.Dung_Out));
  EXPECT_TRUE(Near(dung.Dung_Out.get()->transform().position(), {1.25f, 2.5f, -3.5f}));
  Advance(0.45);
  EXPECT_TRUE(Shown(dung.Dung_Out));
  Advance(0.1);
  EXPECT_FALSE(Shown(dung.Dung_Out));
}

// The end of the count and the swatter give both shooter bubbles their pictures back when the leave
// starts; the stage reset gives the ready bubble its picture back and returns the beetle at once.
TEST_F(DungBeetle, TheLeaveGivesTheShooterBubblesTheirPicturesBack) {
  enum Path { Count, Swatter, Reset };
  struct Case {
    const char* name;
    Path path;
    engine::ObjectRef Obstacle_DungBeetle::*state;
    const char* sound;
    float leave;
    bool nextRestored;
  } cases[] = {
      {"count", Count, &Obstacle_DungBeetle::Out_Anim, "wb2_DungBeetle_Die", 1.5f, true},
      {"swatter", Swatter, &Obstacle_DungBeetle::DisAppear_Anim, "wb2_DungBeetle_Disappear", 0.5f, true},
      {"reset", Reset, nullptr, nullptr, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const std::string readyLook = Ready()->ImageSprite(), nextLook = Next()->ImageSprite();
    auto& dung = Arrived();
    ASSERT_EQ(Ready()->ImageSprite(), "Bubble_Dung");
    Ready()->transform().SetLocalPosition({0.3f, 0.1f, 0});
    TakeSounds();
    switch (c.path) {
      case Count:
        dung.DungBeetle_HP = 0;
        D().Check_DungBeetle_Obstacle();
        break;
      case Swatter:
        dung.gameObject().SendMessage("Kill_Start");
        Advance(0.12);
        break;
      case Reset: D().Clean_Obstacle(); break;
    }
    EXPECT_FALSE(D().isDungBeetle);
    EXPECT_EQ(dung.DungBeetle_HP, 4);
    EXPECT_EQ(Ready()->ImageSprite(), readyLook);
    EXPECT_TRUE(Near(Ready()->transform().localPosition(), {0, 0, -2}));
    if (c.nextRestored) {
      EXPECT_EQ(Next()->ImageSprite(), nextLook);
    }
    if (c.state) {
      EXPECT_TRUE(Shown(dung.*c.state));
      EXPECT_FALSE(Shown(dung.Idle_Anim));
      EXPECT_EQ(TakeSounds(), (std::vector<std::string>{c.sound}));
      Advance(c.leave - 0.05);
      EXPECT_TRUE(dung.IsSpawned()) << "leaving";
    }
    Advance(0.1);
    EXPECT_FALSE(dung.IsSpawned());
  }
}

// The swatter or the stage reset during the arrival stops it: neither flag holds the shot queue or the
// next marker back, and the dung never comes.
TEST_F(DungBeetle, EndingTheArrivalClearsBothArrivalFlags) {
  for (bool swatter : {true, false}) {
    SCOPED_TRACE(swatter ? "swatter" : "reset");
    Start();
    const std::string readyLook = Ready()->ImageSprite();
    Pop(OT::O15);
    auto& dung = Insect<Obstacle_DungBeetle>(D().Obstacle_DungBeetleObj);
    Advance(1.0);
    GPD::CURRENT_STATE = GPD::STATE_SHOOT;
    if (swatter) {
      dung.gameObject().SendMessage("Kill_Start");
      Advance(0.12);
    } else {
      D().Clean_Obstacle();
    }
    EXPECT_FALSE(Shoot().isDungBeetle_Start);
    EXPECT_FALSE(D().isDungBeetle_Animationing);
    Advance(3.0);
    EXPECT_FALSE(dung.IsSpawned());
    EXPECT_FALSE(D().isDungBeetle);
    EXPECT_EQ(Ready()->ImageSprite(), readyLook);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SHOOT) << "the stopped arrival sets no state";
    // A later marker brings a dung beetle again.
    Pop(OT::O15);
    EXPECT_TRUE(D().isDungBeetle_Animationing);
    EXPECT_EQ(Pool().SpawnedCount("Obstacle_DungBeetle"), 1);
    D().Clean_Obstacle();
  }
}

// ---- the counts from the spawner on ----

// A marker pops during a counted turn: the cicada and the flybug are flagged at once, so that turn
// counts; the dung beetle's flag comes 2 s later, so its creating turn does not. A repeat marker's own
// turn counts at once. Each row gives the turns after the marker's turn until the insect leaves.
TEST_F(ShooterInsects, EachInsectCoversItsSpanOfTurns) {
  using Flag = bool GamePlay_DestroyBubble::*;
  struct Case {
    const char* name;
    OT marker;
    Flag flag;
    const char* templ;
    bool repeat;
    int turns;
  } cases[] = {
      {"cicada", OT::O9, &GamePlay_DestroyBubble::isCicada, "Obstacle_Cicada", false, 4},
      {"cicada repeated", OT::O9, &GamePlay_DestroyBubble::isCicada, "Obstacle_Cicada", true, 4},
      {"flybug", OT::O6, &GamePlay_DestroyBubble::isFlybug, "Obstacle_Flybug", false, 5},
      {"flybug repeated", OT::O6, &GamePlay_DestroyBubble::isFlybug, "Obstacle_Flybug", true, 5},
      {"dung beetle", OT::O15, &GamePlay_DestroyBubble::isDungBeetle, "Obstacle_DungBeetle", false, 5},
      {"dung beetle repeated", OT::O15, &GamePlay_DestroyBubble::isDungBeetle, "Obstacle_DungBeetle", true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // The marker's turn: the pop, then the turn end of the same pop.
    Pop(c.marker);
    D().FieldInsectsTurn();
    Advance(3.2);  // past every arrival
    ASSERT_TRUE(D().*c.flag);
    if (c.repeat) {
      D().FieldInsectsTurn();
      D().FieldInsectsTurn();
      Pop(c.marker);
      D().FieldInsectsTurn();
    }
    int turns = 0;
    while (D().*c.flag && turns < 20) {
      D().FieldInsectsTurn();
      ++turns;
    }
    EXPECT_EQ(turns, c.turns);
    Advance(1.6);
    EXPECT_EQ(Pool().SpawnedCount(c.templ), 0);
  }
}

}  // namespace shooter_insects_suite
