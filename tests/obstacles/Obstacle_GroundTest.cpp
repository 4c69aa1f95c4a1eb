// The insects of the pot row: the ants that carry the outer pots away and bring them back, and the
// beetle and the scorpion that eat bubbles falling from the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ObstacleTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "obstacles/Obstacle_Ant.h"
#include "obstacles/Obstacle_Beetle.h"
#include "obstacles/Obstacle_Scorpion.h"

using namespace obstacle_test;
using OT = Define_GamePlay::ObstacleType;
using BT = Define_GamePlay::BubbleType;
using GPD = GamePlayDatas;

namespace ground_suite {

constexpr double kFrame = 1.0 / 60;

bool Has(const std::vector<std::string>& sounds, const char* id) {
  return std::find(sounds.begin(), sounds.end(), id) != sounds.end();
}

void ExpectNear(engine::Vec3 got, engine::Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.02f) << what;
  EXPECT_NEAR(got.y, want.y, 0.02f) << what;
  EXPECT_NEAR(got.z, want.z, 0.02f) << what;
}

class Ground : public RealOverlays {
 protected:
  void SetUp() override {
    RealOverlays::SetUp();
    BuildMap("N1,N2,N3,N4");
    ClearQueue();
    TakeSounds();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  /// The insect the spawner brings for `marker`.
  template <class T>
  T& Spawn(OT marker, const char* templ) {
    Destroy().CheckObstacleBubble(marker, *At(0, 0));
    T* found = nullptr;
    for (engine::Transform* c : Destroy().Obstacle_Set->transform().childList())
      if (auto* t = c->gameObject().GetComponent<T>(); t && Pool().IsSpawned(c->gameObject())) found = t;
    EXPECT_NE(found, nullptr) << templ;
    return *found;
  }
  engine::Transform& Pot(int n) { return world_->Find("Hole_" + std::to_string(n))->transform(); }
  engine::Vec3 LeftHome() { return left_; }
  engine::Vec3 RightHome() { return right_; }
  Obstacle_Ant& SpawnAnts() {
    left_ = Pot(1).localPosition();
    right_ = Pot(5).localPosition();
    return Spawn<Obstacle_Ant>(OT::O3, "Obstacle_Ant");
  }
  /// The ants through four counting turns to the one that sends the pots back.
  void CountToReturn(Obstacle_Ant& ants) {
    for (int i = 0; i < 5; ++i) ants.SetAnt_HP();
  }
  /// A red bubble falling from `above` the insect's centre.
  ::Bubble& Drop(engine::GameObject& insect, bool lastOfDrop = false) {
    ::Bubble& b = ColourBubble(BT::Red_Bubble, OT::None);
    b.transform().SetParent(&world_->Find("DropingBubble_Set")->transform());
    const engine::Vec3 at = insect.transform().position();
    b.transform().SetPosition({at.x, at.y + 0.8f, at.z});
    b.mCircleCollider2D->SetIsTrigger(false);
    b.mCircleCollider2D->SetRadius(::Bubble::kFallingRadius);
    b.Bubble_rigidbody2D->SetIsKinematic(false);
    b.isDroping = true;
    b.isLastDropBubble = lastOfDrop;
    return b;
  }

  engine::Vec3 left_{}, right_{};
};

// ---- ants ----

// The pots leave at once and come back in two legs of 0.5 s: to the turning point, then home with a
// full turn. The ants leave when the right pot is home; the end of the count plays no sound.
TEST_F(Ground, AntsCarryThePotsAwayAndBringThemBack) {
  Obstacle_Ant& ants = SpawnAnts();
  ExpectNear(Pot(1).localPosition(), Obstacle_Ant::PotPlace(LeftHome(), Obstacle_Ant::kAway, false), "left away");
  ExpectNear(Pot(5).localPosition(), Obstacle_Ant::PotPlace(RightHome(), Obstacle_Ant::kAway, true), "right away");
  EXPECT_NEAR(Pot(1).localPosition().x - LeftHome().x, -8.57f, 0.01f);
  EXPECT_NEAR(Pot(5).localPosition().x - RightHome().x, 8.57f, 0.01f);
  EXPECT_TRUE(Shown(ants.Ant_Left_normal) && Shown(ants.Ant_Right_normal));
  EXPECT_FALSE(Shown(ants.Ant_Left_purple) || Shown(ants.Ant_Right_purple));
  world_->Advance(6.1, kFrame);
  EXPECT_FALSE(Shown(ants.Ant_Left_normal) || Shown(ants.Ant_Right_normal)) << "the pair goes after 6 s";
  ExpectNear(Pot(1).localPosition(), Obstacle_Ant::PotPlace(LeftHome(), Obstacle_Ant::kAway, false), "still away");

  TakeSounds();
  CountToReturn(ants);
  world_->Advance(0.5, kFrame);
  ExpectNear(Pot(1).localPosition(), Obstacle_Ant::PotPlace(LeftHome(), Obstacle_Ant::kTurn, false), "left turning");
  ExpectNear(Pot(5).localPosition(), Obstacle_Ant::PotPlace(RightHome(), Obstacle_Ant::kTurn, true), "right turning");
  world_->Advance(0.25, kFrame);
  EXPECT_NEAR(Pot(1).localEulerAngles().z, 180, 8) << "half way round";
  EXPECT_NEAR(Pot(5).localEulerAngles().z, 180, 8);
  EXPECT_TRUE(Pool().IsSpawned(ants.gameObject()));
  EXPECT_TRUE(Destroy().isAnt);
  world_->Advance(0.3, kFrame);
  ExpectNear(Pot(1).localPosition(), LeftHome(), "left home");
  ExpectNear(Pot(5).localPosition(), RightHome(), "right home");
  const float turn = Pot(1).localEulerAngles().z;
  EXPECT_NEAR(std::min(turn, 360 - turn), 0, 0.5f);
  EXPECT_FALSE(Pool().IsSpawned(ants.gameObject()));
  EXPECT_FALSE(Destroy().isAnt);
  EXPECT_EQ(ants.Ant_HP, 4);
  EXPECT_FALSE(Has(TakeSounds(), "wb2_ant_end"));
}

// The left pot's sprite chooses the pair: purple ants for a target pot, none for another picture; the
// pots leave in every case.
TEST_F(Ground, TheLeftPotChoosesTheAntPair) {
  struct Case {
    const char* sprite;
    bool normal, purple;
  } cases[] = {{"wb2m_ingame_pot", true, false}, {"wb2m_ingame_pot_purple", false, true}, {"Pot_Cover", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    Pot(1).Find("Pot_Img")->gameObject().GetComponent<engine::SpriteRenderer>()->SetSprite(c.sprite);
    Obstacle_Ant& ants = SpawnAnts();
    EXPECT_EQ(Shown(ants.Ant_Left_normal) && Shown(ants.Ant_Right_normal), c.normal);
    EXPECT_EQ(Shown(ants.Ant_Left_purple) && Shown(ants.Ant_Right_purple), c.purple);
    EXPECT_GT(std::abs(Pot(1).localPosition().x - LeftHome().x), 8);
    world_->Advance(6.1, kFrame);
    EXPECT_FALSE(Shown(ants.Ant_Left_normal) || Shown(ants.Ant_Right_normal) || Shown(ants.Ant_Left_purple) ||
                 Shown(ants.Ant_Right_purple));
    ants.DestroyImmidiate();
    world_->Advance(1.1, kFrame);
    ASSERT_FALSE(Pool().IsSpawned(ants.gameObject()));
  }
}

// A repeat marker during the way back only resets the count (its sound still plays): the ants leave
// when the right pot arrives.
TEST_F(Ground, ARepeatMarkerDuringTheReturnIsLost) {
  Obstacle_Ant& ants = SpawnAnts();
  CountToReturn(ants);
  world_->Advance(0.3, kFrame);
  TakeSounds();
  ants.Ant_HP = 1;
  Destroy().CheckObstacleBubble(OT::O3, *At(1, 0));
  EXPECT_TRUE(Has(TakeSounds(), "wb2_ant_start"));
  EXPECT_EQ(ants.Ant_HP, 4);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Ant"), 1);
  world_->Advance(0.75, kFrame);
  EXPECT_FALSE(Pool().IsSpawned(ants.gameObject()));
  EXPECT_FALSE(Destroy().isAnt);
  ExpectNear(Pot(5).localPosition(), RightHome(), "right home");
}

// The swatter during the way back plays the disappear sound and starts the return again from where
// the pots are; the ants leave with the first arrival of the right pot, and the later arrival neither
// takes back a new troop nor brings its pots home.
TEST_F(Ground, TheSwatterDuringTheReturnStartsItAgain) {
  for (bool newTroop : {false, true}) {
    SCOPED_TRACE(newTroop ? "a new troop" : "no new troop");
    Obstacle_Ant& ants = SpawnAnts();
    CountToReturn(ants);
    world_->Advance(0.6, kFrame);
    TakeSounds();
    ants.gameObject().SendMessage("Kill_Start");  // the second return starts at 0.7 s
    world_->Advance(0.2, kFrame);
    EXPECT_TRUE(Has(TakeSounds(), "wb2_ant_end"));
    EXPECT_TRUE(Pool().IsSpawned(ants.gameObject()));
    world_->Advance(0.25, kFrame);  // 1.05 s: the first chain is home
    EXPECT_FALSE(Pool().IsSpawned(ants.gameObject()));
    EXPECT_FALSE(Destroy().isAnt);
    if (!newTroop) {
      world_->Advance(0.15, kFrame);  // 1.2 s: the second chain at its turning point
      ExpectNear(Pot(5).localPosition(), Obstacle_Ant::PotPlace(RightHome(), Obstacle_Ant::kTurn, true), "again");
      world_->Advance(0.55, kFrame);
      ExpectNear(Pot(5).localPosition(), RightHome(), "home again");
      ExpectNear(Pot(1).localPosition(), LeftHome(), "home again");
      continue;
    }
    Obstacle_Ant& again = Spawn<Obstacle_Ant>(OT::O3, "Obstacle_Ant");
    world_->Advance(1.0, kFrame);
    EXPECT_TRUE(Pool().IsSpawned(again.gameObject()));
    EXPECT_TRUE(Destroy().isAnt);
    ExpectNear(Pot(5).localPosition(), Obstacle_Ant::PotPlace(RightHome(), Obstacle_Ant::kAway, true), "away");
    again.DestroyImmidiate();
    world_->Advance(1.1, kFrame);
  }
}

// The stage reset gives the pots their second to come home; the flag stays set meanwhile.
TEST_F(Ground, TheStageResetWaitsForThePots) {
  Obstacle_Ant& ants = SpawnAnts();
  ants.Ant_HP = 2;
  Destroy().Clean_Obstacle();
  world_->Advance(0.9, kFrame);
  EXPECT_TRUE(Pool().IsSpawned(ants.gameObject()));
  EXPECT_TRUE(Destroy().isAnt);
  EXPECT_EQ(ants.Ant_HP, 4);
  world_->Advance(0.2, kFrame);
  EXPECT_FALSE(Pool().IsSpawned(ants.gameObject()));
  EXPECT_FALSE(Destroy().isAnt);
  ExpectNear(Pot(1).localPosition(), LeftHome(), "left home");
  ExpectNear(Pot(5).localPosition(), RightHome(), "right home");
}

// ---- beetle and scorpion ----

struct Eater {
  const char* name;
  OT marker;
  int start;
  const char* hit;
  const char* leave;
};
const Eater kEaters[] = {{"Obstacle_Beetle", OT::O2, 10, "wb2_Beetle_Hit", "wb2_Beetle_Disappear"},
                         {"Obstacle_Scorpion", OT::O4, 5, "wb2_scorpion_hit", "wb2_scorpion_end"}};

int& Count(engine::GameObject& o) {
  if (auto* b = o.GetComponent<Obstacle_Beetle>()) return b->Beetle_HP;
  return o.GetComponent<Obstacle_Scorpion>()->Scorpion_HP;
}

// A bubble falling onto the insect: a plain one is eaten and booked as gone from play; the last of a
// drop is eaten without the booking; with nothing left to eat the pop effect shows, the bubble falls
// on and the insect leaves (0.5 s, its count back).
TEST_F(Ground, FallingBubblesAreEatenUntilTheCountIsUsedUp) {
  struct Case {
    const char* what;
    bool lastOfDrop;
    int count;
    bool eaten;
  } cases[] = {{"plain", false, 3, true}, {"last of a drop", true, 3, true}, {"count used up", false, 0, false}};
  for (const Eater& e : kEaters)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(e.name) + ", " + c.what);
      world_->Advance(1.1, kFrame);  // the effects of earlier bubbles are gone
      engine::GameObject& insect = e.marker == OT::O2 ? Spawn<Obstacle_Beetle>(e.marker, e.name).gameObject()
                                                     : Spawn<Obstacle_Scorpion>(e.marker, e.name).gameObject();
      Count(insect) = c.count;
      ::Bubble& b = Drop(insect, c.lastOfDrop);
      GPD::DestroyBubble_Count = 20;
      const int effects = Pool().SpawnedCount("Eff_Bubble_R");
      TakeSounds();
      world_->Advance(0.3, kFrame);
      EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_R"), effects + 1);
      auto sounds = TakeSounds();
      if (c.eaten) {
        EXPECT_FALSE(Pool().IsSpawned(b.gameObject()));
        EXPECT_FALSE(b.isDroping);
        EXPECT_FALSE(b.isLastDropBubble);
        EXPECT_TRUE(b.Bubble_rigidbody2D->isKinematic());
        EXPECT_TRUE(b.mCircleCollider2D->isTrigger());
        EXPECT_FLOAT_EQ(b.mCircleCollider2D->radius(), ::Bubble::kLandedRadius);
        EXPECT_EQ(b.transform().parent(), b.Bubbles_Transform.get() ? &b.Bubbles_Transform.get()->transform()
                                                                      : b.transform().parent());
        EXPECT_EQ(GPD::DestroyBubble_Count, c.lastOfDrop ? 20 : 19);
        EXPECT_EQ(Count(insect), c.count - 1);
        EXPECT_TRUE(Has(sounds, e.hit));
        EXPECT_TRUE(Pool().IsSpawned(insect));
        Pool().Despawn(insect);
        if (e.marker == OT::O2) Destroy().isBeetle = false;
      } else {
        EXPECT_TRUE(Pool().IsSpawned(b.gameObject()));
        EXPECT_TRUE(b.isDroping) << "it falls on";
        EXPECT_EQ(GPD::DestroyBubble_Count, 20);
        EXPECT_TRUE(Has(sounds, e.leave));
        EXPECT_FALSE(insect.GetComponent<engine::CircleCollider2D>()->enabled());
        world_->Advance(0.5, kFrame);
        EXPECT_FALSE(Pool().IsSpawned(insect));
        EXPECT_EQ(Count(insect), e.start);
        EXPECT_TRUE(insect.GetComponent<engine::CircleCollider2D>()->enabled()) << "ready for the next life";
        EXPECT_FALSE(Destroy().isBeetle);
        if (Pool().IsSpawned(b.gameObject())) Pool().Despawn(b.gameObject());
      }
    }
}

