#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "stage/GamePlay_GameClearManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using PT = Define_GamePlay::PlugType;
using HT = Define_GamePlay::HoneyChipType;
using engine::Vec3;

namespace shot_suite {

constexpr const char* kShootSound = "wb2_Bubble_Shoot";
constexpr const char* kFireballSound = "wb2_item_fireballshoot";
constexpr const char* kBounceSound = "wb2_Bubble_Collision";
constexpr const char* kLostSound = "wb2_Bubble_Destroy";
constexpr const char* kAdhereSound = "wb2_Bubble_adhere";

/// A trigger contact reported to a bubble, as the engine reports it after a physics step.
void Touch(::Bubble& b, engine::Collider2D& other) { static_cast<engine::Component&>(b).OnTriggerEnter2D(other); }

// A play scene with the real managers of the board and the stage (no stand-ins), and a shot to fire.
class BubbleShot : public PlayFixture {
 protected:
  void Start(const std::string& map, int controller = 1) {
    BuildMap(map, controller);
    world_->Advance(3.2);  // the opening scroll ends and the goal card closes
    ClearQueue();          // the tests fire shots of their own from the ready slot
    Shoot().Aim_Area = 2.85f;  // the walls of a scaled board
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
    TakeSounds();
  }
  engine::GameObject& Obj(const char* name) { return *world_->Find(name); }
  GamePlay_DestroyBubble& Destroy() { return *Obj("GamePlay_DestroyBubble").GetComponent<GamePlay_DestroyBubble>(); }
  GamePlay_GameClearManager& Goals() {
    return *Obj("GamePlay_GameClearManager").GetComponent<GamePlay_GameClearManager>();
  }
  /// The live board's bubble at a cell, or nullptr.
  static ::Bubble* Live(int x, int y) {
    auto* cell = GamePlayDatas::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// A bubble of `kind` in the ready slot, aimed at `angle`.
  ::Bubble& Ready(BT kind = BT::Yellow_Bubble, float angle = 0) {
    engine::GameObject& slot = Obj("Shoot_StartPos");
    slot.transform().SetLocalEulerAngles({0, 0, angle});
    ::Bubble& b = *Pool().Spawn("Yellow_Bubble", &slot.transform())->GetComponent<::Bubble>();
    b.CurrentBubbleType = kind;
    b.SetBubbleImg();
    return b;
  }
  /// Fires a ready bubble and drops the sounds of the shot.
  ::Bubble& Fired(BT kind = BT::Yellow_Bubble, float angle = 0) {
    ::Bubble& b = Ready(kind, angle);
    b.Shoot();
    TakeSounds();
    return b;
  }
  /// Frames until the shot ends (at most `seconds`).
  void Fly(::Bubble& b, double seconds = 3) {
    for (double t = 0; t < seconds && b.isShoot && b.gameObject().activeSelf(); t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  /// A shot placed at a world point, moving along `d`.
  void Place(::Bubble& b, Vec3 world, Vec3 d) {
    b.transform().SetPosition(world);
    b.bubbleShoot_lDirection = d;
  }
  /// An object with a box trigger at a world point.
  engine::GameObject& Box(const char* name, Vec3 world, float size = 0.4f) {
    engine::GameObject& o = world_->CreateObject(name);
    o.transform().SetPosition(world);
    o.AddComponent<engine::BoxCollider2D>(engine::Vec2{size, size}).SetIsTrigger(true);
    return o;
  }
  /// The world point of a board cell.
  Vec3 CellWorld(int x, int y) {
    return Obj("Bubble_Board").transform().TransformPoint(GameUtils::GetPosXY(x, y));
  }
  bool InPool(::Bubble& b) { return !Pool().IsSpawned(b.gameObject()); }
  /// A box named `name` `ahead` units above the shot: the probe finds no contact in it.
  void ProbeBox(::Bubble& s, const char* name, float ahead) {
    engine::GameObject& box = Box(name, s.transform().position() + Vec3{0, ahead, 0});
    EXPECT_FALSE(s.CheckRayCast({s.transform().position().x, s.transform().position().y}, {0, 1}));
    box.SetActive(false);  // out of the physics at once (a destroy waits for the frame end)
  }
};

TEST_F(BubbleShot, AimAngleGivesTheDirectionInsideTheWindowOnly) {
  Start("0");
  struct Case {
    float angle;
    bool inWindow;
  } cases[] = {{0, false}, {60, true}, {70, true}, {71, false}, {289, false}, {290, true}, {358, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ::Bubble& b = Ready(BT::Yellow_Bubble, c.angle);
    b.Shoot();
    float r = c.angle * 3.14159265f / 180;
    Vec3 want = c.inWindow ? Vec3{-std::sin(r), std::cos(r), 0} : Vec3{0, 1, 0};
    EXPECT_NEAR(b.bubbleShoot_lDirection.x, want.x, 1e-5);
    EXPECT_NEAR(b.bubbleShoot_lDirection.y, want.y, 1e-5);
    EXPECT_EQ(b.bubbleShoot_lDirection_ForSave, b.bubbleShoot_lDirection);
    EXPECT_TRUE(b.isShoot);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_SHOOT);
    EXPECT_EQ(b.transform().parent(), &Obj("Shoot_Pos").transform());
    EXPECT_FLOAT_EQ(b.mCircleCollider2D->radius(), ::Bubble::kFlightRadius);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{kShootSound});
    GamePlay_DestroyBubble::ResetToPool(b);
  }
  // The fireball has its own sound and keeps its radius.
  ::Bubble& fire = Ready(BT::FireBall);
  fire.Shoot();
  EXPECT_FLOAT_EQ(fire.mCircleCollider2D->radius(), ::Bubble::kLandedRadius);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{kFireballSound});
}

TEST_F(BubbleShot, WallsBounceOnlyAShotMovingOutward) {
  Start("0");
  struct Case {
    float x, dx;
    bool bounces;
  } cases[] = {{-2.9f, -0.5f, true}, {-2.9f, 0.5f, false}, {2.9f, 0.5f, true},
               {2.9f, -0.5f, false}, {2.8f, 0.5f, false}, {-2.8f, -0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ::Bubble& b = Fired();
    Place(b, {c.x, -3, 0}, {c.dx, 0.866f, 0});
    b.ShootLogic();
    EXPECT_FLOAT_EQ(b.bubbleShoot_lDirection.x, c.bounces ? -c.dx : c.dx);
    EXPECT_EQ(TakeSounds(), c.bounces ? std::vector<std::string>{kBounceSound} : std::vector<std::string>{});
    // Moved 0.3 along the (new) direction in world space.
    Vec3 p = b.transform().position();
    EXPECT_NEAR(p.x, c.x + 0.3f * b.bubbleShoot_lDirection.x, 1e-4);
    EXPECT_NEAR(p.y, -3 + 0.3f * 0.866f, 1e-4);
    GamePlay_DestroyBubble::ResetToPool(b);
  }
  // Far beyond the wall: one bounce, then it travels back without bouncing again.
  ::Bubble& b = Fired();
  Place(b, {-3.5f, -3, 0}, {-0.5f, 0.866f, 0});
  b.ShootLogic();
  b.ShootLogic();
  EXPECT_LT(b.transform().position().x, -2.85f);
  EXPECT_GT(b.bubbleShoot_lDirection.x, 0);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{kBounceSound});
}

TEST_F(BubbleShot, FireballEndsAfterTwoBouncesOrHighUp) {
  Start("N1");
  struct Case {
    int bounces;
    float y;
    int stateBefore;
    bool popRunning;
    bool ends;
    int stateAfter;
  } cases[] = {
      {1, -2, GamePlayDatas::STATE_SHOOT, false, false, GamePlayDatas::STATE_SHOOT},
      {2, -2, GamePlayDatas::STATE_SHOOT, false, true, GamePlayDatas::STATE_READY},
      {0, 5.1f, GamePlayDatas::STATE_SHOOT, false, true, GamePlayDatas::STATE_READY},
      {0, 5.0f, GamePlayDatas::STATE_SHOOT, false, false, GamePlayDatas::STATE_SHOOT},
      // Ends, but a scroll, an end state, a boss attack or a running pop keeps its state.
      {2, -2, GamePlayDatas::STATE_SCROLLING, false, true, GamePlayDatas::STATE_SCROLLING},
      {2, -2, GamePlayDatas::STATE_STARTSCROLLING, false, true, GamePlayDatas::STATE_STARTSCROLLING},
      {2, -2, GamePlayDatas::STATE_FAILED, false, true, GamePlayDatas::STATE_FAILED},
      {2, -2, GamePlayDatas::STATE_BOSSATTACK, false, true, GamePlayDatas::STATE_BOSSATTACK},
      {2, -2, GamePlayDatas::STATE_SHOOT, true, true, GamePlayDatas::STATE_SHOOT},
  };
  // The board's turn end, run by the fireball's scroll, leaves the state alone (as during a dung
  // beetle's run), so what the fireball's own end does with it shows.
  Shoot().isDungBeetle_Start = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bounces) + " bounces at y " + std::to_string(c.y));
    ::Bubble& b = Fired(BT::FireBall);
    Place(b, {0, c.y, 0}, {0, 1, 0});
    b.FireBall_CollisionCount = c.bounces;
    GamePlayDatas::CURRENT_STATE = c.stateBefore;
    GamePlay_DestroyBubble::IS_DESTROY = c.popRunning;
    b.ShootLogic();
    EXPECT_EQ(InPool(b), c.ends);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, c.stateAfter);
    if (c.ends) {
      EXPECT_EQ(b.PosX, -1);
      EXPECT_TRUE(b.isFireball);
      EXPECT_EQ(b.transform().position().x, 0);
      EXPECT_EQ(b.transform().position().y, 0);
    } else {
      GamePlay_DestroyBubble::ResetToPool(b);
    }
    GamePlay_DestroyBubble::IS_DESTROY = false;
  }
}

