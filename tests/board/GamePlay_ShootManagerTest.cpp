#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "data/StaticSet.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_ItemManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using GPD = GamePlayDatas;

namespace shoot_suite {

/// A play scene with the real stage managers (no stand-ins for them) and the shot queue started.
class ShootFixture : public PlayFixture {
 protected:

  /// Builds `map` as `level` with `balls` and starts the queue.
  void Start(const std::string& map, const std::string& balls = "30", int controller = 1, int level = 900) {
    Stage s;
    s.map = map;
    s.balls = balls;
    s.controller = controller;
    Build(s, level);
    world_->Advance(2.5);  // the opening scroll ends (a second's pause, then at most 1.2 s)
    GPD::CURRENT_STATE = GPD::STATE_READY;
    Q().Force_Start();
  }

  GamePlay_ShootManager& Q() {
    return *world_->Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>();
  }
  engine::Transform& Slot(const char* name) { return world_->Find(name)->transform(); }
  Bubble* Ready() { return Q().mReadyBubble.get(); }
  Bubble* Next() { return Q().mChangeBubble.get(); }
  static void Shares(int g, int p, int r, int y) {
    GPD::GreenBubbleCount = g;
    GPD::PurpleBubbleCount = p;
    GPD::RedBubbleCount = r;
    GPD::YellowBubbleCount = y;
  }
  /// The colours (1 to 4) of `n` draws.
  std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<int>(GamePlay_ShootManager::GetBubbleType(Q().MakeShootBubble())));
    return out;
  }
  static int LongestRun(const std::vector<int>& v, int colour = 0) {
    int best = 0, run = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      run = i > 0 && v[i] == v[i - 1] ? run + 1 : 1;
      if (colour == 0 || v[i] == colour) best = std::max(best, run);
    }
    return best;
  }
  /// The fired bubble leaves the cannon (its flight and landing are not part of the queue).
  void FireAndLand() {
    Bubble* fired = Ready();
    ASSERT_NE(fired, nullptr);
    BT kind = fired->CurrentBubbleType;
    Q().Shoot_Bubble();
    Q().SetBallCountText(kind);
    Pool().Despawn(fired->gameObject());
  }
  static bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
  }
};

// ---- the queue and the colour draw ----

using GamePlay_ShootManagerQueue = ShootFixture;

TEST_F(GamePlay_ShootManagerQueue, LevelStartFillsBothSlots) {
  Start("N1,N2,N3,N4", "12");
  GamePlay_ShootManager& q = Q();
  EXPECT_EQ(q.ballCount, 12);
  EXPECT_EQ(q.Ball_Count_Kathy, 0);
  ASSERT_NE(Ready(), nullptr);
  ASSERT_NE(Next(), nullptr);
  EXPECT_EQ(&Ready()->transform().parent()->gameObject(), world_->Find("Shoot_StartPos"));
  EXPECT_EQ(&Next()->transform().parent()->gameObject(), world_->Find("Shoot_ReadyPos"));
  EXPECT_TRUE(Ready()->isReadyBubble);
  EXPECT_FALSE(Next()->isReadyBubble);
  EXPECT_EQ(q.CurrentReadyBubbleType, Ready()->CurrentBubbleType);
  for (Bubble* b : {Ready(), Next()}) {
    EXPECT_TRUE(Near(b->transform().localPosition(), {0, 0, -2}));
    EXPECT_TRUE(Near(b->transform().localScale(), {0.65f, 0.65f, 1}));
    EXPECT_EQ(b->MarkerSprite(), "");
    EXPECT_EQ(b->PosX, -1);
  }
  // The pivot stands halfway between the slots, at the ready slot's depth.
  engine::Vec3 a = Slot("Shoot_StartPos").position(), b = Slot("Shoot_ReadyPos").position();
  EXPECT_TRUE(Near(Slot("Rotation_Pos").position(), {(a.x + b.x) / 2, (a.y + b.y) / 2, a.z}));

  // A second level start returns the old pair to the pool rather than leaving it behind.
  Bubble* oldReady = Ready();
  q.Force_Start();
  // (the pool may hand the same object out again for the new pair)
  if (Pool().IsSpawned(oldReady->gameObject())) {
    EXPECT_TRUE(oldReady == Ready() || oldReady == Next());
  }
  EXPECT_EQ(Slot("Shoot_StartPos").childCount(), 1);
  EXPECT_EQ(Slot("Shoot_ReadyPos").childCount(), 1);
}

