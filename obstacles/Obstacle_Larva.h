#pragma once
#include "engine/Component.h"

/// The component of larva bubbles; larva bubbles are the board's own, so it does nothing.
class Obstacle_Larva : public engine::Component {
 public:
  void Init() {}
};
