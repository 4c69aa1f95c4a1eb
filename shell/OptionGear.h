#pragma once
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class Btn_Option;

/// Builds the options gear "Btn_Option" with everything its component refers to, the same on the world
/// map and on the play screen: the four children "Btn_Option_Notice", "Btn_Option_Sound",
/// "Btn_Option_Bgm" and "Btn_Option_Power" (the Bgm child with its "off" mark "img_Bgm_off", the Sound
/// child with "img_Sound_off"), a hide point and a show point for each child (the children fan out
/// downwards, the notice child nearest), the background "img_Option_On_Background" that swings in
/// behind them and, on the play screen only, the backdrop "Black_BG" over the whole screen. The gear
/// is built folded: the power, effects and music children and the background are hidden.
///
/// The handlers are bound here: the gear's tap to Btn_Option::OnClick, the Bgm child to
/// Btn_Option_Bgm::OnClick, the Sound child to Btn_Option_Sound::OnClick, and the power child on the
/// play screen to Btn_Option::GameOff (quit the level), on the world map to Btn_Option_Power::OnClick
/// (quit the game). The notice child has no action.
struct OptionGear {
  enum class Screen { Play, WorldMap };

  /// Builds the gear under `parent` at `localPosition`. The play screen's backdrop is placed at the
  /// parent's origin, which is taken to be the middle of the screen.
  static Btn_Option& Build(engine::GameObject& parent, engine::Vec3 localPosition, Screen screen);
};