TEST_F(GamePlay_ShootManagerQueue, LevelsFiveAndEightOpenWithAFixedPair) {
  struct Case {
    int level;
    BT kind;
  } cases[] = {{5, BT::Red_Bubble}, {8, BT::Green_Bubble}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Start("N1,N2,N3,N4", "30", 1, c.level);
    EXPECT_EQ(Ready()->CurrentBubbleType, c.kind);
    EXPECT_EQ(Next()->CurrentBubbleType, c.kind);
    EXPECT_FALSE(Q().isFirstMake);
    // Later pairs are drawn: over a few rebuilds some bubble has another colour.
    bool other = false;
    for (int i = 0; i < 10 && !other; ++i) {
      Q().FirstReadyBubble();
      other = Ready()->CurrentBubbleType != c.kind || Next()->CurrentBubbleType != c.kind;
    }
    EXPECT_TRUE(other);
  }
}

TEST_F(GamePlay_ShootManagerQueue, DrawNeverGivesThreeAlike) {
  Start("N1,N2,N3,N4");
  Shares(25, 25, 25, 25);
  std::vector<int> v = Draws(3000);
  EXPECT_LE(LongestRun(v), 2);
  std::map<int, int> seen;
  for (int c : v) ++seen[c];
  EXPECT_EQ(seen.size(), 4u);
  for (auto& [colour, n] : seen) EXPECT_GT(n, 500) << colour;

  // With the single-colour switch on, the limit is off and runs of any length occur.
  Shares(0, 0, 100, 0);
  Q().isOnlyOneColor = true;
  EXPECT_EQ(LongestRun(Draws(20)), 20);
}

TEST_F(GamePlay_ShootManagerQueue, DrawLeavesTheRemainderToYellow) {
  Start("N1,N2,N3,N4");
  struct Case {
    int g, p, r, y;
    int minYellow, maxYellow;  // of 3000 draws
    int yellowRun;             // the longest Yellow run is at least this
  } cases[] = {
      {0, 0, 0, 0, 3000, 3000, 3000},  // no shares: Yellow every time, the limit never applies
      {33, 33, 33, 0, 10, 80, 1},      // three colours left: about one draw in a hundred
      {50, 0, 0, 0, 1000, 2000, 3},    // half the draws fall above the shares
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.g << "/" << c.p << "/" << c.r << "/" << c.y);
    Q().Before_Color = 0;
    Q().MakeSameBubbleCount = 0;
    Shares(c.g, c.p, c.r, c.y);
    std::vector<int> v = Draws(3000);
    int yellow = static_cast<int>(std::count(v.begin(), v.end(), 4));
    EXPECT_GE(yellow, c.minYellow);
    EXPECT_LE(yellow, c.maxYellow);
    EXPECT_GE(LongestRun(v, 4), c.yellowRun);
    for (int colour = 1; colour <= 3; ++colour) EXPECT_LE(LongestRun(v, colour), 2);
  }
}

TEST_F(GamePlay_ShootManagerQueue, DrawWithOneDrawableColourEnds) {
  Start("N1,N2,N3,N4");
  // Shares naming one colour leave no second colour to break a run: the third draw is taken.
  for (int colour = 1; colour <= 4; ++colour) {
    SCOPED_TRACE(colour);
    Shares(colour == 1 ? 100 : 0, colour == 2 ? 100 : 0, colour == 3 ? 100 : 0, colour == 4 ? 100 : 0);
    std::vector<int> v = Draws(10);
    EXPECT_EQ(std::count(v.begin(), v.end(), colour), 10);
  }
  // Shares over 100 in all: the first colour covers every draw.
  Shares(100, 50, 0, 0);
  EXPECT_EQ(LongestRun(Draws(6)), 6);
}

