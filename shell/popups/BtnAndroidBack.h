#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class BtnCloseTarget;

/// The device's Back key where no panel is open: every frame in which Back was pressed while no close
/// button is registered, `goTarget` pops in. The enabled close buttons register themselves (Add when
/// enabled, Remove when disabled); both take effect one frame later, so in the frame in which Back
/// closes a panel its button still counts and the same press does not pop a panel in.
class BtnAndroidBack : public engine::Component {
 public:
  engine::ObjectRef goTarget;

  static void Add(BtnCloseTarget& button);
  static void Remove(BtnCloseTarget& button);
  /// The objects of the close buttons registered as of this frame (the changes of earlier frames
  /// applied; gone objects dropped).
  static std::vector<engine::GameObject*> setObj();
  /// Tests only: forgets every registration.
  static void ResetForTests();

 protected:
  void Update() override;
};