TEST_F(BubbleShot, FireballEndSwitchesTheRingCellsBackOn) {
  Start("N1,N2");
  ::Bubble* ring = Live(1, 0);
  ring->CurrentBubbleType = BT::D1;
  ring->mCircleCollider2D->SetEnabled(false);
  Live(0, 0)->mCircleCollider2D->SetEnabled(false);
  ::Bubble& b = Fired(BT::FireBall);
  b.FireBall_CollisionCount = 2;
  b.ShootLogic();
  EXPECT_TRUE(ring->mCircleCollider2D->enabled());
  EXPECT_FALSE(Live(0, 0)->mCircleCollider2D->enabled());
}

TEST_F(BubbleShot, LostShotEndsTheTurnAndGoesBackToThePool) {
  Start("0");
  for (const char* name : {"TopBlocker", "TopBlocker_1", "TopBlocker_2", "TopBlocker_3", "TopBlocker_4", "TopBlocker_5"})
    Obj(name).SetActive(false);
  ::Bubble& b = Fired();
  Fly(b);
  EXPECT_TRUE(InPool(b));
  EXPECT_FALSE(b.isShoot);
  EXPECT_EQ(b.PosX, -1);
  EXPECT_FLOAT_EQ(b.mCircleCollider2D->radius(), ::Bubble::kLandedRadius);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{kLostSound});
  // It flew until just past the line, then stopped.
  EXPECT_GT(b.transform().localPosition().y, 11);
  EXPECT_LT(b.transform().localPosition().y, 11.31);
}

