#pragma once
#include "board/Bubble.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

/// A crystal bubble's overlay, one template per colour ("Obstacle_Crystal_G", "_P", "_R", "_Y"). The
/// overlay of the colour shown idles; the other stays hidden; a colour change shows the change on the
/// overlay just left for 1 s.
class Obstacle_Crystal : public engine::Component {
 public:
  /// Its bubble.
  engine::Ref<Bubble> _bubble;
  /// Its states (children of the template).
  engine::ObjectRef Idle_Anim, Change_Anim, Destroy_Anim;

  void SetHost(Bubble* bubble) { _bubble = engine::Ref<Bubble>(bubble); }
  /// States hidden.
  void SetInit();
  /// The overlay switched on, only the idle state shown (again 1 s later).
  void SetIdleAnim();
  /// Only the change shown; 1 s later nothing.
  void SetChangeAnim();
  /// The host was popped: the overlay moves under the pool's object (outliving its bubble), shows its
  /// break, and 1 s later hides it and has the bubble release both crystal overlays.
  void SetDestroyAnim();

 private:
  void HideStates();
  engine::Routine IdleAgain();
  engine::Routine HideLater();
  engine::Routine DestroyLater();
};
