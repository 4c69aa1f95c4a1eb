#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

/// The music switch of the options menu (its child named Sound): a tap turns the music off or on and
/// saves the choice at once. On the world map and the play screen it also shows the "off" mark while
/// music is off. On the world map the lobby music stops or starts with it; on the play screen every
/// in-game track stops, or the in-game music starts again (a fever track that was stopped stays
/// stopped).
class Btn_Option_Sound : public engine::Component {
 public:
  /// The "off" mark.
  engine::ObjectRef btn_Option_Sound_Off;

  /// Shows the mark exactly while music is off (run whenever the child is enabled). On the world map
  /// a mark not set is found among the child's own children ("img_Sound_off").
  void Force_Start();
  void OnClick();

 protected:
  void OnEnable() override { Force_Start(); }
};
