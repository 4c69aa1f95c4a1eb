/*
 * Turns the live bubble grid into nested JSON arrays in two passes: the first finds the lowest
 * occupied row, the second writes each row down to it, gaps included.
 */
#include "board/BoardDump.h"

#include <string>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"

nlohmann::json DumpBoard() {
  const BubbleGrid& grid = GamePlayDatas::Bubble_Tile;
  if (grid.empty()) return nullptr;
  int last = -1;
  // Later hits overwrite earlier ones, so the lowest row wins; without a hit `last` stays -1 and
  // the result is an empty array.
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x)
      if (grid.At(x, y)->get()) last = y;
  nlohmann::json rows = nlohmann::json::array();
  for (int y = 0; y <= last; ++y) {
    nlohmann::json row = nlohmann::json::array();
    for (int x = 0; x < grid.width(); ++x) {
      const Bubble* b = grid.At(x, y)->get();
      if (!b) {
        row.push_back("");
        continue;
      }
      std::string cell(EnumName(b->CurrentBubbleType));
      if (cell.empty()) cell = std::to_string(static_cast<int>(b->CurrentBubbleType));
      if (b->CurrentObstacleType != Define_GamePlay::ObstacleType::None) {
        std::string marker(EnumName(b->CurrentObstacleType));
        cell += ":" + (marker.empty() ? std::to_string(static_cast<int>(b->CurrentObstacleType)) : marker);
      }
      row.push_back(cell);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
