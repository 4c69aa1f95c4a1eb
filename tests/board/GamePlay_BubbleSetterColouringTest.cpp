// The board builder's colouring: shares, rounding, seeds, cluster groups and random cells.
#include <gtest/gtest.h>

#include <set>

#include "BoardTestSupport.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using Setter = ::GamePlay_BubbleSetter;

namespace colouring_suite {

int Sum(const std::array<int, 4>& a) { return a[0] + a[1] + a[2] + a[3]; }

std::string Cells(const char* code, int count) {
  std::string map;
  for (int i = 0; i < count; ++i) {
    if (i) map += (i % 11 == 0) ? "/" : ",";
    map += code;
  }
  return map;
}

class GamePlay_BubbleSetterColours : public PlayFixture {};

TEST_F(GamePlay_BubbleSetterColours, CountsAndRounding) {
  engine::Log::SetStderr(false);
  engine::Random::InitState(7);
  auto shares = Setter::ParseColorCount("N1:25,N2:25,N3:25,N4:25");
  EXPECT_EQ(Setter::ColourCounts(shares, 100), (std::array<int, 4>{25, 25, 25, 25}));

  // 7 cells at 50/50: 3 and 3, then one of them gets the seventh; red and yellow stay 0.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    auto c = Setter::ColourCounts(Setter::ParseColorCount("N1:50,N2:50"), 7);
    EXPECT_EQ(Sum(c), 7);
    EXPECT_TRUE((c[0] == 4 && c[1] == 3) || (c[0] == 3 && c[1] == 4));
    EXPECT_EQ(c[2] + c[3], 0);
  }
  // Shares above 100 round down without a count going below 0: green's 1 % of 10 cells is 0 bubbles, so
  // every one taken away comes from purple; green's 1 of 10 (10 %) can give at most that one.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    EXPECT_EQ(Setter::ColourCounts(Setter::ParseColorCount("N1:1,N2:200"), 10), (std::array<int, 4>{0, 10, 0, 0}));
    auto c = Setter::ColourCounts(Setter::ParseColorCount("N1:10,N2:200,N3:5"), 10);  // 1, 20, 0
    EXPECT_EQ(Sum(c), 10);
    EXPECT_TRUE(c[0] == 0 || c[0] == 1) << c[0];
    EXPECT_EQ(c[2], 0);
  }

  // Other codes are ignored; unreadable parts give the colour 0 (logged).
  engine::LogCapture log;
  auto odd = Setter::ParseColorCount("N5:40,N1:30,N2:x,N3");
  EXPECT_EQ(odd.p[0], 30);
  EXPECT_EQ(odd.p[1], 0);
  EXPECT_EQ(odd.p[2], 0);
  EXPECT_EQ(log.CountErrors(), 2);

  // Every share 0 with counted cells: the rounding cannot reach the total; it ends and says so.
  log.Clear();
  EXPECT_EQ(Setter::ColourCounts(Setter::ParseColorCount(""), 12), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("the colour shares are all 0"));
  engine::Log::SetStderr(true);
}

TEST_F(GamePlay_BubbleSetterColours, SeedsAndTheirRounding) {
  engine::Log::SetStderr(false);
  engine::Random::InitState(3);
  // 60 seeds over 30 random cells with counts 15, 15: 30 and 30 (seeds may exceed the cells).
  EXPECT_EQ(Setter::SeedCounts({15, 15, 0, 0}, 60, 30), (std::array<int, 4>{30, 30, 0, 0}));
  EXPECT_EQ(Setter::SeedCounts({20, 20, 0, 0}, 10, 40), (std::array<int, 4>{5, 5, 0, 0}));
  // No random cells: the seeds stay 0 whatever the seed count.
  EXPECT_EQ(Setter::SeedCounts({10, 10, 10, 10}, 60, 0), (std::array<int, 4>{0, 0, 0, 0}));
  // Rounding only touches colours that have seeds.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    auto s = Setter::SeedCounts({10, 10, 10, 0}, 10, 30);  // 3, 3, 3 -> one gets the tenth
    EXPECT_EQ(Sum(s), 10);
    EXPECT_EQ(s[3], 0);
  }
  // Every colour rounds to 0 seeds while seeds are asked for: it ends and says so.
  engine::LogCapture log;
  EXPECT_EQ(Setter::SeedCounts({25, 25, 25, 25}, 1, 100), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("no colour has seeds"));
  // A negative seed count over colours that all have 0 seeds: the sum is above and nothing may drop.
  log.Clear();
  EXPECT_EQ(Setter::SeedCounts({0, 0, 0, 0}, -5, 10), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("no colour has seeds"));
  // A negative seed count with seeds to take it: rounded like any other.
  EXPECT_EQ(Sum(Setter::SeedCounts({50, 50, 0, 0}, -5, 100)), -5);
  engine::Log::SetStderr(true);
}

