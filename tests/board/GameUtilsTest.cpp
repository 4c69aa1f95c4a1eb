/*
 * Pins down the static board helpers and the screen scaling of GameUtils with fixed inputs and
 * expected results. The grid, parsing, number and JSON checks call pure static functions, so they
 * need no world and can run in any order. The camera check differs: it builds a small world,
 * attaches a camera to a GameUtils component and has SetCalc_ForCameraPos refill static divisors
 * after each change of native resolution. Since those statics outlive the test, it clears them on
 * entry and restores them on exit.
 */
#include <gtest/gtest.h>

#include "board/GameUtils.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

using Cell = GameUtils::Cell;

// Columns are 0.53 apart and rows 0.45 downward, with odd rows shifted right by half a column:
// cell (10, 3) gives 10 * 0.53 + 0.265 = 5.565 and -3 * 0.45 = -1.35. The shift is why odd rows
// hold 11 cells and even rows 12.
TEST(GameUtils, CellPositionsFollowTheOffsetRows) {
  struct Case {
    int x, y;
    float px, py;
  } cases[] = {{0, 0, 0, 0}, {0, 1, 0.265f, -0.45f}, {11, 2, 5.83f, -0.9f}, {10, 3, 5.565f, -1.35f}, {3, 20, 1.59f, -9.0f}};
  for (auto c : cases) {
    engine::Vec3 p = GameUtils::GetPosXY(c.x, c.y);
    EXPECT_NEAR(p.x, c.px, 1e-5f) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.py, 1e-5f) << c.x << "," << c.y;
    EXPECT_EQ(p.z, 0.0f);
  }
  EXPECT_EQ(GameUtils::RowCells(0), 12);
  EXPECT_EQ(GameUtils::RowCells(1), 11);
}

TEST(GameUtils, NeighboursComeInTheFixedOrder) {
  // Even row: left, right, below-left, below, above-left, above.
  auto even = GameUtils::Neighbours(4, 2);
  std::array<Cell, 6> evenWant{{{3, 2}, {5, 2}, {3, 3}, {4, 3}, {3, 1}, {4, 1}}};
  EXPECT_EQ(even, evenWant);
  // Odd row: left, right, below-right, below, above-right, above.
  auto odd = GameUtils::Neighbours(4, 3);
  std::array<Cell, 6> oddWant{{{3, 3}, {5, 3}, {5, 4}, {4, 4}, {5, 2}, {4, 2}}};
  EXPECT_EQ(odd, oddWant);

  // Neighbours does no bounds check, so cells off the board come back too and the caller must
  // filter them. The limit of 10 rows belongs to this helper only.
  auto existing = [](int x, int y) {
    std::vector<Cell> out;
    for (Cell c : GameUtils::Neighbours(x, y))
      if (c.x >= 0 && c.y >= 0 && c.x < GameUtils::RowCells(c.y) && c.y < 10) out.push_back(c);
    return out;
  };
  EXPECT_EQ(existing(0, 0), (std::vector<Cell>{{1, 0}, {0, 1}}));
  // Odd row 1 loses just its left neighbour (-1, 1), as its diagonals lean right to column 1.
  EXPECT_EQ(existing(0, 1), (std::vector<Cell>{{1, 1}, {1, 2}, {0, 2}, {1, 0}, {0, 0}}));
}

TEST(GameUtils, SplittersKeepEmptyParts) {
  using V = std::vector<std::string>;
  EXPECT_EQ(GameUtils::Convert_Str_Y(""), V{""});
  EXPECT_EQ(GameUtils::Convert_Str_Y("a/b"), (V{"a", "b"}));
  EXPECT_EQ(GameUtils::Convert_Str_X("N1,,R1,"), (V{"N1", "", "R1", ""}));
  EXPECT_EQ(GameUtils::Convert_Str_Colon("R1:O47:x"), (V{"R1", "O47", "x"}));
  EXPECT_EQ(GameUtils::Convert_Str_ClearCondition("P1:P2"), (V{"P1", "P2"}));
  EXPECT_EQ(GameUtils::Convert_Str_Comma("N1"), V{"N1"});

  EXPECT_EQ(GameUtils::Convert_Str_iXY("3_7_9"), (std::array<int, 2>{3, 7}));
  EXPECT_EQ(GameUtils::Convert_Str_iXYType("3_-7_9"), (std::array<int, 3>{3, -7, 9}));
  EXPECT_FALSE(GameUtils::Convert_Str_iXY("3"));
  EXPECT_FALSE(GameUtils::Convert_Str_iXY("3_x"));
  // Unlike the splitters, the integer list drops empty parts, yet one part that is not a number
  // fails the whole list.
  EXPECT_EQ(GameUtils::Convert_Str_intList(",4,,5,"), (std::vector<int>{4, 5}));
  EXPECT_FALSE(GameUtils::Convert_Str_intList("4,five"));
  EXPECT_EQ(GameUtils::ParseInt("+12"), 12);
  EXPECT_FALSE(GameUtils::ParseInt("12x"));
  EXPECT_FALSE(GameUtils::ParseInt(""));
  // Well-formed digits that overflow an int fail instead of wrapping.
  EXPECT_FALSE(GameUtils::ParseInt("99999999999"));
}

