#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class TextRenderer;
}  // namespace engine

/// The daily bonus panel ("Panel_DailyBonus" on the world map): collect 7 honey, or twice as much
/// after a rewarded ad. A claim adds the honey and stamps UserData::AttenDateTime with now in one
/// save, flies 3 coins from the panel to the honey counter and closes the panel by deactivating it.
/// Each enabling opens one claim: the first Collect, or the first Double that asks for an ad, ends it,
/// so a second tap grants nothing, and an ad answer that arrives after the panel was enabled again
/// grants nothing either.
class Popup_DailyBonus : public engine::Component {
 public:
  /// The honey one claim gives (twice as much with the ad).
  static constexpr int kDailyBonusQty = 7;
  /// The coins that fly for a claim.
  static constexpr int kCoins = 3;

  engine::Ref<engine::TextRenderer> textQty;
  /// The double button's ad marker and its no-ad counterpart.
  engine::ObjectRef goEnableAds, goDisableAds;
  int dailyBonusQty = kDailyBonusQty;

  /// Builds the panel under `parent` (inactive, in front of the map, with a blind over the whole
  /// screen that takes every touch behind it): "Panel_DailyBonus" with its picture, the amount
  /// "Text_Qty", the buttons "Btn_Collect" and "Btn_Double" (with "Ads_On" / "Ads_Off") and this
  /// component.
  static Popup_DailyBonus& Build(engine::GameObject& parent);

  void Start() override;
  void OnEnable() override;

  /// The collect button: 7 honey.
  void OnClickClose();
  /// The double button: without a loaded rewarded ad the not-ready notice and nothing else (the claim
  /// stays open); otherwise a rewarded ad whose end, whatever its outcome, runs OnDoubleRewardResult.
  void OnClickDouble();
  /// The ad asked for by Double has ended: twice the amount, once per claim.
  void OnDoubleRewardResult();
  /// Click sound, then the panel's object is deactivated.
  void Close();

  /// True from the panel's enabling until a claim ends it.
  bool IsClaimOpen() const { return claimOpen_; }

 private:
  void Grant(int honey);

  bool claimOpen_ = false;
  /// Double asked for an ad during this enabling and its answer has not come yet.
  bool awaitingDouble_ = false;
};