TEST_F(BubbleShot, StraightUpAnEmptyColumnSnapsIntoRowZero) {
  Start("0");
  ::Bubble& b = Fired(BT::Yellow_Bubble, 0);
  Fly(b);
  ASSERT_FALSE(b.isShoot);
  EXPECT_EQ(b.PosY, 0);
  EXPECT_TRUE(b.PosX == 5 || b.PosX == 6) << b.PosX;
  EXPECT_EQ(Live(b.PosX, 0), &b);
  EXPECT_EQ(b.transform().parent(), &Obj("Bubble_Board").transform());
  EXPECT_FLOAT_EQ(b.mCircleCollider2D->radius(), ::Bubble::kLandedRadius);
  // The landing marks its ice as broken this turn; the turn's ice check (a late level) clears the mark.
  EXPECT_FALSE(b.isBreakingIce);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{kAdhereSound});
  // The plain turn end rebuilt the colour list with the landed colour.
  EXPECT_EQ(Destroy().bubbleTypeList, std::vector<BT>{BT::Yellow_Bubble});
  // The landed bubble wobbles from the landing frame on; once the wobble is over it rests on its cell.
  world_->Advance(0.45);
  EXPECT_EQ(b.transform().localPosition(), GameUtils::GetPosXY(b.PosX, 0));
}

