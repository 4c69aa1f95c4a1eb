/*
 * Gives analytics code one shared spelling for event names, parameter names and two fixed
 * parameter values. The constants are plain pointers to string literals, so nothing here checks
 * which parameters belong to which event. Compare them as text, because == on two const char*
 * compares addresses.
 */
#pragma once

namespace Zorvane::Analytics {

/// The framework's standard event and parameter names.
struct AppEventConst {
  static constexpr const char* SessionStart = "session_start";
  static constexpr const char* Register = "registered";
  // Begins with the whole text of Register, as "purchase_initiated" does with Purchase, so match
  // complete names and not prefixes.
  static constexpr const char* RegisterInGame = "registered_ingame";
  static constexpr const char* LevelStart = "level_start";
  // FBAnalytics has its own literals: its "level_start" equals LevelStart, but it sends
  // "level_success" and "level_failed" where these two say "level_clear" and "level_fail".
  static constexpr const char* LevelClear = "level_clear";
  static constexpr const char* LevelFail = "level_fail";
  static constexpr const char* Purchase = "purchase";
  // Level and Price repeat the texts of LevelIdParamName and PriceParamName; changing one of a
  // pair alone would split one parameter into two names.
  static constexpr const char* Level = "level";
  static constexpr const char* Price = "price";
  static constexpr const char* PurchaseInitiated = "purchase_initiated";
  static constexpr const char* DailyBonusEventName = "daily_bonus";
  static constexpr const char* LevelIdParamName = "level";
  static constexpr const char* ProgressParamName = "progress";
  static constexpr const char* OutOfMovesEventName = "out_of_moves";
  static constexpr const char* LevelQuitEventName = "level_quit";
  static constexpr const char* LevelRetry = "level_retry";
  static constexpr const char* InGameItemUsedEventName = "ingame_booster_used";
  // The rewarded ad texts start with "reward_ads", so a search for "rewarded" does not find them.
  static constexpr const char* RewardedAdImpressionEventName = "reward_ads_impression";
  static constexpr const char* RewardedAdFinishedEventName = "reward_ads_finished";
  static constexpr const char* RewardedAdCanceledEventName = "reward_ads_canceled";
  static constexpr const char* InterstitialAdImpressionEventName = "interstitial_ads_impression";
  static constexpr const char* DailySpinEventName = "daily_spin";
  static constexpr const char* HardCurrencySpentEventName = "hard_currency_spent";
  static constexpr const char* HardCurrencyEarnedEventName = "hard_currency_earned";
  static constexpr const char* SoftCurrencySpentEventName = "soft_currency_spent";
  static constexpr const char* SoftCurrencyEarnedEventName = "soft_currency_earned";
  static constexpr const char* CrossPromotionLandedEventName = "cross_promo_landed";
  static constexpr const char* CrossPromoImpressionEventName = "cross_promo_impression";
  static constexpr const char* PlayerMoveDetailEventName = "player_move_detail";
  static constexpr const char* PriceParamName = "price";
  static constexpr const char* CurrencyParamName = "currency";
  static constexpr const char* SkuParamName = "sku";
  static constexpr const char* InternalSkuParamName = "internal_sku";
  static constexpr const char* SessionIdParamName = "session_id";
  static constexpr const char* WasClearedParamName = "was_cleared";
  static constexpr const char* Booster1UsageParamName = "booster_1_usage";
  static constexpr const char* Booster2UsageParamName = "booster_2_usage";
  static constexpr const char* Booster3UsageParamName = "booster_3_usage";
  static constexpr const char* Booster4UsageParamName = "booster_4_usage";
  static constexpr const char* StarsParamName = "stars";
  static constexpr const char* LeftMovesParamName = "left_moves";
  static constexpr const char* IsFinaleSkippedParamName = "is_finale_skipped";
  static constexpr const char* PurposeParamName = "purpose";
  static constexpr const char* ItemIdParamName = "item_id";
  static constexpr const char* QuantityParamName = "quantity";
  static constexpr const char* SourceCategoryParamName = "source_category";
  static constexpr const char* SourceIdParamName = "source_id";
  static constexpr const char* IsPaidSpinParamName = "is_paid_spin";
  static constexpr const char* SpinSourceParamName = "source";
  // This and SpinSourcePaid are values to go with SpinSourceParamName, not names of their own.
  static constexpr const char* SpinSourceFree = "normal";
  static constexpr const char* SpinSourcePaid = "purchased";
  // Same text as SpinSourceParamName, so "source" by itself does not tell which constant was used.
  static constexpr const char* SourceParamName = "source";
  static constexpr const char* CrossPromoFromParamName = "from";
  static constexpr const char* CrossPromoDestinationParamName = "destination";
};

}  // namespace Zorvane::Analytics