// A bite in the first second keeps its animation for a full second: the appear's return does not cut
// it short.
TEST_F(Ground, ABiteKeepsItsAnimationForItsSecond) {
  Obstacle_Beetle& beetle = Spawn<Obstacle_Beetle>(OT::O2, "Obstacle_Beetle");
  EXPECT_TRUE(Shown(beetle.Start_Anim));
  world_->Advance(0.3, kFrame);
  Drop(beetle.gameObject());
  world_->Advance(0.3, kFrame);  // bitten at about 0.5 s
  ASSERT_EQ(beetle.Beetle_HP, 9);
  EXPECT_TRUE(Shown(beetle.Hit_Anim));
  world_->Advance(0.6, kFrame);  // past the appear's second
  EXPECT_TRUE(Shown(beetle.Hit_Anim));
  EXPECT_EQ(beetle.CurrentBeetleAnimType, Obstacle_Beetle::Beetle_AnimType::Hit);
  world_->Advance(0.5, kFrame);
  EXPECT_TRUE(Shown(beetle.Default_Anim));
  EXPECT_FALSE(Shown(beetle.Hit_Anim) || Shown(beetle.Start_Anim));
}

// The scorpion starts at the right marker, walks left when its appear ends (3 s, facing left) and
// back (3 s, turned round).
TEST_F(Ground, TheScorpionPatrolsBetweenTheMarkers) {
  Obstacle_Scorpion& s = Spawn<Obstacle_Scorpion>(OT::O4, "Obstacle_Scorpion");
  const engine::Vec3 left = world_->Find("Scorpion_Pos_L")->transform().position();
  const engine::Vec3 right = world_->Find("Scorpion_Pos_R")->transform().position();
  ASSERT_LT(left.x, right.x);
  ExpectNear(s.transform().position(), {right.x + 0.03f, right.y + 0.89f, right.z - 5}, "start");
  EXPECT_FLOAT_EQ(s.LeftMovePos, left.x - 0.03f);
  EXPECT_FLOAT_EQ(s.RightMovePos, right.x + 0.03f);
  world_->Advance(0.9, kFrame);
  EXPECT_FALSE(s.isMoving);
  world_->Advance(1.6, kFrame);  // 2.5 s: half way along the first leg
  EXPECT_TRUE(s.isMoving);
  EXPECT_NEAR(s.transform().position().x, (s.LeftMovePos + s.RightMovePos) / 2, 0.05f);
  EXPECT_FLOAT_EQ(s.transform().localScale().x, 1);
  world_->Advance(1.6, kFrame);  // 4.1 s: on the way back
  EXPECT_FLOAT_EQ(s.transform().localScale().x, -1);
  EXPECT_NEAR(s.transform().position().x, s.LeftMovePos + (s.RightMovePos - s.LeftMovePos) * 0.1f / 3, 0.05f);
  world_->Advance(3.0, kFrame);  // 7.1 s: turned again
  EXPECT_FLOAT_EQ(s.transform().localScale().x, 1);
  EXPECT_NEAR(s.transform().position().y, right.y + 0.89f, 1e-3);
}

