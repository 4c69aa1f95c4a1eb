#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GameUtils.h"
#include "board/SpringPhysicsManager.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using engine::Vec3;

namespace wobble_suite {

// Two full rows and a part of a third, all plain colours, so (2, 1) has six plain neighbours.
constexpr const char* kThreeRows = "N1,N2,N3,N4,N1,N2/N3,N4,N1,N2,N3/N1,N2,N3,N4,N1,N2";

class Wobble : public PlayFixture {
 protected:
  void Start(const std::string& map) {
    BuildMap(map);
    world_->Advance(3.2);  // the opening scroll ends and the goal card closes
    ClearQueue();
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
    GamePlayDatas::isCollisioning = false;
  }
  SpringPhysicsManager& Manager() {
    return *world_->Find(SpringPhysicsManager::kName)->GetComponent<SpringPhysicsManager>();
  }
  static ::Bubble& Live(int x, int y) {
    ::Bubble* b = ::Bubble::AtCell(x, y);
    EXPECT_NE(b, nullptr) << x << "," << y;
    return *b;
  }
  /// The push of the wobble the bubble at (x, y) runs; fails when it runs none.
  engine::Vec2 PushOf(int x, int y) {
    ::Bubble& b = Live(x, y);
    auto it = Manager().animationList.find(b.TweenCount);
    if (it == Manager().animationList.end()) {
      ADD_FAILURE() << "no wobble at " << x << "," << y;
      return {};
    }
    EXPECT_EQ(it->second.mBubble.get(), &b);
    return it->second.InputForce;
  }
  static Vec3 Pos(::Bubble& b) { return b.transform().localPosition(); }
  static Vec3 Scale(::Bubble& b) { return b.transform().localScale(); }
  static void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
  }
  /// Whether the bubble rests: in its cell, at rest scale, no wobble.
  void ExpectAtRest(::Bubble& b) {
    ExpectNear(Pos(b), GameUtils::GetPosXY(b.PosX, b.PosY), 1e-5f);
    ExpectNear(Scale(b), SpringPhysicsManager::kRestScale, 1e-5f);
    EXPECT_EQ(b.TweenCount, -1);
    EXPECT_FALSE(b.collisionTween_position.IsActive());
    EXPECT_FALSE(b.collisionTween_scale.IsActive());
  }
};

TEST_F(Wobble, TheManagerSitsOnItsObjectAndBubblesFindIt) {
  Start(kThreeRows);
  engine::GameObject* obj = world_->Find("SpringPhysicsManager");
  ASSERT_NE(obj, nullptr);
  ASSERT_NE(obj->GetComponent<SpringPhysicsManager>(), nullptr);
  EXPECT_EQ(obj->transform().parent(), &engine::Scenes::GetRoot(GamePlayScene::kName)->transform());
  EXPECT_EQ(Live(2, 1).mSpringPhysicsManager.get(), obj);
  EXPECT_TRUE(Manager().animationList.empty());
  EXPECT_EQ(Manager().TweenCount, 0);
}

TEST_F(Wobble, ALandingPushesItsNeighboursAwayAndItselfAlongTheFlight) {
  Start(kThreeRows);
  ::Bubble& landed = Live(2, 1);  // an odd row
  landed.bubbleShoot_lDirection = {0.6f, 0.8f, 0};
  landed.ShowCollisionAction();

  constexpr float k = 0.125f;
  struct Case {
    int x, y;
    float px, py;
  } cases[] = {
      {1, 1, -0.53f * k, 0},          {3, 1, 0.53f * k, 0},           // same row
      {3, 2, 0.265f * k, -0.45f * k}, {2, 2, -0.265f * k, -0.45f * k},  // below
      {3, 0, 0.265f * k, 0.45f * k},  {2, 0, -0.265f * k, 0.45f * k},   // above
      {2, 1, 0.6f * k, 0.8f * k},                                       // itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    engine::Vec2 p = PushOf(c.x, c.y);
    EXPECT_NEAR(p.x, c.px, 1e-5);
    EXPECT_NEAR(p.y, c.py, 1e-5);
  }
  // Keys in the board's neighbour order, the landed bubble last.
  std::vector<double> keys;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {3, 2}, {2, 2}, {3, 0}, {2, 0}, {2, 1}})
    keys.push_back(Live(x, y).TweenCount);
  EXPECT_EQ(keys, (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Manager().TweenCount, 7);
  EXPECT_EQ(Manager().animationList.size(), 7u);
  // Cells that are not neighbours are left alone.
  EXPECT_EQ(Live(0, 1).TweenCount, -1);
  EXPECT_EQ(Live(4, 0).TweenCount, -1);
  EXPECT_TRUE(GamePlayDatas::isCollisioning);
}