TEST_F(GamePlay_BubbleSetterColours, CrystalPartnerTable) {
  const int want[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
  for (int colour = 0; colour < 4; ++colour)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Setter::CrystalPartner(colour, r), want[colour][r]);
  EXPECT_EQ(Setter::CrystalPartner(9, 1), 1);  // any other argument is taken as yellow
}

TEST_F(GamePlay_BubbleSetterColours, RandomCellsGrowToTheirBudgets) {
  Stage s;
  s.map = Cells("R1", 40);
  s.colors = "N1:50,N2:50";
  s.cluster = "10";
  Build(s);
  auto& b = Setter();
  EXPECT_EQ(b.GreenBubble_Cluster_Count, 5);
  EXPECT_EQ(b.PurpleBubble_Cluster_Count, 5);
  EXPECT_EQ(b.GreenBubble_Random_Pot.size(), 20u);
  EXPECT_EQ(b.PurpleBubble_Random_Pot.size(), 20u);
  EXPECT_EQ(b.GreenBubble_Count, 0);
  EXPECT_EQ(b.PurpleBubble_Count, 0);
  EXPECT_TRUE(b.Random_Bubble_R1.empty());
  EXPECT_EQ(b.CLUSTER_NUM, 40);
  std::set<int> numbers;
  for (auto& r : b.GreenBubble_Random_Pot) {
    EXPECT_EQ(r->CurrentBubbleType, BT::Green_Bubble);
    EXPECT_EQ(r->ImageSprite(), "Bubble_Green");
    numbers.insert(r->Cluster_Num);
  }
  for (auto& r : b.PurpleBubble_Random_Pot) numbers.insert(r->Cluster_Num);
  EXPECT_EQ(numbers.size(), 40u);
  // Seeds first (green 1-5, purple 6-10), then one green and one purple cell in each growth round.
  for (size_t i = 0; i < 20; ++i) {
    int green = i < 5 ? static_cast<int>(i) + 1 : 11 + 2 * static_cast<int>(i - 5);
    EXPECT_EQ(b.GreenBubble_Random_Pot[i]->Cluster_Num, green) << i;
    EXPECT_EQ(b.PurpleBubble_Random_Pot[i]->Cluster_Num, i < 5 ? green + 5 : green + 1) << i;
  }
  EXPECT_EQ(GamePlayDatas::GreenBubbleCount, 50);
}

TEST_F(GamePlay_BubbleSetterColours, GrowthSkipsTheFirstStepOfASingleSeedAndStopsAfter100Rounds) {
  Stage s;
  s.map = Cells("R1", 102);  // 102 counted random cells, all green, one seed
  s.colors = "N1:100";
  s.cluster = "1";
  Build(s);
  auto& b = Setter();
  EXPECT_EQ(b.GreenBubble_Cluster_Count, 1);
  // Round 1 adds nothing (the single seed's first step), rounds 2 to 100 add one cell each.
  EXPECT_EQ(b.GreenBubble_Random_Pot.size(), 100u);
  EXPECT_EQ(b.GreenBubble_Count, 2);
  EXPECT_EQ(b.CLUSTER_NUM, 100);
  ASSERT_EQ(b.Random_Bubble_R1.size(), 2u);
  for (auto& r : b.Random_Bubble_R1) EXPECT_EQ(r->CurrentBubbleType, BT::None);
}

TEST_F(GamePlay_BubbleSetterColours, CrystalPartnerIsFixedPerColourUntilTheNextLevel) {
  BuildMap("N1,N2");
  auto& b = Setter();
  for (int colour = 0; colour < 4; ++colour) {
    int partner = b.Get_RandNum(colour);
    EXPECT_NE(partner, colour);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.Get_RandNum(colour), partner);
  }
  int yellow = b.Get_RandNum(3);
  EXPECT_EQ(b.Get_RandNum(9), yellow);  // any other argument is yellow's
  EXPECT_EQ(b.Get_RandNum(-1), yellow);
  // The next level draws again: over several levels green's partner takes more than one value.
  std::set<int> greens;
  for (int level = 0; level < 12; ++level) {
    BuildMap("N1,N2");
    EXPECT_TRUE(Setter().isFirstCrystal_Green);
    greens.insert(Setter().Get_RandNum(0));
  }
  EXPECT_GT(greens.size(), 1u);
}

