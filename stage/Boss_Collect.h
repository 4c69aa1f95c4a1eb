#pragma once
#include "engine/Component.h"

/// A honeycomb of a boss stage (template "Boss_Collect"): a physical piece resting among the bubbles.
/// Its flight to the goal comes with the collectables; the board places and starts it.
class Boss_Collect : public engine::Component {
 public:
  bool isCollect = false;

  /// Ready for a new stage.
  void Force_Start();
};
