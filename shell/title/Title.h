#pragma once
#include "engine/Component.h"

/// The title scene's root component ("Title"): answers "Force_Start" when the title becomes current,
/// and carries the handlers of the title's two buttons.
class Title : public engine::Component {
 public:
  void Awake() override;
  /// The title is shown: its music plays.
  void Force_Start();
  /// "Btn_Start": on to the world map.
  void OnClickStart();
  /// "Btn_Exit": the quit popup in its exit-the-game form.
  void OnClickExit();
};
