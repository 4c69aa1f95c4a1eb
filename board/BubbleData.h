#pragma once
#include "board/Define_GamePlay.h"

/// One cell of a level's initial board, as the board builder found it (its snapshot feeds the endless
/// refill).
struct BubbleData {
  Define_GamePlay::BubbleType bubbleType = Define_GamePlay::BubbleType::None;
  Define_GamePlay::CollectType collectType = Define_GamePlay::CollectType::None;
  Define_GamePlay::ObstacleType obstacleType = Define_GamePlay::ObstacleType::None;
  Define_GamePlay::PlugType plugType = Define_GamePlay::PlugType::None;
  /// Never filled: stays None.
  Define_GamePlay::ClusterType clusterType = Define_GamePlay::ClusterType::None;
  int PosX = -1;
  int PosY = -1;
};
