#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class TextRenderer;
}
class GamePlay_GameClearManager;
class GamePlay_Main;

/// The in-game purchase popup (scene object "Popup_Ingame_item"): one page per booster with up to three
/// offers read from the data tables ("Popup_Ingame_item_01" .. "_05": Rainbow, LongGuide, Hammer,
/// Swatter, Fireball) and the five-more-bubbles page ("Popup_fail") with the retry-wheel button. It
/// checks the player's honey, sends a short player to the honey store, hands a purchase to the booster
/// manager, and runs the two ways out of a lost stage: retry or give up.
class InGame_PopupItem : public engine::Component {
 public:
  /// One page's three offer slots: count texts (each under its slot object, which also holds a child
  /// "SaleTag"), plain price texts and sale boxes (with the texts "Text_Sale" and "Text_Normal").
  struct Slots {
    std::array<engine::Ref<engine::TextRenderer>, 3> itemcount;
    std::array<engine::Ref<engine::TextRenderer>, 3> Honeycount;
    std::array<engine::ObjectRef, 3> Honeycount_SaleRoot;
  };

  /// The popup's top bar anchor.
  engine::ObjectRef Anchor_TopUI;
  /// The shooter character ("Darari_Set" when unset).
  engine::ObjectRef darariAnimation_Manager;
  /// The pages.
  engine::ObjectRef item_Rainbow, item_LongGuide, item_Hammer, item_Swatter, item_5Bubbles, item_Fireball;
  /// Price text of the five-more-bubbles page (the scene may have none).
  engine::TextRenderer* text5BubblesPrice = nullptr;
  /// The popup's dimmer, its top bar (heart, honey and token texts) and an unused honey "add" button.
  engine::ObjectRef Balck_BG, Top_Bar, Honey_Add_Popup;
  engine::Ref<engine::TextRenderer> heart_count, honey_count, token_count, heart_time;
  /// The offer slots of the five booster pages.
  Slots Rainbow, LongGuide, Hammer, Swatter, Fireball;
  /// The page last opened: "Rainbow", "LongGuide", "Hammer", "Swatter", "Fireball" or "Plus_bubble5".
  std::string itemId;
  /// Key of the price row chosen by the last buy button, and the key shown in each slot.
  int p_idx_type = 0;
  std::array<int, 3> p_idx_type_index{0, 0, 0};
  /// Closing the five-more-bubbles page is a loss (fail sound, music stopped); false only between a
  /// purchase and its close.
  bool isFailSound = true;
  /// The five-more-bubbles page is the one open.
  bool is5BubblesOn = false;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_Main> gamePlay_Main;

  /// The component on "Popup_Ingame_item", or nullptr when there is no such object.
  static InGame_PopupItem* FindInstance();
  /// Opens a page: a booster's name, or "Plus_bubble5"; any other mode shows only the dimmer and the top
  /// bar.
  void Popup_Buy_Item(const std::string& mode);
  /// Fills a booster page's slots from the tables.
  void SetItemBox(const std::string& mode);
  /// The buy buttons of slots 0, 1, 2.
  void Buy_Item_Type1();
  void Buy_Item_Type2();
  void Buy_Item_Type3();
  void Buy_Item();
  /// The price the open page shows for price row `key` (0 when the table or row is missing).
  int GetItemPrice(int key);
  /// Hands booster `item` with the count and price the open page shows for row `key` to the purchase.
  void BuyItem(int item, int key);
  /// The honey store, over every popup closed.
  void Popup_Buy_Honey();
  /// Closes the popup (state NONE); declining the five-more-bubbles offer plays the fail-close sound and
  /// stops the in-game music.
  void Close_Popup(bool isCloseMove5);
  /// Retry the level, or give up and go to the world map, each 1.5 s after the stage is cleared away.
  void Click_Retry();
  void Click_Close();
  /// The retry wheel's moves reward: state PLUS_5, the character back to local z 0.
  void AddMoreMove();
  /// The top bar's honey text.
  void SetTopUIText();
  void PrintTextHoneyCount();
  void Open_SuccessPopup();
  void SetEventDeco(engine::GameObject* goParent);

 protected:
  void Start() override;

 private:
  /// What a slot of the open page charges and grants.
  struct Offer {
    int price = 0;
    int count = 0;
  };
  /// The offer booster `item`'s page shows for price row `key`: on a single-offer page the booster's own
  /// row whatever the key, else the price row; sale values while the booster is on sale. Nothing when a
  /// table, the booster's row or the price row is missing or holds no number.
  std::optional<Offer> ShownOffer(int item, int key) const;
  /// The shooter character's object (found as "Darari_Set" when unset).
  engine::GameObject* Darari();
  engine::Routine Delay_Retry();
  engine::Routine Delay_Close();
};

/// The close button of a page of the in-game purchase popup: it acts by its parent's name.
class InGame_PopupClose : public engine::Component {
 public:
  /// Closes the popup; on the five-more-bubbles page ("Popup_fail") the offer is declined; on a booster
  /// page opened from the stuck offer the level is retried or given up.
  void ClosePopup();
};

/// The five-more-bubbles page's retry-wheel button: one of its three faces shows.
class InGame_PopupFailed : public engine::Component {
 public:
  engine::ObjectRef goFreeSpinButton, goADFreeSpinButton, goHoneySpinButton;

  /// Shows the free face when a free spin is left, else the ad face, else the honey face.
  void UpdateButtonState();

 protected:
  void OnEnable() override;
};
