#pragma once
#include "engine/Component.h"

/// The stick insect that holds a board row (marker O17), a child of the board holder. Its moves are
/// still to come.
class Obstacle_InsectBug : public engine::Component {
 public:
  /// The live-board row it holds.
  int CurrentLine = 0;
};