TEST_F(GamePlay_BubbleSetterColours, SeedsBeyondTheRandomCellsGoToTheFirstColour) {
  Stage s;
  s.map = Cells("R1", 30);
  s.colors = "N1:50,N2:50";
  s.cluster = "60";
  Build(s);
  EXPECT_EQ(Setter().GreenBubble_Random_Pot.size(), 30u);
  EXPECT_TRUE(Setter().PurpleBubble_Random_Pot.empty());
}

TEST_F(GamePlay_BubbleSetterColours, DegenerateSharesStillBuildAndEnd) {
  engine::LogCapture log;
  Stage s;
  s.map = Cells("R1", 12) + "/N1,N2";
  s.colors = "N5:100";
  Build(s);  // no share at all: the colouring ends, logs, and the random cells stay colourless
  EXPECT_TRUE(log.Contains("the colour shares are all 0"));
  for (auto& r : Setter().Random_Bubble_R1) EXPECT_EQ(r->CurrentBubbleType, BT::None);
  EXPECT_EQ(GamePlayDatas::Bubble_Tile.At(0, 2)->get()->CurrentBubbleType, BT::Green_Bubble);
  s.colors = "N1:25,N2:25,N3:25,N4:25";
  s.cluster = "1";
  log.Clear();
  Build(s);  // one seed over many cells: every colour rounds to 0 seeds
  EXPECT_TRUE(log.Contains("no colour has seeds"));
  s.colors = "N5:100";
  s.cluster = "-5";
  log.Clear();
  Build(s);  // no share and a negative seed count: both roundings end
  EXPECT_TRUE(log.Contains("the colour shares are all 0"));
  EXPECT_TRUE(log.Contains("no colour has seeds"));
  EXPECT_EQ(Setter().Random_Bubble_R1.size(), 12u);
}

TEST_F(GamePlay_BubbleSetterColours, AColourMissingFromTheStringHasNoShare) {
  GamePlayDatas::YellowBubbleCount = 33;  // the last stage's share
  Stage s;
  s.map = "N1,N2";
  s.colors = "N1:50,N2:50";
  Build(s);
  EXPECT_EQ(GamePlayDatas::GreenBubbleCount, 50);
  EXPECT_EQ(GamePlayDatas::YellowBubbleCount, 0);
  EXPECT_EQ(GamePlayDatas::RedBubbleCount, 0);
}

TEST_F(GamePlay_BubbleSetterColours, ClusterGroupsTakeBagColours) {
  for (uint32_t seed = 0; seed < 10; ++seed) {
    engine::Random::InitState(seed);
    Stage s;
    // Groups 1, 5, 2, 4 are the first four met; group 3 has two separate patches; 6 starts a new bag.
    s.map = "C1,C1,0,C5,C5,0,C2,0,C4,0,C3,0/0,0,0,0,0,0,0,0,0,0,0/C6,C6,0,0,0,0,0,0,0,0,0,C3";
    Build(s);
    auto kind = [&](int x, int y) { return At(x, y)->CurrentBubbleType; };
    std::set<BT> firstFour{kind(0, 0), kind(3, 0), kind(6, 0), kind(8, 0)};
    EXPECT_EQ(firstFour.size(), 4u);
    EXPECT_EQ(kind(0, 0), kind(1, 0));
    EXPECT_EQ(kind(10, 0), kind(11, 2));  // both patches of group 3 share one colour
    EXPECT_EQ(kind(0, 2), kind(1, 2));
    for (int x : {0, 3, 6, 8, 10}) {
      EXPECT_GE(static_cast<int>(kind(x, 0)), 1);
      EXPECT_LE(static_cast<int>(kind(x, 0)), 4);
      EXPECT_EQ(At(x, 0)->ImageSprite().rfind("Bubble_", 0), 0u);
    }
  }
}

TEST_F(GamePlay_BubbleSetterColours, SameSeedSameBoard) {
  Stage s;
  s.map = "C1,C2,R1,R1,R1:O47,R1,R1:P5,N1:O48,R1,R1/R1,R1,R1,C3,C4,R1,R1,R1,R1,R1,R1";
  s.cluster = "6";
  auto board = [&] {
    engine::Random::InitState(99);
    Build(s);
    std::vector<int> kinds;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 12; ++x) kinds.push_back(At(x, y) ? static_cast<int>(At(x, y)->CurrentBubbleType) : -1);
    kinds.push_back(static_cast<int>(At(7, 0)->CrystalBubbleType));
    return kinds;
  };
  EXPECT_EQ(board(), board());
}

}  // namespace colouring_suite
