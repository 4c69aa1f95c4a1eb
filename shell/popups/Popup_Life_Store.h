#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class TextRenderer;
}

/// The lives store panel ("Popup_Life_Store" of the pool "PoolManager"): three lives offers (5, 10 and
/// 15 lives, priced in honey by the item table's rows 1, 2 and 3) in one of two boxes, the basic one or
/// the one with an ad button. The panel is not one of the popup manager's types: the map's heart pops
/// it in over the popups' dimmer, and closing every popup (CloseAllWithLifeStore) puts it away too.
class Popup_Life_Store : public engine::Component {
 public:
  /// The template's name in "PoolManager".
  static constexpr const char* kTemplate = "Popup_Life_Store";

  engine::ObjectRef lifeBoxBasic, lifeBoxAds;
  engine::Ref<engine::TextRenderer> buy5LivesBtnPrice_TextMesh, buy10LivesBtnPrice_TextMesh, buy15LivesBtnPrice_TextMesh;
  engine::Ref<engine::TextRenderer> Ads_buy5LivesBtnPrice_TextMesh, Ads_buy10LivesBtnPrice_TextMesh,
      Ads_buy15LivesBtnPrice_TextMesh;
  /// Where an effect of each offer would start: taken from the shown box.
  engine::Vec3 lifeEffectStartPoint_1{}, lifeEffectStartPoint_2{}, lifeEffectStartPoint_3{};

  /// Shows the basic box (hides the ads box), fills its prices and takes its effect start points.
  void SetBasic();
  /// The same with the ads box.
  void SetAds();
  /// The basic box's three prices: the `normal_price` texts of item rows 1, 2 and 3.
  void SetLifePrice();
  /// The same in the ads box.
  void SetAdsLifePrice();
  /// The offers' own purchase handlers: the game has no lives to grant, so they do nothing.
  void Buy_Heart_1() {}
  void Buy_Heart_2() {}
  void Buy_Heart_3() {}

  /// Puts the panel away; the dimmer goes too unless a popup of the popup manager is open.
  void Close();

  /// Spawns the panel under "Popups" (once; later calls reuse it), opens it in its basic form over the
  /// dimmer with a pop-in from scale 0 and the popup sound. nullptr when the pool lacks the template or
  /// there is no popup manager.
  static Popup_Life_Store* Open();
  /// The panel that is open now, or nullptr.
  static Popup_Life_Store* Shown();
  /// Closes every popup of the popup manager and the lives store panel.
  static void CloseAllWithLifeStore();
};
