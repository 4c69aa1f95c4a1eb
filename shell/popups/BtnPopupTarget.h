#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/popups/UIClick.h"

namespace engine {
class GameObject;
}

/// A button that pops a panel in: a click plays the click sound and pops `goTarget` in.
class BtnPopupTarget : public engine::Component {
 public:
  engine::ObjectRef goTarget;

  /// The pop-in every panel opens with: the target is scaled to 0, activated, then scaled through
  /// (1.3, 1.3), (1.2, 1.0), (1.0, 1.1) to (1, 1) in 0.05, 0.1, 0.15 and 0.2 s (in-out quadratic),
  /// 0.5 s in all. A missing target does nothing.
  static void PopupTarget(engine::GameObject* target);

 protected:
  void Start() override;
  void OnDestroy() override { click_.Unbind(); }

 private:
  UIClick click_;
};
