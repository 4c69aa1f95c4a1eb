/*
 * Loads the token slots at construction, reading one build setting for each name in the list
 * below.
 */
#include "framework/analytics/GoogleAdjustTokens.h"

namespace {
// The getters in slot order; each token is stored under "GoogleAdjustTokens.<getter>".
constexpr std::array<const char*, 17> kGetters = {
    "Revenue", "InterstitialAdImpression", "RewardAdImpression", "Level_1_Clear",
    "Level_10_Clear", "Level_20_Clear", "Level_30_Clear", "Level_40_Clear",
    "Level_50_Clear", "Level_60_Clear", "Level_80_Clear", "Level_100_Clear",
    "Level_150_Clear", "Level_200_Clear", "LevelStart", "Purchase_Initiated",
    "SessionStart"};
}  // namespace

GoogleAdjustTokens::GoogleAdjustTokens() {
  // Slot 3 reads "GoogleAdjustTokens.Level_1_Clear". A setting that cannot be used leaves "" in
  // its slot and the loop goes on.
  for (size_t slot = 0; slot < tokens_.size(); ++slot)
    tokens_[slot] = ReadAdjustToken(std::string("GoogleAdjustTokens.") + kGetters[slot]);
}
