#pragma once
#include "engine/Component.h"

/// The close button most popups share; its popup is the button's parent object. Closing a popup this
/// way in play or on the title leaves for the world map, except the connection-lost popup, which only
/// closes; closing the stage-clear popup in play moves the world-map state on.
class Btn_Popups_Common_Close : public engine::Component {
 public:
  /// The close button's handler.
  void OnClick();
  /// The honey store's close button: its sound, then the honey store closed by type, in every scene.
  void ClosePopupBuyHoney();
};
