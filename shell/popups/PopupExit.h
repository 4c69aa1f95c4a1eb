#pragma once

namespace engine {
class GameObject;
}

/// The world map's leave dialog and its Back key.
namespace popup_exit {

/// Under the map's root: the hidden panel "Popup_Exit" (in front of the map, over a touch-taking
/// blind) with "Btn_Quit" (BtnExit), "Btn_MoreGame", "Btn_Privacy", "Btn_Share" and the close button
/// "Btn_Close" (BtnCloseTarget), and "Btn_AndroidBack", whose BtnAndroidBack pops the panel in when
/// Back is pressed on the map with no close button enabled. Returns the panel.
engine::GameObject& Build(engine::GameObject& mapRoot);

}  // namespace popup_exit
