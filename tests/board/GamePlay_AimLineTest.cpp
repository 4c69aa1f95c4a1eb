#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AimTestSupport.h"

using namespace aim_test;
using BT = Define_GamePlay::BubbleType;

namespace aimline_suite {

class GamePlay_AimLine : public AimFixture {
 protected:
  struct Dot {
    int index;
    engine::Vec3 world;
    std::string name;
  };

  /// Starts drawing with the cannon at a local z angle; the cannon itself takes no touches (no balls).
  void StartLine(float angle, BT kind = BT::Green_Bubble) {
    Load();
    shoot_->ballCount = 0;
    shoot_->CurrentReadyBubbleType = kind;
    world_->Find("Canon_Top")->transform().SetLocalEulerAngles({0, 0, angle});
    shoot_->isDrawAimLine = true;
    line_->isFirstMakeDot = true;
  }

  /// The dots that show (not parked far away), in list order.
  std::vector<Dot> Shown() const {
    std::vector<Dot> out;
    for (size_t i = 0; i < line_->potList.size(); ++i) {
      engine::GameObject* d = line_->potList[i].get();
      if (!d || !d->activeInHierarchy()) continue;
      engine::Vec3 p = d->transform().position();
      if (p.x < -500 || p.y < -500) continue;
      out.push_back({static_cast<int>(i), p, d->name()});
    }
    return out;
  }

