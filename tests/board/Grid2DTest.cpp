/*
 * Checks that a grid zero-fills its cells, reaches both extreme corners, and refuses outside
 * coordinates without changing stored values.
 */
#include <gtest/gtest.h>

#include "board/Grid2D.h"
#include "engine/Log.h"

TEST(Grid2D, CellsInsideAndRefusalsOutside) {
  Grid2D<int> nothing;
  EXPECT_TRUE(nothing.empty());
  EXPECT_EQ(nothing.At(0, 0), nullptr);

  Grid2D<int> grid(12, 3);
  EXPECT_EQ(grid.width(), 12);
  EXPECT_EQ(grid.height(), 3);
  grid(11, 2) = 7;
  grid(0, 0) = 1;
  EXPECT_EQ(*grid.At(11, 2), 7);
  EXPECT_EQ(*grid.At(0, 0), 1);
  EXPECT_EQ(*grid.At(5, 1), 0);

  engine::Log::SetStderr(false);
  engine::LogCapture log;
  // Each pair is just one step out: x at the width, y at the height, then -1 on either axis.
  for (auto [x, y] : {std::pair{12, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
    EXPECT_EQ(grid.At(x, y), nullptr);
    grid(x, y) = 99;  // refused: a scratch cell
  }
  // The loop makes eight refused accesses, two per pair, but exactly four may log an error.
  EXPECT_EQ(log.CountErrors(), 4);
  EXPECT_EQ(*grid.At(11, 2), 7);
  EXPECT_EQ(*grid.At(0, 0), 1);
  engine::Log::SetStderr(true);
  EXPECT_TRUE(Grid2D<int>(-2, 5).empty());
}
