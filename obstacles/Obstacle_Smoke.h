#pragma once
#include "board/Bubble.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

/// The smoke cover of a smoke bubble ("Obstacle_Smoke"): idles until the smoke clears.
class Obstacle_Smoke : public engine::Component {
 public:
  engine::ObjectRef Idle_Anim, Destroy_Anim;
  /// Its bubble.
  engine::Ref<Bubble> _bubble;

  void SetHost(Bubble* bubble) { _bubble = engine::Ref<Bubble>(bubble); }
  /// Both states hidden, then the idle one shown.
  void SetInit();
  /// The clearing: idle hidden, destroy shown; the overlay moves under the pool's object, its bubble
  /// forgets it, and 0.5 s later it returns to the pool.
  void SetAnimDestroy();

  static constexpr float kDestroyTime = 0.5f;

 private:
  engine::Routine ReturnLater();
};
