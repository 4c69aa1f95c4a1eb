#pragma once
#include "engine/Component.h"

namespace engine {
class TextRenderer;
}

/// Score and stars of the stage (scene object "GamePlay_ScoreManager"). Every source of points calls
/// AddScore; the end decision reads Current_Score.
class GamePlay_ScoreManager : public engine::Component {
 public:
  /// The stage score; 0 at stage start.
  int Current_Score = 0;
  /// Shows the score (the scene may have none).
  engine::TextRenderer* Current_Score_txt_Port = nullptr;

  /// Stage start: the score back to 0 and its text "0".
  void Force_Start();
  /// Adds `score` and shows the new total with thousands separators ("12,340").
  void AddScore(int score);
};
