#pragma once
#include <nlohmann/json.hpp>

/// The live board (GamePlayDatas::Bubble_Tile) as the headless driver's `dump` shows it under "board":
/// rows from the top down to the lowest row holding a bubble, each an array of 12 cells; a cell is ""
/// when empty, else the BubbleType name, followed by ":" and the ObstacleType name when that is not
/// None ("Green_Bubble", "Red_Bubble:O47"). An empty board is []; null before any board was built.
nlohmann::json DumpBoard();
