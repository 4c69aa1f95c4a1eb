#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

class InGame_PopupItem;

/// A stuck popup ("Popup_Stuck_HoneyDipper", "_LongGuideLine", "_Rainbow", "_Swatter", "_Fireball"):
/// offered to a player who keeps failing, it leads to the in-game purchase page of its booster, or
/// closes into the retry or the way back that the player had chosen on the failed popup.
class PopupStuck : public engine::Component {
 public:
  enum class StuckPopupType : int32_t {
    StuckHoneyDipper = 0,
    StuckLongGuideLine = 1,
    StuckRainbow = 2,
    StuckSwatter = 3,
    StuckFireball = 4,
  };
  /// What the opener does with the finishing step of the close button (it is handed the step).
  using CloseEvent = std::function<void(std::function<void()>)>;

  /// The stage flow's purchase popup (the scene object "Popup_Ingame_item", looked up when not set).
  engine::Ref<InGame_PopupItem> ingame_PopupItem;
  /// The booster this popup offers (set by the template).
  StuckPopupType type = StuckPopupType::StuckRainbow;
  /// Given by the opener; empty runs the finishing step directly.
  CloseEvent closeEvent;
  /// Click guard of the close button.
  bool isClicked = false;

  /// Prepares the popup after it is opened: keeps `closeEvent`, finds the purchase popup, clears the
  /// click guard.
  void Force_Start(CloseEvent closeEvent);
  /// Closes every popup and opens the purchase page of the popup's booster.
  void OnClickBuy();
  /// Retries the level or gives it up, as the failed popup's choice says (once per opening).
  void OnClickClose();
  /// The purchase page of a booster: "Hammer", "LongGuide", "Rainbow", "Swatter" or "Fireball".
  static std::string_view PageName(StuckPopupType type);

 private:
  InGame_PopupItem* Item();
};
