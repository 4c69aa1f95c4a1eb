#pragma once
#include "engine/Component.h"

/// Score and stars of the stage (scene object "GamePlay_ScoreManager").
class GamePlay_ScoreManager : public engine::Component {
 public:
  int Current_Score = 0;

  /// Level start: the score back to 0.
  void Force_Start();
  /// Adds `score` and shows the total.
  void AddScore(int score);
};
