#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

/// The connection-lost popup ("Popup_Connectlost", type ConnectLost): shown after a failed in-game
/// purchase. Its buttons close every popup; its retry button shows only while the start-up object's
/// reachability monitor reports a verified network.
class Popup_Connectlost : public engine::Component {
 public:
  /// The retry button.
  engine::ObjectRef btn_Retry;

  /// Prepares the popup after it is opened: a purchase may be tried again (GamePlayDatas::isBuying
  /// cleared), and the retry button shows only while the network is verified.
  void SetPopup();
  /// The buttons' handler: closes every popup.
  void OnClick();
  /// Hides the retry button.
  void TurnOff_Btn();
};
