/*
 * Serves attribution tokens from an array that the constructor fills from build settings. Each
 * getter returns a copy of one hard-coded slot, so the slot numbers here and the order of the
 * constructor's name list have to change together.
 */
#pragma once
#include <array>
#include <string>

#include "framework/analytics/IAdjustEventTokens.h"

/// The Google Play build's token set: a token for every game moment, each read from the build
/// setting "GoogleAdjustTokens.<getter>" when the set is made.
class GoogleAdjustTokens : public IAdjustEventTokens {
 public:
  GoogleAdjustTokens();

  std::string Revenue() const override { return tokens_[0]; }
  std::string InterstitialAdImpression() const override { return tokens_[1]; }
  std::string RewardAdImpression() const override { return tokens_[2]; }
  std::string Level_1_Clear() const override { return tokens_[3]; }
  std::string Level_10_Clear() const override { return tokens_[4]; }
  std::string Level_20_Clear() const override { return tokens_[5]; }
  std::string Level_30_Clear() const override { return tokens_[6]; }
  std::string Level_40_Clear() const override { return tokens_[7]; }
  std::string Level_50_Clear() const override { return tokens_[8]; }
  std::string Level_60_Clear() const override { return tokens_[9]; }
  // Slots follow the list and not the level number: there is no level 70, so level 80 comes right
  // after level 60.
  std::string Level_80_Clear() const override { return tokens_[10]; }
  std::string Level_100_Clear() const override { return tokens_[11]; }
  std::string Level_150_Clear() const override { return tokens_[12]; }
  std::string Level_200_Clear() const override { return tokens_[13]; }
  std::string LevelStart() const override { return tokens_[14]; }
  std::string Purchase_Initiated() const override { return tokens_[15]; }
  std::string SessionStart() const override { return tokens_[16]; }

 private:
  // The constructor loops over this size while indexing its name list, so both lengths must match.
  std::array<std::string, 17> tokens_;
};