TEST_F(GamePlay_ShootManagerQueue, NarrowingToTheColoursOnTheBoard) {
  struct Case {
    const char* map;
    int controller;
    std::vector<std::string> possible;  // empty: the name comes back unchanged
  } cases[] = {
      {"N1,N2,N3,N4", 1, {}},
      {"N1,N2,N3", 1, {"Green_Bubble", "Purple_Bubble", "Red_Bubble"}},
      {"N2,N2/N4", 1, {"Purple_Bubble", "Yellow_Bubble"}},
      {"N3", 1, {"Red_Bubble"}},
      {"R1:O41", 1, {"Yellow_Bubble"}},  // no plain colour left
      {"N1,N2", GPD::GameMode_HoneyChip, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Start(c.map, "30", c.controller);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[Q().Changing_mChangebubble("Blue_Bubble")];
    if (c.possible.empty()) {
      EXPECT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen.begin()->first, "Blue_Bubble");
      continue;
    }
    EXPECT_EQ(seen.size(), c.possible.size());
    for (const std::string& name : c.possible) EXPECT_GT(seen[name], 0) << name;
  }
}

TEST_F(GamePlay_ShootManagerQueue, RemainingColourUpdateSharesEqually) {
  struct Case {
    const char* map;
    std::array<int, 4> shares;
    bool onlyOne;
  } cases[] = {
      {"N1,N2,N3,N4", {25, 25, 25, 25}, false},
      {"N1,N2,N3", {33, 33, 33, 0}, false},
      {"N2,N4,N4", {0, 50, 0, 50}, false},
      {"N3,N3", {0, 0, 100, 0}, true},
      {"R1:O41", {0, 0, 0, 0}, false},  // no colour: every share is 0, the draw gives Yellow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Start(c.map);
    Shares(7, 8, 9, 10);
    Q().CheckRemainBubble_Change();
    EXPECT_EQ((std::array<int, 4>{GPD::GreenBubbleCount, GPD::PurpleBubbleCount, GPD::RedBubbleCount,
                                   GPD::YellowBubbleCount}),
              c.shares);
    EXPECT_EQ(Q().isOnlyOneColor, c.onlyOne);
  }
}

TEST_F(GamePlay_ShootManagerQueue, RemainingColourUpdateReplacesAnAbsentReadyBubble) {
  Start("N1,N1,N1");
  Ready()->CurrentBubbleType = BT::Yellow_Bubble;
  Bubble* old = Ready();
  Q().CheckRemainBubble_Change();
  EXPECT_TRUE(Q().isRemainChange);
  EXPECT_FALSE(Pool().IsSpawned(old->gameObject()) && old == Ready());
  EXPECT_EQ(Ready()->CurrentBubbleType, BT::Green_Bubble);
  EXPECT_EQ(Next()->CurrentBubbleType, BT::Green_Bubble);
  EXPECT_EQ(Q().CurrentReadyBubbleType, BT::Green_Bubble);
  // A ready bubble of a colour on the board stays.
  Q().isRemainChange = false;
  Bubble* kept = Ready();
  Q().CheckRemainBubble_Change();
  EXPECT_FALSE(Q().isRemainChange);
  EXPECT_EQ(Ready(), kept);
}