TEST_F(Wobble, OnlyPlainColoursWobble) {
  struct Case {
    const char* what;
    BT neighbours;  // every neighbour of the landed bubble
    BT landed;
    bool neighboursWobble, landedWobbles;
  } cases[] = {
      {"plain", BT::Purple_Bubble, BT::Green_Bubble, true, true},
      {"blocks", BT::O41, BT::Green_Bubble, false, true},
      {"ice", BT::O47, BT::Yellow_Bubble, false, true},
      {"bombs", BT::M1, BT::Red_Bubble, false, true},
      {"honey chips", BT::D1, BT::Red_Bubble, false, true},
      {"a landed bomb", BT::Purple_Bubble, BT::M1, true, false},
      {"a landed rainbow ball", BT::Purple_Bubble, BT::RainBowBall, true, false},
      {"a landed fireball", BT::Purple_Bubble, BT::FireBall, true, false},
  };
  Start(kThreeRows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<::Bubble*> around;
    for (const GameUtils::Cell& n : GameUtils::Neighbours(2, 1)) around.push_back(&Live(n.x, n.y));
    for (::Bubble* b : around) b->CurrentBubbleType = c.neighbours;
    ::Bubble& landed = Live(2, 1);
    landed.CurrentBubbleType = c.landed;
    size_t before = Manager().animationList.size();
    landed.ShowCollisionAction();
    for (::Bubble* b : around) EXPECT_EQ(b->TweenCount != -1, c.neighboursWobble) << b->PosX << "," << b->PosY;
    EXPECT_EQ(landed.TweenCount != -1, c.landedWobbles);
    EXPECT_EQ(Manager().animationList.size() - before, (c.neighboursWobble ? 6u : 0u) + (c.landedWobbles ? 1u : 0u));
    world_->Advance(0.5);  // every wobble has ended
    EXPECT_TRUE(Manager().animationList.empty());
  }
}

TEST_F(Wobble, ALandingAtTheEdgeSkipsCellsOffTheBoardAndEmptyCells) {
  Start("N1,0,N4/N3,N2");
  ::Bubble& landed = Live(0, 0);  // of its neighbours only (0, 1) holds a bubble; four are off the board
  landed.ShowCollisionAction();
  EXPECT_EQ(Manager().animationList.size(), 2u);
  EXPECT_NE(landed.TweenCount, -1);
  EXPECT_NE(Live(0, 1).TweenCount, -1);
  EXPECT_EQ(Live(2, 0).TweenCount, -1);
  EXPECT_EQ(Live(1, 1).TweenCount, -1);
}

TEST_F(Wobble, AWobbleSwingsOutBackPastItsCellAndRests) {
  Start(kThreeRows);
  ::Bubble& b = Live(3, 1);
  const Vec3 cell = GameUtils::GetPosXY(3, 1);
  const Vec3 push{0.08f, -0.04f, 0};
  Manager().AddForce(b.TweenCount, b, push, 0.1f, 2, false);
  EXPECT_EQ(b.collisionTween_position, Manager().animationList.at(1).TweenSequence_Position);
  EXPECT_EQ(b.collisionTween_scale, Manager().animationList.at(1).TweenSequence_Scale);
  EXPECT_FLOAT_EQ(Manager().animationList.at(1).ElasticTime, 0.1f);
  EXPECT_FLOAT_EQ(Manager().animationList.at(1).ElasticCount, 2);

  // Samples every 0.05 s: the offset from the cell as a share of the push, and the scale's height.
  // Mid-step values tell the eases apart: out-cubic is 0.875 of the way at half time, in-cubic 0.125.
  struct Sample {
    float share, height;
  } samples[] = {
      {0.875f, 0.53625f}, {1, 0.52f},            // out by the push (out-cubic), squashing
      {0.875f, 0.63375f}, {0, 0.65f},            // back to the cell (in-cubic), stretching back
      {-0.4375f, 0.53625f}, {-0.5f, 0.52f},      // half as far the other way (out-cubic)
      {-0.4375f, 0.63375f},                      // back again (in-cubic)
  };
  double t = 0;
  for (const Sample& s : samples) {
    world_->Advance(0.05);
    t += 0.05;
    SCOPED_TRACE(t);
    ExpectNear(Pos(b), cell + push * s.share);
    ExpectNear(Scale(b), {0.65f, s.height, 1});
    EXPECT_EQ(b.TweenCount, 1);
  }
  world_->Advance(0.07);  // ended at 0.4 s
  ExpectAtRest(b);
  EXPECT_TRUE(Manager().animationList.empty());
}