TEST(GameUtils, InsertCommaGroupsThreeDigits) {
  struct Case {
    long long n;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {100000, "100,000"}, {1234567, "1,234,567"},
               {-123, "-123"}, {-1234, "-1,234"}, {-100000, "-100,000"}};
  for (auto c : cases) EXPECT_EQ(GameUtils::InsertComma(c.n), c.text);
  EXPECT_EQ(GameUtils::InsertComma(std::string_view("abc")), "abc");
  // Grouping counts characters from the right without checking for digits: seven characters split
  // as 1, 3 and 3.
  EXPECT_EQ(GameUtils::InsertComma(std::string_view("abcdefg")), "a,bcd,efg");
}

TEST(GameUtils, JsonHelpersRoundTripAndFailSoftly) {
  auto v = GameUtils::Convert_JSON_Class<std::vector<int>>("[1,2,3]");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(GameUtils::Convert_JSON_Class<std::vector<int>>("{oops"));
  EXPECT_EQ(GameUtils::Convet_Class_JSON(std::vector<int>{4, 5}), "[4,5]");
}

TEST(GameUtils, CameraDivisorsAndScreenToWorld) {
  engine::World w;
  auto& camObj = w.CreateObject("MainCamera2d");
  auto& cam = camObj.AddComponent<engine::Camera>();
  auto& utils = w.CreateObject("GameUtils").AddComponent<GameUtils>();
  GameUtils::s_Camera.reset();
  utils.m_Camera = &cam;
  utils.SetCalc_ForCameraPos();
  // The native resolution is the 640 x 960 play area: both divisors are 1.
  EXPECT_FLOAT_EQ(GameUtils::m_fDivX, 1.0f);
  EXPECT_FLOAT_EQ(GameUtils::m_fDivY, 1.0f);
  engine::Vec2 centre = GameUtils::ScreenToWorld(320, 480);
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  engine::Vec2 corner = GameUtils::ScreenToWorld(640, 960);
  EXPECT_FLOAT_EQ(corner.x, 3.2f);
  // With divisors of 1, 100 pixels make one world unit from the screen centre: (960 - 480) / 100 =
  // 4.8.
  EXPECT_FLOAT_EQ(corner.y, 4.8f);

  // A camera made for a smaller native size: the divisors scale the screen point down.
  cam.SetNativeResolution({320, 480});
  utils.SetCalc_ForCameraPos();
  EXPECT_FLOAT_EQ(GameUtils::m_fDivX, 2.0f);
  EXPECT_FLOAT_EQ(GameUtils::m_fDivY, 2.0f);
  // A wider native size: x is the smaller divisor, and y takes round(960 * divX) / 960 pixels.
  cam.SetNativeResolution({700, 960});
  utils.SetCalc_ForCameraPos();
  EXPECT_FLOAT_EQ(GameUtils::m_fDivX, 640.0f / 700.0f);
  // 960 * 640 / 700 is 877.7, which rounds to 878, so the two divisors differ slightly.
  EXPECT_FLOAT_EQ(GameUtils::m_fDivY, 878.0f / 960.0f);
  // A taller one: y is the smaller divisor; 960 / 1000 * 640 = 614.4 rounds to 614.
  cam.SetNativeResolution({640, 1000});
  utils.SetCalc_ForCameraPos();
  EXPECT_FLOAT_EQ(GameUtils::m_fDivY, 960.0f / 1000.0f);
  EXPECT_FLOAT_EQ(GameUtils::m_fDivX, 614.0f / 640.0f);
  // The camera dies with the local world, so the static pointer must not outlast it.
  GameUtils::s_Camera.reset();
  GameUtils::m_fDivX = GameUtils::m_fDivY = 1.0f;
}