TEST_F(GamePlay_ShootManagerQueue, SpendingBallsAndTheFiveLeftSound) {
  Start("N1,N2", "8");
  GamePlay_ShootManager& q = Q();
  engine::GameObject& hud = world_->CreateObject("Hud");
  auto& count = world_->CreateObject("Count", &hud).AddComponent<engine::TextRenderer>();
  auto& friends = world_->CreateObject("Friends", &hud).AddComponent<engine::TextRenderer>();

  // Without a HUD the count is kept all the same.
  q.SetBallCountText(BT::Green_Bubble);
  EXPECT_EQ(q.ballCount, 7);

  q.Ball_Count_Text = &count;
  q.Ball_Count_Kathy_Text = &friends;
  q.Ball_Count_Kathy = 2;
  TakeSounds();
  // The friend's balls go first; item balls cost nothing.
  struct Step {
    BT kind;
    int balls, kathy;
    const char* text;
    bool friendsShown;
  } steps[] = {
      {BT::Red_Bubble, 7, 1, "7", true},     {BT::FireBall, 7, 1, "7", true},
      {BT::Purple_Bubble, 7, 0, "7", false}, {BT::RainBowBall, 7, 0, "7", false},
      {BT::Green_Bubble, 6, 0, "6", false},  {BT::M1, 5, 0, "5", false},
      {BT::FireBall, 5, 0, "5", false},      {BT::Green_Bubble, 4, 0, "4", false},
  };
  int stepNo = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(stepNo++);
    q.SetBallCountText(s.kind);
    EXPECT_EQ(q.ballCount, s.balls);
    EXPECT_EQ(q.Ball_Count_Kathy, s.kathy);
    EXPECT_EQ(count.text(), s.text);
    EXPECT_EQ(friends.gameObject().activeSelf(), s.friendsShown);
    if (s.friendsShown) {
      EXPECT_EQ(friends.text(), "(+" + std::to_string(s.kathy) + ")");
    }
    world_->Advance(3.0);  // any sound has ended before the next shot
  }
  std::vector<std::string> sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "wb2_Remain5Bubble"), 1);

  // A stage that starts with five or fewer never plays it: the count never stands at five after a shot.
  Start("N1,N2", "5");
  TakeSounds();
  Q().SetBallCountText(BT::Green_Bubble);
  Q().SetBallCountText(BT::FireBall);
  sounds = TakeSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "wb2_Remain5Bubble"), 0);
}

TEST_F(GamePlay_ShootManagerQueue, OneBallLeft) {
  // One ball at the start: no next bubble.
  Start("N1,N2,N3", "1");
  EXPECT_NE(Ready(), nullptr);
  EXPECT_EQ(Next(), nullptr);
  EXPECT_EQ(Slot("Shoot_ReadyPos").childCount(), 0);

  // Two balls: after the first shot's refill no next bubble follows.
  Start("N1,N2,N3", "2");
  ASSERT_NE(Next(), nullptr);
  Bubble* second = Next();
  FireAndLand();
  Q().MoveToShootPoint();
  world_->Advance(0.3);
  EXPECT_EQ(Ready(), second);
  EXPECT_EQ(Next(), nullptr);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_FALSE(Q().isChanging);

  // A fireball made from the last ball: the real last ball waits in the next slot, with the colour of
  // the board's last plain bubble in row-then-column order (here the red one of row 1).
  Start("N1,N2/N3,R1:O41", "1");
  Q().MakeFireBall();
  EXPECT_EQ(Ready()->CurrentBubbleType, BT::FireBall);
  EXPECT_EQ(Q().CurrentReadyBubbleType, BT::FireBall);
  EXPECT_EQ(Ready()->ImageSprite(), "Item_Fire");
  Q().ReadyBubble_LastRainBow_ForItemUse();
  ASSERT_NE(Next(), nullptr);
  EXPECT_EQ(Next()->CurrentBubbleType, BT::Red_Bubble);
  EXPECT_EQ(&Next()->transform().parent()->gameObject(), world_->Find("Shoot_ReadyPos"));
  EXPECT_EQ(Slot("Shoot_ReadyPos").childCount(), 1);
  // Calling it again does not leave a second bubble behind.
  Q().ReadyBubble_LastRainBow();
  EXPECT_EQ(Slot("Shoot_ReadyPos").childCount(), 1);
}

TEST_F(GamePlay_ShootManagerQueue, DungBeetleSpriteOnTheQueue) {
  Start("N1,N2,N3");
  world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>()->isDungBeetle = true;
  Q().FirstReadyBubble();
  EXPECT_EQ(Ready()->ImageSprite(), "Bubble_Dung");
  EXPECT_EQ(Next()->ImageSprite(), "Bubble_Dung");
  EXPECT_NE(Ready()->CurrentBubbleType, BT::None);  // the look only: the colour stays
}

