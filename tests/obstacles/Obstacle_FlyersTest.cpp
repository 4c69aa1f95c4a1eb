#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ObstacleTestSupport.h"
#include "board/BoardDump.h"
#include "board/GamePlay_DestroyBubble.h"
#include "engine/physics/CircleCollider2D.h"
#include "obstacles/Obstacle_Ant.h"
#include "obstacles/Obstacle_Butterfly.h"
#include "obstacles/Obstacle_DragonFly.h"
#include "obstacles/Obstacle_Fly.h"
#include "obstacles/Obstacle_Moth.h"

using namespace obstacle_test;
using engine::Vec3;

namespace flyers_suite {

using BT = Define_GamePlay::BubbleType;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kHitSound = "wb2_Fly_Hit";

bool Has(const std::vector<std::string>& sounds, const char* id) {
  for (const std::string& s : sounds)
    if (s == id) return true;
  return false;
}

// A play scene past its opening, an empty shot queue and the field insects from the real templates.
class Flyers : public RealOverlays {
 protected:
  void SetUp() override {
    RealOverlays::SetUp();
    BuildMap("N1,N2,N3,N4");
    world_->Advance(3.2);  // the opening scroll ends and the goal card closes
    ClearQueue();
    Shoot().Aim_Area = 2.85f;
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
    TakeSounds();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  engine::Transform& ObstacleSet() { return world_->Find("Obstacle_Set")->transform(); }
  /// A started insect of `name` under "Obstacle_Set" at a local point.
  template <class T>
  T& Spawn(const char* name, Vec3 local = {0, 0, -10}) {
    engine::GameObject& o = *Pool().Spawn(name, &ObstacleSet());
    o.transform().SetLocalPosition(local);
    T& insect = *o.GetComponent<T>();
    insect.Init();
    return insect;
  }
  /// A fly or dragonfly past its first frame, held still at a world point (its wave off).
  template <class T>
  T& Still(const char* name, Vec3 world) {
    T& insect = Spawn<T>(name);
    world_->Step(kFrame);
    insect.transform().SetPosition(world);
    insect.m_vStartPos = insect.transform().localPosition();
    insect.m_bIsWaveOn = false;
    return insect;
  }
  /// A shot of `kind` fired straight up from the cannon.
  ::Bubble& Fired(BT kind = BT::Yellow_Bubble) {
    engine::GameObject& slot = *world_->Find("Shoot_StartPos");
    slot.transform().SetLocalEulerAngles({0, 0, 0});
    ::Bubble& b = *Pool().Spawn("Yellow_Bubble", &slot.transform())->GetComponent<::Bubble>();
    b.CurrentBubbleType = kind;
    b.SetBubbleImg();
    b.Shoot();
    TakeSounds();
    return b;
  }
  /// The world point `up` units above the cannon.
  Vec3 AboveCannon(float up) { return world_->Find("Shoot_StartPos")->transform().position() + Vec3{0, up, 0}; }
  /// Frames until the shot has ended or `seconds` passed.
  void FlyShot(::Bubble& b, double seconds = 3) {
    for (double t = 0; t < seconds && b.isShoot && Pool().IsSpawned(b.gameObject()); t += kFrame) world_->Step(kFrame);
  }
  bool Spawned(engine::Component& c) { return Pool().IsSpawned(c.gameObject()); }
};

// The wave: 0.5 above and below the start height, one period in 1.8 s, 1 unit per second sideways.
TEST_F(Flyers, TheWaveBobsAroundItsStartHeight) {
  auto& fly = Spawn<Obstacle_Fly>("Obstacle_Fly", {0, 0.2f, -10});
  world_->Step(kFrame);  // a new instance starts once more at its first frame
  fly.transform().SetLocalPosition({-1, 0.2f, -10});
  fly.m_vStartPos = fly.transform().localPosition();
  fly.angle = 0;
  fly.m_iDir = 1;
  fly.Direction_int = 1;
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 108; ++i) {  // 1.8 s
    world_->Step(kFrame);
    const Vec3 p = fly.transform().localPosition();
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
    EXPECT_FLOAT_EQ(p.z, -10);
  }
  EXPECT_NEAR(hi, 0.7f, 0.01f);
  EXPECT_NEAR(lo, -0.3f, 0.01f);
  EXPECT_NEAR(fly.angle, 360.0f, 0.5f);
  EXPECT_NEAR(fly.transform().localPosition().y, 0.2f, 0.01f) << "back at its middle line after one period";
  EXPECT_NEAR(fly.transform().localPosition().x, 0.8f, 0.02f);
}

// It turns once past either edge; beyond an edge while already heading back, it keeps its way.
TEST_F(Flyers, TheWaveTurnsAtTheEdges) {
  struct Case {
    const char* what;
    float x;
    int dir, facing;
    int wantDir, wantFacing;
    float wantYaw;
  } cases[] = {
      {"right edge", 2.75f, 1, 1, -1, 0, 0},
      {"left edge", -2.75f, -1, 0, 1, 1, 180},
      {"mid board", 0, 1, 1, 1, 1, 180},
      {"past the right edge, heading back", 3.0f, -1, 0, -1, 0, 0},
      {"past the left edge, heading back", -3.0f, 1, 1, 1, 1, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& fly = Spawn<Obstacle_Fly>("Obstacle_Fly");
    world_->Step(kFrame);
    fly.transform().SetLocalPosition({c.x, 0, -10});
    fly.transform().SetLocalEulerAngles({0, c.facing == 1 ? 180.0f : 0.0f, 0});
    fly.m_vStartPos = fly.transform().localPosition();
    fly.m_iDir = c.dir;
    fly.Direction_int = c.facing;
    world_->Advance(0.2, kFrame);
    EXPECT_EQ(fly.m_iDir, c.wantDir);
    EXPECT_EQ(fly.Direction_int, c.wantFacing);
    EXPECT_NEAR(fly.transform().localEulerAngles().y, c.wantYaw, 0.01f);
    fly.DestroyImmidiate();
  }
}

// A shot that meets a fly is gone with a pop effect: no cell taken, no ball or turn spent on it, and
// the fly dies (hit sound 0.1 s later, back in the pool at 0.6 s with its collider on again); the
// effect goes back 1 s after it showed.
TEST_F(Flyers, AFlySwallowsAShot) {
  auto& ant = *Pool().Spawn("Obstacle_Ant", &ObstacleSet())->GetComponent<Obstacle_Ant>();
  Destroy().isAnt = true;
  Destroy().Obstacle_AntObj = &ant.gameObject();
  const int antCount = ant.Ant_HP;
  const nlohmann::json before = DumpBoard();
  auto& fly = Still<Obstacle_Fly>("Obstacle_Fly", AboveCannon(2));
  ::Bubble& shot = Fired();
  const int balls = Shoot().ballCount;
  FlyShot(shot);
  EXPECT_FALSE(Pool().IsSpawned(shot.gameObject()));
  EXPECT_FALSE(shot.isShoot);
  EXPECT_EQ(DumpBoard(), before);
  EXPECT_EQ(Shoot().ballCount, balls);
  EXPECT_EQ(ant.Ant_HP, antCount) << "a swallowed shot counts no turn";
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_Y"), 1);
  EXPECT_FALSE(fly.mCircleCollider2D->enabled());
  world_->Advance(0.15);
  EXPECT_TRUE(Shown(fly.Kill_Anim));
  EXPECT_TRUE(Has(TakeSounds(), kHitSound));
  world_->Advance(0.5);
  EXPECT_FALSE(Spawned(fly));
  EXPECT_TRUE(fly.mCircleCollider2D->enabled());
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_Y"), 1) << "the effect outlives the fly";
  world_->Advance(0.4);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_Y"), 0);
}

// A fireball kills the fly and flies on; nothing is shown where they met.
TEST_F(Flyers, AFireballPassesThroughAFly) {
  auto& fly = Still<Obstacle_Fly>("Obstacle_Fly", AboveCannon(2));
  ::Bubble& ball = Fired(BT::FireBall);
  for (int i = 0; i < 120 && !Shown(fly.Kill_Anim); ++i) world_->Step(kFrame);
  EXPECT_TRUE(Shown(fly.Kill_Anim));
  EXPECT_TRUE(Spawned(ball));
  EXPECT_TRUE(ball.isShoot);
  EXPECT_GT(ball.transform().position().y, fly.transform().position().y - 0.5f);
  EXPECT_TRUE(fly.mCircleCollider2D->enabled());
  EXPECT_EQ(Pool().SpawnedCount("Eff_Rainbow_one"), 0);
  world_->Advance(0.6);
  EXPECT_FALSE(Spawned(fly));
}

// Two flies met by one shot in the same physics step: the first swallows it, the second flies on.
TEST_F(Flyers, TheSecondFlyOfOneStepIgnoresTheSwallowedShot) {
  auto& a = Still<Obstacle_Fly>("Obstacle_Fly", AboveCannon(2));
  auto& b = Still<Obstacle_Fly>("Obstacle_Fly", AboveCannon(2));
  ::Bubble& shot = Fired();
  FlyShot(shot);
  EXPECT_FALSE(Spawned(shot));
  world_->Advance(0.2);
  EXPECT_NE(Shown(a.Kill_Anim), Shown(b.Kill_Anim)) << "exactly one of them dies";
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_Y"), 1);
  world_->Advance(0.5);
  EXPECT_NE(Spawned(a), Spawned(b));
}

// In Boss mode a swallowed shot still runs the queen's shot count (with no balls left it starts over).
TEST_F(Flyers, BossModeChecksTheShotCountOfASwallowedShot) {
  struct Case {
    int mode;
    int wantCount;
  } cases[] = {{GamePlayDatas::GameMode_Boss, 0}, {GamePlayDatas::GameMode_Collect, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto& fly = Still<Obstacle_Fly>("Obstacle_Fly", AboveCannon(2));
    ::Bubble& shot = Fired();
    GamePlayDatas::GameMode = c.mode;
    Shoot().ballCount = 0;
    Shoot().Shooting_Count = 5;
    FlyShot(shot);
    EXPECT_FALSE(Spawned(shot));
    EXPECT_EQ(Shoot().Shooting_Count, c.wantCount);
    world_->Advance(0.7);
    EXPECT_FALSE(Spawned(fly));
  }
}

// A dragonfly hovers for its first second, then flies; one met while hovering dies the same way (and
// its move timer still shows it flying until it is gone). A reused one hovers again.
TEST_F(Flyers, ADragonflyHoversThenFlies) {
  auto& fly = Spawn<Obstacle_DragonFly>("Obstacle_DragonFly", {1, 0, -10});
  world_->Advance(0.9);
  EXPECT_FALSE(fly.m_bIsWaveOn);
  EXPECT_EQ(fly.transform().localPosition(), (Vec3{1, 0, -10}));
  EXPECT_TRUE(Shown(fly.Start_Anim));
  world_->Advance(0.2);
  EXPECT_TRUE(fly.m_bIsWaveOn);
  EXPECT_TRUE(Shown(fly.Move_Anim));
  EXPECT_NE(fly.transform().localPosition().x, 1.0f);
  fly.DestroyImmidiate();

  auto& again = Spawn<Obstacle_DragonFly>("Obstacle_DragonFly", {1, 0, -10});
  ASSERT_EQ(&again, &fly);
  world_->Advance(0.5);
  EXPECT_FALSE(again.m_bIsWaveOn);
  EXPECT_EQ(again.transform().localPosition(), (Vec3{1, 0, -10}));
  // Met while hovering.
  ::Bubble& shot = Fired();
  shot.transform().SetPosition(again.transform().position() - Vec3{0, 0.3f, 0});
  FlyShot(shot, 0.3);
  EXPECT_FALSE(Spawned(shot));
  EXPECT_FALSE(again.mCircleCollider2D->enabled());
  world_->Advance(0.15);
  EXPECT_TRUE(Shown(again.Kill_Anim));
  EXPECT_TRUE(Has(TakeSounds(), kHitSound));
  world_->Advance(0.4);
  EXPECT_TRUE(Shown(again.Move_Anim)) << "its move timer ran out while it dies";
  EXPECT_TRUE(again.m_bIsWaveOn);
  world_->Advance(0.15);
  EXPECT_FALSE(Spawned(again));
  EXPECT_TRUE(again.mCircleCollider2D->enabled());
}

// Every flight ends over the board at whole hundredths within its span, at the moth's own depth, in
// its stay state.
TEST_F(Flyers, AMothFliesToSpotsOverTheBoard) {
  auto& moth = Spawn<Obstacle_Moth>("Obstacle_Moth");
  ASSERT_GT(moth.Moth_Depth, 0);
  world_->Advance(0.35);
  EXPECT_TRUE(Shown(moth.Stay_Anim));
  for (int i = 0; i < 40; ++i) {
    moth.Move_Start();
    EXPECT_TRUE(Shown(moth.Move_Anim));
    EXPECT_FALSE(Shown(moth.Stay_Anim));
    world_->Advance(0.85);
    const Vec3 p = moth.transform().position();
    EXPECT_GE(p.x, -1.6f - 1e-4f);
    EXPECT_LE(p.x, 1.69f + 1e-4f);
    EXPECT_GE(p.y, 1.3f - 1e-4f);
    EXPECT_LE(p.y, 3.39f + 1e-4f);
    EXPECT_NEAR(p.x * 100, std::round(p.x * 100), 1e-2);
    EXPECT_FLOAT_EQ(p.z, -2.0f * moth.Moth_Depth - 230);
    EXPECT_TRUE(Shown(moth.Stay_Anim));
    EXPECT_FALSE(Shown(moth.Move_Anim));
  }
}

// A shot during a flight ends it where the moth is and flies on from there, in a straight line; a
// flight left running when the moth went back ends at the instance's next start.
TEST_F(Flyers, AMothsNewFlightStartsWhereItIs) {
  auto& moth = Spawn<Obstacle_Moth>("Obstacle_Moth");
  world_->Advance(0.35);
  moth.Move_Start();
  world_->Advance(0.4);
  const Vec3 from = moth.transform().position();
  moth.Move_Start();
  world_->Advance(0.4);
  const Vec3 half = moth.transform().position();
  world_->Advance(0.45);
  const Vec3 to = moth.transform().position();
  EXPECT_NEAR(half.x, (from.x + to.x) / 2, 0.05f);
  EXPECT_NEAR(half.y, (from.y + to.y) / 2, 0.05f);
  EXPECT_TRUE(Shown(moth.Stay_Anim));

  moth.Move_Start();
  moth.DestroyImmidiate();
  EXPECT_EQ(moth.transform().parent(), &Pool().root().transform());
  auto& again = Spawn<Obstacle_Moth>("Obstacle_Moth");
  ASSERT_EQ(&again, &moth);
  again.transform().SetPosition({0, 2, again.Depth()});
  world_->Advance(1);
  EXPECT_EQ(again.transform().position(), (Vec3{0, 2, again.Depth()}));
  EXPECT_TRUE(Shown(again.Stay_Anim));
}

// A butterfly sits through six shots and leaves at the seventh; a shot while it leaves only lowers the
// fresh count; it goes back out of the insect holder with its count at 6.
TEST_F(Flyers, AButterflyLeavesAtTheSeventhShot) {
  auto& fly = Spawn<Obstacle_Butterfly>("Obstacle_Butterfly");
  EXPECT_TRUE(Shown(fly.Appear_Anim));
  world_->Advance(0.35);
  EXPECT_TRUE(Shown(fly.Stay_Anim));
  EXPECT_FALSE(Shown(fly.Appear_Anim));
  TakeSounds();
  for (int i = 0; i < 6; ++i) fly.SetButterfly_HP();
  EXPECT_EQ(fly.Butterfly_HP, 0);
  EXPECT_TRUE(Shown(fly.Stay_Anim));
  EXPECT_TRUE(TakeSounds().empty());
  fly.SetButterfly_HP();
  EXPECT_TRUE(Shown(fly.Appear_Anim));
  EXPECT_FALSE(Shown(fly.Stay_Anim));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_butterfly_disappear"}));
  fly.SetButterfly_HP();
  EXPECT_EQ(fly.Butterfly_HP, 5);
  world_->Advance(0.55);
  EXPECT_FALSE(Spawned(fly));
  EXPECT_EQ(fly.transform().parent(), &Pool().root().transform());
  EXPECT_EQ(fly.Butterfly_HP, 6);
  EXPECT_TRUE(TakeSounds().empty()) << "the leave was not started twice";
}

}  // namespace flyers_suite