  float TopLimit() const { return world_->Find("TopBlocker")->transform().position().y - 0.4f; }
};

// The cannon stands at world (0, -3.55); dots lie 0.4 apart along its axis, the walls at x = +-2.85.
TEST_F(GamePlay_AimLine, OneFoldedDotWithoutTheLongGuide) {
  StartLine(300);  // 60 degrees right of straight up
  Frame();         // the dots are made, still parked
  EXPECT_EQ(line_->potList.size(), 20u);
  EXPECT_TRUE(Shown().empty());
  const float phase = line_->m_fCountForDotsMoving;
  Frame();
  std::vector<Dot> dots = Shown();
  ASSERT_FALSE(dots.empty());
  EXPECT_EQ(dots.front().index, 3);
  // Dots on the axis until the wall, then exactly one folded back inside it.
  const float w = 2.85f;
  auto onAxisX = [phase](int i) { return 0.4f * (phase + static_cast<float>(i)) * 0.8660254f; };
  int folded = 0;
  for (const Dot& d : dots) {
    EXPECT_LE(d.world.x, w + 1e-4f);
    float onAxis = onAxisX(d.index);
    if (onAxis > w) {
      ++folded;
      EXPECT_NEAR(d.world.x, 2 * w - onAxis, 1e-3f);
    } else {
      EXPECT_NEAR(d.world.x, onAxis, 1e-3f);
    }
  }
  EXPECT_EQ(folded, 1);
  EXPECT_NEAR(dots.back().world.x, 2 * w - onAxisX(dots.back().index), 1e-3f);
  for (size_t i = 1; i < dots.size(); ++i) EXPECT_EQ(dots[i].index, dots[i - 1].index + 1);
}

TEST_F(GamePlay_AimLine, LongGuideZigZagsUpToTheTopWithItsFortyDots) {
  StartLine(300);
  line_->isLongGuideLine = true;
  line_->m_iMaxDotsCount = 40;
  Frame(2);
  EXPECT_EQ(line_->potList.size(), 40u);
  std::vector<Dot> dots = Shown();
  ASSERT_GT(dots.size(), 20u);
  EXPECT_EQ(dots.front().index, 3);
  // Folded at the right wall and then at the left one: x rises, falls, rises again.
  int turns = 0;
  for (size_t i = 2; i < dots.size(); ++i) {
    float a = dots[i - 1].world.x - dots[i - 2].world.x, b = dots[i].world.x - dots[i - 1].world.x;
    if ((a > 0) != (b > 0)) ++turns;
  }
  EXPECT_GE(turns, 2);
  for (const Dot& d : dots) {
    EXPECT_LE(d.world.x, 2.85f + 1e-4f);
    EXPECT_GE(d.world.x, -2.85f - 1e-4f);
    EXPECT_LE(d.world.y, TopLimit());
  }
  // The top cuts the line before its last dot.
  EXPECT_LT(dots.back().index, 39);
}

TEST_F(GamePlay_AimLine, NothingShowsNearOrAboveTheTopEdge) {
  StartLine(0);
  line_->isLongGuideLine = true;
  line_->m_iMaxDotsCount = 40;
  for (int f = 0; f < 70; ++f) {
    Frame();
    for (const Dot& d : Shown()) {
      ASSERT_LE(d.world.y, TopLimit()) << "frame " << f << " dot " << d.index;
      ASSERT_GE(d.index, 3);
    }
  }
  EXPECT_FALSE(Shown().empty());
}

// Straight up, the dots pass x = 0, where odd-row column 5 stands; a bubble below world y 0 does not
// stop the line, the first one above it does.
TEST_F(GamePlay_AimLine, StopsAtTheFirstBubbleAboveWorldYZero) {
  StartLine(0);
  Bubble& low = Place(5, 11);   // world y -1.05
  Bubble& high = Place(5, 5);   // world y 1.65
  Place(5, 3);                  // world y 2.55, behind it
  ASSERT_NEAR(low.transform().position().x, 0.0f, 1e-4f);
  ASSERT_NEAR(high.transform().position().y, 1.65f, 1e-4f);
  Frame(2);
  std::vector<Dot> dots = Shown();
  ASSERT_FALSE(dots.empty());
  // Dot 13 (y 1.65) meets the bubble: it and every later dot are hidden.
  EXPECT_EQ(dots.back().index, 12);
  EXPECT_EQ(line_->m_iIndexForLimit, 13);
  EXPECT_EQ(line_->m_resultBubble.get(), &high);
  bool passedLow = false;
  for (const Dot& d : dots) {
    EXPECT_LT(d.world.y, 1.65f - 0.32f);
    if (std::abs(d.world.y - -1.05f) < 0.32f) passedLow = true;
  }
  EXPECT_TRUE(passedLow);
}

TEST_F(GamePlay_AimLine, EndStaysSteadyWhileTheDotsCrawl) {
  StartLine(0);
  Place(5, 5);  // world (0, 1.65)
  Frame(2);
  const int firstEnd = Shown().back().index;
  int limit = line_->m_iIndexForLimit;
  std::vector<float> phases;
  for (int f = 0; f < 90; ++f) {
    Frame();
    std::vector<Dot> dots = Shown();
    ASSERT_FALSE(dots.empty());
    // The end never moves past the bubble, nor falls back more than one spacing from it.
    ASSERT_LT(dots.back().world.y, 1.65f - 0.32f + 1e-4f) << f;
    ASSERT_GT(dots.back().world.y, 1.65f - 0.32f - 0.4f - 1e-3f) << f;
    ASSERT_LE(dots.back().index, firstEnd) << f;
    // The limit only falls while the cannon holds still.
    ASSERT_LE(line_->m_iIndexForLimit, limit) << f;
    limit = line_->m_iIndexForLimit;
    phases.push_back(line_->m_fCountForDotsMoving);
  }
  // The dots crawled through whole cycles meanwhile.
  EXPECT_GT(*std::max_element(phases.begin(), phases.end()), 0.9f);
  EXPECT_LT(*std::min_element(phases.begin(), phases.end()), 0.1f);

  // A new angle forgets the end and finds it again.
  world_->Find("Canon_Top")->transform().SetLocalEulerAngles({0, 0, 10});
  Frame();
  EXPECT_EQ(line_->m_resultBubble.get(), nullptr);
}

TEST_F(GamePlay_AimLine, NewColourShowsAFrameLater) {
  StartLine(0, BT::Green_Bubble);
  Frame(3);
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().front().name.rfind("Aim_G", 0), 0u);
  EXPECT_EQ(line_->GuideLineMode, 1);