TEST_F(Wobble, APushWhileWobblingRestartsFromTheCell) {
  Start(kThreeRows);
  ::Bubble& b = Live(3, 1);
  const Vec3 cell = GameUtils::GetPosXY(3, 1);
  Manager().AddForce(b.TweenCount, b, {0.1f, 0, 0}, 0.1f, 2, false);
  world_->Advance(0.05);
  ASSERT_GT(Pos(b).x - cell.x, 0.05f);  // on its way out
  engine::TweenRef oldPosition = b.collisionTween_position, oldScale = b.collisionTween_scale;

  const Vec3 second{0, 0.06f, 0};
  Manager().AddForce(b.TweenCount, b, second, 0.1f, 2, false);
  // The old wobble is gone and the bubble jumped back before the new one started.
  EXPECT_FALSE(oldPosition.IsActive());
  EXPECT_FALSE(oldScale.IsActive());
  EXPECT_EQ(Manager().animationList.count(1), 0u);
  EXPECT_EQ(b.TweenCount, 2);
  ExpectNear(Pos(b), cell, 1e-6f);
  ExpectNear(Scale(b), SpringPhysicsManager::kRestScale, 1e-6f);

  world_->Advance(0.1);  // the new swing starts from the cell, not from where the old one was
  ExpectNear(Pos(b), cell + second);
  world_->Advance(0.25);  // past the old wobble's end, still in the new one
  EXPECT_EQ(b.TweenCount, 2);
  world_->Advance(0.07);
  ExpectAtRest(b);
  EXPECT_TRUE(Manager().animationList.empty());
}

TEST_F(Wobble, TweenCompleteRestoresTheCellAndScaleButKeepsATornadosShrink) {
  Start(kThreeRows);
  for (bool tornado : {false, true}) {
    SCOPED_TRACE(tornado);
    ::Bubble& b = Live(3, 1);
    Manager().AddForce(b.TweenCount, b, {0.1f, 0.05f, 0}, 0.1f, 2, false);
    world_->Advance(0.05);
    const double key = b.TweenCount;
    b.isTornading = tornado;
    const Vec3 shrunk{0.3f, 0.3f, 1};
    if (tornado) b.transform().SetLocalScale(shrunk);
    Manager().Tween_Complete(key);
    ExpectNear(Pos(b), GameUtils::GetPosXY(3, 1), 1e-6f);
    ExpectNear(Scale(b), tornado ? shrunk : SpringPhysicsManager::kRestScale, 1e-6f);
    EXPECT_EQ(b.TweenCount, -1);
    EXPECT_FALSE(b.collisionTween_position.IsActive());
    EXPECT_FALSE(b.collisionTween_scale.IsActive());
    EXPECT_EQ(Manager().animationList.count(key), 0u);
    // An ended key, and one never handed out, change nothing.
    b.transform().SetLocalPosition({1, 1, 0});
    Manager().Tween_Complete(key);
    Manager().Tween_Complete(99);
    ExpectNear(Pos(b), {1, 1, 0}, 0);
    b.transform().SetLocalPosition(GameUtils::GetPosXY(3, 1));
    b.transform().SetLocalScale(SpringPhysicsManager::kRestScale);
    b.isTornading = false;
  }
}

