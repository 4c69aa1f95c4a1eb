#pragma once
#include "engine/Component.h"

class Bubble;

/// Combo and fever (scene object "GamePlay_ComboManager"). The combo count and its effects come with
/// the stage's scoring; the board already reports hits and misses.
class GamePlay_ComboManager : public engine::Component {
 public:
  int current_Combo = 0;

  void Force_Start();
  /// A turn that popped something counts one, at `bubble`.
  void AddCombo(Bubble& bubble);
  /// A turn that popped nothing.
  void RemoveCombo();
  void Combo_Reset();
};