  shoot_->CurrentReadyBubbleType = BT::Red_Bubble;
  Frame();
  // Made anew in the new colour, not yet placed; the old dots are back in the pool.
  EXPECT_EQ(line_->GuideLineMode, 3);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Pool().SpawnedCount("Aim_G"), 0);
  EXPECT_EQ(Pool().SpawnedCount("Aim_R"), 20);
  Frame();
  std::vector<Dot> dots = Shown();
  ASSERT_FALSE(dots.empty());
  for (const Dot& d : dots) EXPECT_EQ(d.name.rfind("Aim_R", 0), 0u);
}

TEST_F(GamePlay_AimLine, DotSetFollowsTheReadyBubble) {
  struct Case {
    BT kind;
    bool dungBeetle;
    int mode;
    const char* dot;
  } cases[] = {
      {BT::Green_Bubble, false, 1, "Aim_G"},      {BT::Purple_Bubble, false, 2, "Aim_P"},
      {BT::Red_Bubble, false, 3, "Aim_R"},        {BT::Yellow_Bubble, false, 4, "Aim_Y"},
      {BT::FireBall, false, 5, "Aim_FireBall"},   {BT::RainBowBall, false, 6, "Aim_RainBow"},
      {BT::M1, false, 6, "Aim_RainBow"},          {BT::FeatherBall, false, 6, "Aim_RainBow"},
      {BT::Green_Bubble, true, 7, "Aim_None"},    {BT::FireBall, true, 7, "Aim_None"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dot + std::string(c.dungBeetle ? " (dung beetle)" : ""));
    TearDown();
    SetUp();
    StartLine(0, c.kind);
    world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>()->isDungBeetle = c.dungBeetle;
    Frame(3);
    EXPECT_EQ(line_->GuideLineMode, c.mode);
    std::vector<Dot> dots = Shown();
    ASSERT_FALSE(dots.empty());
    for (const Dot& d : dots) EXPECT_EQ(d.name.rfind(c.dot, 0), 0u) << d.name;
    // A steady set keeps its dots from frame to frame.
    engine::GameObject* first = line_->potList.front().get();
    Frame();
    EXPECT_EQ(line_->potList.front().get(), first);
  }
}

TEST_F(GamePlay_AimLine, FrozenOutsideTheReadyStateAndDeletedToThePool) {
  StartLine(330);
  Frame(3);
  std::vector<Dot> before = Shown();
  ASSERT_FALSE(before.empty());
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_SHOOT;
  Frame(20);
  std::vector<Dot> after = Shown();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].world, before[i].world);

  line_->DeleteGuideLine();
  EXPECT_TRUE(line_->potList.empty());
  EXPECT_EQ(Pool().SpawnedCount("Aim_G"), 0);
  // Init resets the long guide and the settings.
  line_->isLongGuideLine = true;
  line_->m_iMaxDotsCount = 40;
  line_->m_fRangeX = 3.05f;
  line_->Init();
  EXPECT_FALSE(line_->isLongGuideLine);
  EXPECT_EQ(line_->m_iMaxDotsCount, 20);
  EXPECT_EQ(line_->m_fRangeX, 2.85f);
  EXPECT_TRUE(line_->isFirstMakeDot);
}

TEST_F(GamePlay_AimLine, NearestBubbleWithinReach) {
  Load();
  Bubble& a = Place(5, 5);  // (0, 1.65)
  Bubble& b = Place(6, 5);  // (0.53, 1.65)
  engine::GameObject& probe = world_->CreateObject("Probe");
  struct Case {
    float x, y;
    Bubble* expected;
  } cases[] = {
      {0.0f, 1.65f, &a},       {0.2f, 1.65f, &a},        {0.33f, 1.65f, &b},       {0.0f, 1.98f, nullptr},
      {-0.325f, 1.65f, nullptr}, {-0.315f, 1.65f, &a}, {0.53f, 1.2f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    probe.transform().SetPosition({c.x, c.y, 0});
    EXPECT_EQ(line_->CollisionCheckBetweenBubblesAndDot(probe.transform()), c.expected);
  }
}

}  // namespace aimline_suite
