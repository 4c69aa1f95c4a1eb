#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

/// The effects switch of the options menu (its child named Bgm): a tap turns the sound effects off or
/// on, saves the choice at once and shows the "off" mark while effects are off. The music plays on.
class Btn_Option_Bgm : public engine::Component {
 public:
  /// The "off" mark.
  engine::ObjectRef btn_Option_Bgm_Off;

  /// Shows the mark exactly while effects are off (run whenever the child is enabled). On the world
  /// map a mark not set is found among the child's own children ("img_Bgm_off").
  void Force_Start();
  void OnClick();

 protected:
  void OnEnable() override { Force_Start(); }
};
