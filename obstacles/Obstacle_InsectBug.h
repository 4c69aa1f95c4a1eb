#pragma once
#include "engine/Component.h"

class Bubble;

/// The stick insect that holds a board row (marker O17), a child of the board holder.
class Obstacle_InsectBug : public engine::Component {
 public:
  /// The live-board row it holds.
  int CurrentLine = 0;

  void Init() {}
  void InsectBug_Start(Bubble&) {}
  void InsectBug_Move() {}
  void InsectBug_Out() {}
  void InsectBug_Die() {}
};
