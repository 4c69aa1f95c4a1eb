#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

/// The ice cover of a frozen bubble ("Obstacle_Ice"): appears, idles, and breaks when its bubble thaws.
class Obstacle_Ice : public engine::Component {
 public:
  engine::ObjectRef Idle_Anim, Appear_Anim, Break_Anim;

  /// States hidden, the appear shown; 1.5 s later the idle state.
  void Ice_Start();
  /// States hidden, the break shown; 1.5 s later the states hidden and the overlay returned to the pool
  /// (also when its bubble left the board meanwhile).
  void Ice_Obstacle_Broken();

  static constexpr float kAppearTime = 1.5f;
  static constexpr float kBreakTime = 1.5f;

 private:
  void HideStates();
  engine::Routine IdleLater();
  engine::Routine ReturnLater();
};