TEST_F(BubbleShot, ABankShotLandsUnderTheRowItMeets) {
  // A full row 3; a shot off the left wall meets it from below and snaps into row 4.
  Start("0/0/0/N2,N2,N2,N2,N2,N2,N2,N2,N2,N2,N2");
  ::Bubble& b = Fired(BT::Red_Bubble, 50);
  Fly(b);
  ASSERT_FALSE(b.isShoot);
  EXPECT_EQ(b.PosY, 4);
  EXPECT_GT(b.PosX, 5);  // right of the middle, after the bounce
  EXPECT_EQ(Live(b.PosX, b.PosY), &b);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{kBounceSound, kAdhereSound}));
  EXPECT_EQ(Destroy().bubbleTypeList, (std::vector<BT>{BT::Purple_Bubble, BT::Red_Bubble}));
}

TEST_F(BubbleShot, ProbeAndTriggerInOneStepLandOnce) {
  Start("N1,N2,N3");
  for (bool probeFirst : {true, false}) {
    SCOPED_TRACE(probeFirst);
    ::Bubble* target = Live(1, 0);
    ::Bubble& b = Fired();
    // Just under the target, so the probe point lies inside it.
    Place(b, CellWorld(1, 0) + Vec3{0, -0.45f, 0}, {0, 1, 0});
    if (probeFirst) {
      EXPECT_TRUE(b.CheckRayCast({b.transform().position().x, b.transform().position().y}, {0, 1}));
      Touch(b, *target->mCircleCollider2D);
    } else {
      Touch(b, *target->mCircleCollider2D);
      b.CheckRayCast({b.transform().position().x, b.transform().position().y}, {0, 1});
    }
    EXPECT_FALSE(b.isShoot);
    EXPECT_FALSE(b.isTriggerChecking);
    EXPECT_EQ(b.PosY, 1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{kAdhereSound});
    GamePlay_DestroyBubble& d = Destroy();
    d.ResetBubble(b.PosX, b.PosY);
  }
}