// A scorpion returned in the middle of a leg stays where the pool keeps it: the leg's end starts no
// other, and the next life kills a leftover leg before it places the scorpion.
TEST_F(Ground, AScorpionReturnedMidLegStaysInactive) {
  for (bool nextLife : {false, true}) {
    SCOPED_TRACE(nextLife ? "next life" : "no next life");
    Obstacle_Scorpion& s = Spawn<Obstacle_Scorpion>(OT::O4, "Obstacle_Scorpion");
    world_->Advance(2.5, kFrame);
    ASSERT_TRUE(s.isMoving);
    s.DestroyImmidiate();
    EXPECT_FALSE(Pool().IsSpawned(s.gameObject()));
    EXPECT_EQ(s.Scorpion_HP, 5);
    if (!nextLife) {
      world_->Advance(4.0, kFrame);
      EXPECT_FALSE(s.gameObject().activeSelf());
      EXPECT_FALSE(s.isMoving);
      EXPECT_FALSE(s.Move_Tweener.IsActive());
      continue;
    }
    Obstacle_Scorpion& again = Spawn<Obstacle_Scorpion>(OT::O4, "Obstacle_Scorpion");
    ASSERT_EQ(&again, &s) << "the pool hands the same instance out again";
    const float start = s.transform().position().x;
    EXPECT_NEAR(start, s.RightMovePos, 1e-3);
    world_->Advance(0.9, kFrame);
    EXPECT_NEAR(s.transform().position().x, start, 1e-3) << "the old leg no longer moves it";
    s.DestroyImmidiate();
  }
}

}  // namespace ground_suite