// ---- firing and swapping ----

using GamePlay_ShootManagerMoves = ShootFixture;

TEST_F(GamePlay_ShootManagerMoves, SwapTradesTheBubblesInPointTwoSeconds) {
  StaticSet::IS_LOG_INGAME = true;
  Start("N1,N2,N3,N4");
  Bubble* a = Ready();
  Bubble* b = Next();
  engine::Vec3 readyAt = a->transform().position(), nextAt = b->transform().position();
  engine::LogCapture log;
  TakeSounds();

  Q().Changing_Bubble_Down();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
  Q().Changing_Bubble_Up();
  EXPECT_TRUE(Q().isChanging);
  EXPECT_TRUE(log.Contains("Changing"));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_Bubble_Chage"}));
  EXPECT_EQ(Ready(), b);
  EXPECT_EQ(Q().CurrentReadyBubbleType, b->CurrentBubbleType);

  world_->Advance(0.1);
  EXPECT_TRUE(Q().isChanging);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
  world_->Advance(0.15);
  EXPECT_FALSE(Q().isChanging);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_TRUE(b->isReadyBubble);
  EXPECT_FALSE(a->isReadyBubble);
  EXPECT_EQ(&b->transform().parent()->gameObject(), world_->Find("Shoot_StartPos"));
  EXPECT_EQ(&a->transform().parent()->gameObject(), world_->Find("Shoot_ReadyPos"));
  EXPECT_TRUE(Near(b->transform().position(), readyAt));
  EXPECT_TRUE(Near(a->transform().position(), nextAt));
  EXPECT_NEAR(b->transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_NEAR(Slot("Rotation_Pos").localEulerAngles().z, 0, 1e-3);
  EXPECT_TRUE(log.Contains("?!?!?!?!?!?!?!?!? = 2"));
}

TEST_F(GamePlay_ShootManagerMoves, SwapRefusals) {
  struct Case {
    const char* name;
    std::string balls;
    BT readyKind, nextKind;  // None: as drawn
    bool aiming;
    int state;
    bool swaps;
  } cases[] = {
      {"plain", "30", BT::None, BT::None, false, GPD::STATE_READY, true},
      {"bomb ready", "30", BT::M1, BT::None, false, GPD::STATE_READY, false},
      {"fireball ready", "30", BT::FireBall, BT::None, false, GPD::STATE_READY, false},
      {"rainbow ready", "30", BT::RainBowBall, BT::None, false, GPD::STATE_READY, false},
      {"feather ready", "30", BT::FeatherBall, BT::None, false, GPD::STATE_READY, false},
      {"aiming", "30", BT::None, BT::None, true, GPD::STATE_READY, false},
      {"one ball left", "1", BT::None, BT::Green_Bubble, false, GPD::STATE_READY, false},
      {"one ball, fireball next", "1", BT::None, BT::FireBall, false, GPD::STATE_READY, true},
      {"one ball, rainbow next", "1", BT::None, BT::RainBowBall, false, GPD::STATE_READY, true},
      {"shot flying", "30", BT::None, BT::None, false, GPD::STATE_SHOOT, false},
      {"scrolling", "30", BT::None, BT::None, false, GPD::STATE_SCROLLING, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("N1,N2,N3,N4", "30");
    Q().ballCount = std::stoi(c.balls);
    if (c.readyKind != BT::None) Ready()->CurrentBubbleType = c.readyKind;
    if (c.nextKind != BT::None) Next()->CurrentBubbleType = c.nextKind;
    Q().isDrawAimLine = c.aiming;
    GPD::CURRENT_STATE = c.state;
    Bubble* ready = Ready();
    EXPECT_EQ(Q().IsChangeRefused(), !c.swaps && c.state == GPD::STATE_READY);
    Q().Changing_Bubble_Down();
    Q().Changing_Bubble_Up();
    world_->Advance(0.3);
    EXPECT_EQ(Ready() != ready, c.swaps);
    EXPECT_EQ(GPD::CURRENT_STATE, c.swaps ? GPD::STATE_READY : c.state);
    EXPECT_FALSE(Q().isChanging);
  }
  // Pressing while aiming leaves the aim line drawing; an accepted press stops it.
  Start("N1,N2,N3,N4");
  Q().Changing_Bubble_Down();
  EXPECT_FALSE(Q().isDrawAimLine);
}

TEST_F(GamePlay_ShootManagerMoves, FlybugTurnsTheSwapIntoAReturnToReady) {
  Start("N1,N2,N3,N4");
  world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>()->isFlybug = true;
  Bubble* ready = Ready();
  Q().Changing_Bubble_Down();
  Q().Changing_Bubble_Up();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_FALSE(Q().isChanging);
  EXPECT_EQ(Ready(), ready);
}

TEST_F(GamePlay_ShootManagerMoves, AMovementBlocksFiringAndOtherMovements) {
  StaticSet::IS_LOG_INGAME = true;
  Start("N1,N2,N3,N4");
  Bubble* a = Ready();
  Bubble* b = Next();
  Q().Changing_Bubble_Down();
  Q().Changing_Bubble_Up();
  ASSERT_TRUE(Q().isChanging);

  engine::LogCapture log;
  Q().Shoot_Bubble();
  EXPECT_TRUE(log.Contains("버블 바꾸는중"));
  EXPECT_TRUE(Ready()->isReadyBubble);
  Q().MoveToShootPoint();
  EXPECT_TRUE(log.Contains("here"));
  EXPECT_EQ(log.CountErrors(), 1);
  Q().Change_Bubble();  // a second swap while the first runs
  world_->Advance(0.3);
  EXPECT_EQ(Ready(), b);
  EXPECT_EQ(Next(), a);
  EXPECT_FALSE(Q().isChanging);
}

TEST_F(GamePlay_ShootManagerMoves, FiringAndTheNextBubbleMovingIn) {
  Start("N1,N2,N3,N4", "10");
  Bubble* fired = Ready();
  Bubble* second = Next();
  Q().isDrawAimLine = true;
  Q().Shoot_Bubble();
  EXPECT_FALSE(fired->isReadyBubble);
  EXPECT_EQ(Ready(), fired);  // kept until the next bubble moves in (the shot spent its ball)
  Pool().Despawn(fired->gameObject());

  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  Q().MoveToShootPoint();
  EXPECT_EQ(Ready(), second);
  EXPECT_TRUE(second->isReadyBubble);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
  EXPECT_TRUE(Q().isChanging);
  EXPECT_EQ(&second->transform().parent()->gameObject(), world_->Find("Shoot_StartPos"));
  world_->Advance(0.1);
  EXPECT_TRUE(Q().isChanging);
  world_->Advance(0.15);
  EXPECT_FALSE(Q().isChanging);
  EXPECT_TRUE(Near(second->transform().localPosition(), {0, 0, -2}));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  ASSERT_NE(Next(), nullptr);
  EXPECT_EQ(&Next()->transform().parent()->gameObject(), world_->Find("Shoot_ReadyPos"));
  EXPECT_EQ(Q().ballCount, 9);

  // The queue is empty after the last ball: the movement logs and leaves it so.
  Q().mChangeBubble.reset();
  engine::LogCapture log;
  Q().MoveToShootPoint();
  EXPECT_TRUE(log.Contains("mReadyBubble is Null !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
  EXPECT_EQ(Ready(), nullptr);
  EXPECT_FALSE(Q().isChanging);
}

TEST_F(GamePlay_ShootManagerMoves, AnEndStateWithinTheMovementStopsTheTurn) {
  for (int end : {GPD::STATE_SUCCESS, GPD::STATE_FAILED}) {
    SCOPED_TRACE(end);
    Start("N1,N2,N3,N4");
    Bubble* second = Next();
    FireAndLand();
    Q().MoveToShootPoint();
    world_->Advance(0.1);
    GPD::CURRENT_STATE = end;
    world_->Advance(0.2);
    EXPECT_EQ(Ready(), second);
    EXPECT_TRUE(Near(second->transform().localPosition(), {0, 0, -2}));
    EXPECT_EQ(Next(), nullptr);  // no refill
    EXPECT_EQ(Slot("Shoot_ReadyPos").childCount(), 0);
    EXPECT_EQ(GPD::CURRENT_STATE, end);
    EXPECT_TRUE(Q().isChanging);  // until the next level start
  }
  Q().Force_Start();
  EXPECT_FALSE(Q().isChanging);
}

TEST_F(GamePlay_ShootManagerMoves, LastBallTakesTheLastColour) {
  struct Case {
    const char* map;
    int ballsAfterShot;
    int controller;
    BT drawn, expected;
  } cases[] = {
      {"N1,N1/N1", 1, 1, BT::Red_Bubble, BT::Green_Bubble},      // one colour left
      {"R1:O41", 1, 1, BT::Red_Bubble, BT::None},                // none left
      {"N1,N2", 1, 1, BT::Red_Bubble, BT::Red_Bubble},           // two colours: as drawn
      {"N1,N1", 1, GPD::GameMode_HoneyChip, BT::Red_Bubble, BT::Red_Bubble},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Start(c.map, std::to_string(c.ballsAfterShot + 1), c.controller);
    ASSERT_NE(Next(), nullptr);
    Next()->CurrentBubbleType = c.drawn;
    Next()->SetBubbleImg();
    Bubble* second = Next();
    FireAndLand();
    Q().MoveToShootPoint();
    world_->Advance(0.3);
    EXPECT_EQ(Ready(), second);
    EXPECT_EQ(second->CurrentBubbleType, c.expected);
    EXPECT_EQ(Q().CurrentReadyBubbleType, c.expected);
    EXPECT_TRUE(Near(second->transform().localPosition(), {0, 0, -2}));
  }
}

TEST_F(GamePlay_ShootManagerMoves, AFireballTurnWithOneBallLeftEndsWithTheLastBallIn) {
  Start("N1,N2/N3", "1");
  auto* items = world_->Find("GamePlay_ItemManager")->GetComponent<GamePlay_ItemManager>();
  items->isUsingFireball = true;
  BT drawn = Ready()->CurrentBubbleType;
  Q().MakeFireBall();
  EXPECT_EQ(Ready()->BeforeBubbleType, drawn);
  Q().ReadyBubble_LastRainBow_ForItemUse();
  ASSERT_NE(Next(), nullptr);
  Bubble* last = Next();

  FireAndLand();
  EXPECT_FALSE(items->isUsingFireball);
  EXPECT_EQ(Q().ballCount, 1);  // the fireball cost nothing
  Q().MoveToShootPoint();
  world_->Advance(0.3);
  EXPECT_EQ(Ready(), last);
  EXPECT_EQ(Ready()->CurrentBubbleType, BT::Red_Bubble);
  EXPECT_EQ(Q().CurrentReadyBubbleType, BT::Red_Bubble);
  EXPECT_EQ(Next(), nullptr);
  EXPECT_EQ(Q().ballCount, 1);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_FALSE(Q().isChanging);
}

TEST_F(GamePlay_ShootManagerMoves, ExtraMovesRebuildTheQueue) {
  for (int balls : {1, 5}) {
    SCOPED_TRACE(balls);
    Start("N1,N2,N3,N4", "1");
    FireAndLand();
    Q().MoveToShootPoint();  // the queue is empty now
    ASSERT_EQ(Ready(), nullptr);
    Q().ballCount += balls;
    Q().plusMoveReadyBubble();
    ASSERT_NE(Ready(), nullptr);
    EXPECT_TRUE(Ready()->isReadyBubble);
    EXPECT_EQ(Q().CurrentReadyBubbleType, Ready()->CurrentBubbleType);
    EXPECT_EQ(Next() != nullptr, balls >= 2);
  }
}

}  // namespace shoot_suite