TEST_F(BubbleShot, ContactsThatAreNoLanding) {
  Start("N1,N2,N3");
  ::Bubble* target = Live(1, 0);
  struct Case {
    const char* what;
    std::function<void(::Bubble& shot)> touch;
  } cases[] = {
      {"its own collider", [](::Bubble& s) { Touch(s, *s.mCircleCollider2D); }},
      {"a falling bubble",
       [&](::Bubble& s) {
         target->isDroping = true;
         Touch(s, *target->mCircleCollider2D);
         s.CheckCollision(*target->mCircleCollider2D);
         target->isDroping = false;
       }},
      {"a top blocker by trigger",
       [&](::Bubble& s) { Touch(s, *Obj("TopBlocker").GetComponent<engine::Collider2D>()); }},
      {"an acorn at the probe", [&](::Bubble& s) { ProbeBox(s, "Bonus_2", 0.292f); }},
      {"the honeycomb trigger box at the probe", [&](::Bubble& s) { ProbeBox(s, "Boss_Collect_TriggerBox", 0.292f); }},
      {"a collider ahead, not yet at the probe", [&](::Bubble& s) { ProbeBox(s, "Wall_Piece", 1.5f); }},
      {"a bubble at the probe below the floor",
       [&](::Bubble& s) {
         Obj("Bubble_Set").transform().SetLocalPosition({0, -5.5f, 0});
         Place(s, CellWorld(1, 0) + Vec3{0, -0.2f, 0}, {0, 1, 0});
         ASSERT_LE(s.transform().position().y, -1.5f);
         EXPECT_FALSE(s.CheckRayCast({s.transform().position().x, s.transform().position().y}, {0, 1}));
         Obj("Bubble_Set").transform().SetLocalPosition({0, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::Bubble& b = Fired();
    Place(b, {2, 0, 0}, {0, 1, 0});  // above the probe floor, below the board
    c.touch(b);
    EXPECT_TRUE(b.isShoot);
    EXPECT_FALSE(b.isTriggerChecking);
    EXPECT_EQ(b.PosX, -1);
    EXPECT_TRUE(TakeSounds().empty());
    GamePlay_DestroyBubble::ResetToPool(b);
  }
  // A wall touched while the bubble is no shot marks it, unless a wobble runs.
  ::Bubble& idle = Ready();
  engine::GameObject& wall = Box("Right_Wall", {3, 0, 0});
  GamePlayDatas::isCollisioning = true;
  Touch(idle, *wall.GetComponent<engine::Collider2D>());
  EXPECT_FALSE(idle.isWall_Collision);
  GamePlayDatas::isCollisioning = false;
  Touch(idle, *wall.GetComponent<engine::Collider2D>());
  EXPECT_TRUE(idle.isWall_Collision);
}

TEST_F(BubbleShot, FireballContactsByKind) {
  struct Case {
    BT kind;
    bool byTrigger;
    int mode;
    bool popped;
    bool colliderOffForAWhile;
  } cases[] = {
      {BT::Green_Bubble, false, GamePlayDatas::GameMode_Collect, true, false},
      {BT::T2, false, 1, true, false},
      {BT::O41, true, 1, true, false},
      {BT::FeatherBall, false, 1, true, false},
      {BT::FeatherBall, true, 1, false, false},
      {BT::T1, false, 1, false, false},
      {BT::T3, true, 1, false, false},
      {BT::M1, false, 1, false, false},
      {BT::D1, false, GamePlayDatas::GameMode_Plug, false, false},
      {BT::D1, false, GamePlayDatas::GameMode_Collect, false, true},
      {BT::Q2, true, GamePlayDatas::GameMode_Plug, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Start("N1,N2,N3");
    GamePlayDatas::GameMode = c.mode;
    ::Bubble* target = Live(1, 0);
    target->CurrentBubbleType = c.kind;
    ::Bubble& b = Fired(BT::FireBall);
    Place(b, CellWorld(1, 0) + Vec3{0, -0.35f, 0}, {0, 1, 0});
    if (c.byTrigger) Touch(b, *target->mCircleCollider2D);
    else EXPECT_TRUE(b.CheckRayCast({b.transform().position().x, b.transform().position().y}, {0, 1}));
    EXPECT_TRUE(b.isShoot);  // the fireball keeps flying
    EXPECT_EQ(Live(1, 0) == nullptr, c.popped);
    EXPECT_EQ(InPool(*target), c.popped);
    EXPECT_EQ(target->mCircleCollider2D->enabled(), !c.colliderOffForAWhile);
    // The collect bubble's collider comes back after 0.2 s, even once the fireball has ended.
    b.FireBall_CollisionCount = 2;
    b.ShootLogic();
    world_->Advance(0.25);
    EXPECT_TRUE(target->mCircleCollider2D->enabled());
  }
}

TEST_F(BubbleShot, SnapTiesAndTheOddRowEdge) {
  Start("0");
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> taken;
    Vec3 at;
    std::pair<int, int> want;
  } cases[] = {
      {"between two columns", {}, GameUtils::GetPosXY(1, 0) * 0.5f, {0, 0}},
      {"between two rows of one column", {{0, 1}}, GameUtils::GetPosXY(0, 2) * 0.5f, {0, 0}},
      {"where column 11 of an odd row would be",
       {{11, 0}, {10, 0}, {11, 2}},
       GameUtils::GetPosXY(10, 1) + Vec3{0.53f, 0, 0},
       {10, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<::Bubble*> fillers;
    for (auto [x, y] : c.taken) {
      ::Bubble& f = Ready();
      *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<::Bubble>(&f);
      fillers.push_back(&f);
    }
    ::Bubble& probe = Ready();
    EXPECT_EQ(probe.CheckCloseRange(c.at), c.want);
    for (auto [x, y] : c.taken) Destroy().ResetBubble(x, y);
    GamePlay_DestroyBubble::ResetToPool(probe);
  }
}

TEST_F(BubbleShot, ABoardWithoutAFreeCellLosesTheShot) {
  Start("0");
  GamePlayDatas::Bubble_Tile = BubbleGrid(12, 2);
  GamePlayDatas::MaxHeight = 2;
  ::Bubble& filler = Ready(BT::Green_Bubble);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x) *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<::Bubble>(&filler);
  *GamePlayDatas::Bubble_Tile.At(11, 1) = {};  // column 11 of an odd row is no cell
  ::Bubble& b = Fired();
  EXPECT_EQ(b.CheckCloseRange(b.transform().localPosition()), (std::pair{-1, -1}));
  engine::LogCapture log;
  b.CheckCollision(*filler.mCircleCollider2D);  // a probed bubble: the landing starts
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("no free cell"));
  EXPECT_TRUE(InPool(b));
  EXPECT_FALSE(b.isShoot);
  EXPECT_FALSE(GamePlayDatas::Bubble_Tile.At(11, 1)->get());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{kLostSound});
}

TEST_F(BubbleShot, HoneyChipModeLandingFarFromTheLastRotatingChipIsPopped) {
  struct Case {
    HT lastChip;
    int chipRow;
    int landRow;
    bool popped;
  } cases[] = {
      {HT::T3, 0, 6, true}, {HT::T3, 0, 5, false}, {HT::T3, 8, 2, true},
      {HT::T3, 8, 3, false}, {HT::T1, 0, 7, false}, {HT::T2, 0, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chipRow) + " -> " + std::to_string(c.landRow));
    Start("N1");
    GamePlayDatas::GameMode = GamePlayDatas::GameMode_HoneyChip;
    ::Bubble& chip = Ready(BT::T3);
    chip.CurrentHoneyChipType = c.lastChip;
    chip.PosY = c.chipRow;
    Setter().HoneyChip_Obj_List = {engine::Ref<::Bubble>(&chip)};
    ::Bubble& b = Fired(BT::Yellow_Bubble);
    b.transform().SetParent(&Obj("Bubble_Board").transform(), false);
    b.transform().SetLocalPosition(GameUtils::GetPosXY(6, c.landRow));
    b.CheckCollision_Process(*b.mCircleCollider2D);
    EXPECT_EQ(InPool(b), c.popped);
    EXPECT_EQ(Live(6, c.landRow) == nullptr, c.popped);
    EXPECT_FALSE(b.isBreakingIce);  // the honey-chip mode leaves the ice flag alone
    // The pop comes before the colour list: a popped shot's colour is not counted.
    EXPECT_EQ(Destroy().bubbleTypeList,
              c.popped ? std::vector<BT>{BT::Green_Bubble} : (std::vector<BT>{BT::Green_Bubble, BT::Yellow_Bubble}));
    // A popped shot plays its pop before the landing's sound.
    EXPECT_EQ(TakeSounds(), c.popped ? (std::vector<std::string>{kLostSound, kAdhereSound})
                                     : std::vector<std::string>{kAdhereSound});
  }
}

TEST_F(BubbleShot, PlugModeLandingUnderABeehiveFillsIt) {
  struct Case {
    const char* what;
    int landRow;
    PT stagePlug;  // the stage grid's plug kind at the landing cell
    PT shotPlug;
    bool fills;
  } cases[] = {{"row 0 under a beehive", 0, PT::P5, PT::None, true},
               {"row 0, a shot that is a plug itself", 0, PT::None, PT::P2, true},
               {"row 0, no beehive", 0, PT::None, PT::None, false},
               {"row 0 under a plug that is no beehive", 0, PT::P1, PT::None, false},
               {"row 1 under a beehive", 1, PT::P5, PT::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No red pair beside the landing cell: the landing matches nothing and ends the turn.
    Start("N1,N1,N2/N3,N4", GamePlayDatas::GameMode_Plug);
    // The stage grid keeps its bubble at the landing cell while the live board's cell is empty.
    ::Bubble* stage = At(1, c.landRow);
    ASSERT_NE(stage, nullptr);
    stage->CurrentPlugType = c.stagePlug;
    *GamePlayDatas::Bubble_Tile.At(1, c.landRow) = {};
    GamePlay_GameClearManager& goals = Goals();
    goals.Collect_Count = 3;
    goals.BeforeCollect_Count = 2;
    ::Bubble& b = Fired(BT::Red_Bubble);
    b.CurrentPlugType = c.shotPlug;
    b.transform().SetParent(&Obj("Bubble_Board").transform(), false);
    b.transform().SetLocalPosition(GameUtils::GetPosXY(1, c.landRow));
    b.CheckCollision_Process(*b.mCircleCollider2D);
    EXPECT_EQ(b.PosX, 1);
    EXPECT_EQ(b.PosY, c.landRow);
    EXPECT_EQ(goals.Collect_Count, c.fills ? 4 : 3);
    EXPECT_EQ(goals.BeforeCollect_Count, c.fills ? 3 : 2);
    EXPECT_EQ(b.CurrentPlugType, c.fills ? PT::P3 : c.shotPlug);
    if (c.shotPlug == PT::None) {
      b.SetBubbleImg();
      EXPECT_EQ(b.ImageSprite(), c.fills ? "Plug_Red" : "Bubble_Red");
    }
  }
}

TEST_F(BubbleShot, ResetBubbleReturnsTheBubbleInThePoolState) {
  Start("N1:O5,N2");
  ::Bubble* b = Live(0, 0);
  b->mCircleCollider2D->SetIsTrigger(false);
  b->mCircleCollider2D->SetRadius(0.2f);
  b->transform().SetLocalScale({1, 1, 1});
  b->bubble_Score = 300;
  GamePlay_DestroyBubble& d = Destroy();
  d.ResetBubble(0, 0);
  EXPECT_TRUE(InPool(*b));
  EXPECT_EQ(Live(0, 0), nullptr);
  EXPECT_EQ(b->CurrentBubbleType, BT::None);
  EXPECT_EQ(b->CurrentObstacleType, Define_GamePlay::ObstacleType::None);
  EXPECT_EQ(b->PosX, -1);
  EXPECT_EQ(b->PosY, -1);
  EXPECT_TRUE(b->mCircleCollider2D->isTrigger());
  EXPECT_FLOAT_EQ(b->mCircleCollider2D->radius(), ::Bubble::kLandedRadius);
  EXPECT_EQ(b->transform().localScale(), (Vec3{0.65f, 0.65f, 1}));
  EXPECT_EQ(b->bubble_Score, b->STANDARD_SCORE);
  // Off the board, an empty cell and a second reset change nothing.
  for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{-1, 0}, {12, 0}, {0, 0}, {5, 3}}) d.ResetBubble(x, y);
  EXPECT_NE(Live(1, 0), nullptr);
  EXPECT_FALSE(InPool(*Live(1, 0)));
}

}  // namespace shot_suite
