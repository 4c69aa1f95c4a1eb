#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class TextRenderer;
}
class GamePlay_GameClearManager;
class GamePlay_Main;

/// The in-game purchase popup (scene object "Popup_Ingame_item"). Only its five-more-bubbles page
/// ("Popup_fail") stands yet: the failure offer opens it, its close button declines it.
class InGame_PopupItem : public engine::Component {
 public:
  /// The five-more-bubbles page ("Popup_fail").
  engine::ObjectRef item_5Bubbles;
  /// Price text of the five-more-bubbles page (the scene may have none).
  engine::TextRenderer* text5BubblesPrice = nullptr;
  /// The popup's dimmer and its top bar.
  engine::ObjectRef Balck_BG, Top_Bar;
  /// The page last opened ("Plus_bubble5" ...).
  std::string itemId;
  /// Closing the five-more-bubbles page is a loss (fail sound, music stopped); false only between a
  /// purchase and its close.
  bool isFailSound = true;
  /// The five-more-bubbles page is the one open.
  bool is5BubblesOn = false;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_Main> gamePlay_Main;

  /// The component on "Popup_Ingame_item", or nullptr when there is no such object.
  static InGame_PopupItem* FindInstance();
  /// Opens a page: "Plus_bubble5" shows the five-more-bubbles offer with its price and sets the
  /// in-game popup state PLUS_5; any other mode shows only the dimmer and the top bar.
  void Popup_Buy_Item(const std::string& mode);
  /// Closes the popup (state NONE); declining the five-more-bubbles offer plays the fail-close sound and
  /// stops the in-game music.
  void Close_Popup(bool isCloseMove5);
};

/// The close button of a page of the in-game purchase popup: it acts by its parent's name.
class InGame_PopupClose : public engine::Component {
 public:
  /// Closes the popup; on the five-more-bubbles page ("Popup_fail") the offer is declined.
  void ClosePopup();
};