TEST_F(Wobble, EveryPushHasItsOwnHalfSecondOfTheCollisionFlag) {
  Start(kThreeRows);
  ::Bubble& first = Live(1, 1);
  ::Bubble& second = Live(3, 1);
  Manager().AddForce(first.TweenCount, first, {0.05f, 0, 0}, 0.1f, 2, false);
  EXPECT_TRUE(GamePlayDatas::isCollisioning);
  world_->Advance(0.3);
  Manager().AddForce(second.TweenCount, second, {0.05f, 0, 0}, 0.1f, 2, false);
  world_->Advance(0.15);  // 0.45 s after the first push
  EXPECT_TRUE(GamePlayDatas::isCollisioning);
  world_->Advance(0.1);  // the first push's half second is over: the flag goes, the second wobble runs on
  EXPECT_FALSE(GamePlayDatas::isCollisioning);
  EXPECT_NE(second.TweenCount, -1);
  // The second push's own timer still runs out and clears the flag again.
  GamePlayDatas::isCollisioning = true;
  world_->Advance(0.2);  // 0.45 s after the second push
  EXPECT_TRUE(GamePlayDatas::isCollisioning);
  world_->Advance(0.1);
  EXPECT_FALSE(GamePlayDatas::isCollisioning);
}

TEST_F(Wobble, ARealLandingWobblesItsNeighboursBackIntoTheirCells) {
  // A full top row of alternating colours; a yellow shot straight up lands under the middle.
  Start("N1,N2,N1,N2,N1,N2,N1,N2,N1,N2,N1,N2");
  engine::GameObject& slot = *world_->Find("Shoot_StartPos");
  slot.transform().SetLocalEulerAngles({0, 0, 0});
  ::Bubble& shot = *Pool().Spawn("Yellow_Bubble", &slot.transform())->GetComponent<::Bubble>();
  shot.CurrentBubbleType = BT::Yellow_Bubble;
  shot.SetBubbleImg();
  shot.Shoot();
  for (double t = 0; t < 3 && shot.isShoot; t += 1.0 / 60) world_->Step(1.0 / 60);
  ASSERT_FALSE(shot.isShoot);
  ASSERT_EQ(shot.PosY, 1);
  const Vec3 landedCell = GameUtils::GetPosXY(shot.PosX, shot.PosY);

  std::vector<::Bubble*> around;
  for (const GameUtils::Cell& c : GameUtils::Neighbours(shot.PosX, shot.PosY))
    if (::Bubble* b = ::Bubble::AtCell(c.x, c.y)) around.push_back(b);
  ASSERT_EQ(around.size(), 2u);  // the two above it

  world_->Advance(0.05);
  for (::Bubble* b : around) {
    SCOPED_TRACE(testing::Message() << b->PosX << "," << b->PosY);
    Vec3 cell = GameUtils::GetPosXY(b->PosX, b->PosY);
    Vec3 off = Pos(*b) - cell, away = cell - landedCell;
    EXPECT_GT(off.x * away.x + off.y * away.y, 0);  // pushed away from the landing
    EXPECT_LT(Scale(*b).y, SpringPhysicsManager::kRestScale.y);
  }
  EXPECT_GT(Pos(shot).y, landedCell.y);  // the landed bubble itself swings on up
  EXPECT_TRUE(GamePlayDatas::isCollisioning);

  world_->Advance(0.5);  // the wobbles (0.4 s) and the flag's half second are over
  for (::Bubble* b : around) ExpectAtRest(*b);
  ExpectAtRest(shot);
  EXPECT_TRUE(Manager().animationList.empty());
  EXPECT_FALSE(GamePlayDatas::isCollisioning);
}

}  // namespace wobble_suite

namespace wobble_suite_stop {
using namespace board_test;
// A push's timer ends with its manager: a scene switched off mid-wobble does not leave the flag set.
class WobbleStop : public PlayFixture {};
TEST_F(WobbleStop, SwitchingTheManagerOffClearsTheFlagItsTimersWouldHaveCleared) {
  BuildMap("N1,N1/N1");
  world_->Advance(3.2);
  engine::GameObject* o = world_->Find(SpringPhysicsManager::kName);
  ASSERT_NE(o, nullptr);
  ::Bubble& b = *::Bubble::AtCell(0, 0);
  o->GetComponent<SpringPhysicsManager>()->AddForce(b.TweenCount, b, {0.1f, 0, 0}, 0.1f, 2, false);
  EXPECT_TRUE(GamePlayDatas::isCollisioning);
  o->SetActive(false);
  EXPECT_FALSE(GamePlayDatas::isCollisioning);
}
}  // namespace wobble_suite_stop
