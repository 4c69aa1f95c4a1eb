#pragma once
#include "board/Define_GamePlay.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}

/// The pop effect the eaters and swallowers show where they take a bubble: "Eff_Bubble_G", "_P", "_R"
/// or "_Y" by its colour ("Eff_Rainbow_one" for a fireball or rainbow ball), from the pool
/// "PoolManager" at the bubble with z 10 nearer, its particles playing. The effect object carries this
/// component and takes itself back to the pool 1 s later, whatever became of the insect meanwhile.
class BubblePopEffect : public engine::Component {
 public:
  static constexpr float kLifeTime = 1.0f;

  /// The template shown for a bubble of `type`.
  static const char* TemplateFor(Define_GamePlay::BubbleType type);
  /// Shows the effect at `bubble`; nothing when the pool has no such template.
  static void Show(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 private:
  engine::Routine ReturnLater();
};
