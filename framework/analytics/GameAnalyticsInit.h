#pragma once
#include "engine/Component.h"

/// Starts the game analytics SDK when its scene object starts (on "GameStart" of the start-up scene).
class GameAnalyticsInit : public engine::Component {
 public:
  void Start() override;
};
