#pragma once
#include <string>
#include <string_view>

/// The attribution event tokens of one build's account, one getter per game moment. A getter gives ""
/// when the set has no token for that moment.
class IAdjustEventTokens {
 public:
  virtual ~IAdjustEventTokens() = default;

  virtual std::string Revenue() const = 0;
  /// An interstitial ad flow ended.
  virtual std::string InterstitialAdImpression() const = 0;
  /// A rewarded ad flow ended.
  virtual std::string RewardAdImpression() const = 0;
  // The first clear of a level.
  virtual std::string Level_1_Clear() const = 0;
  virtual std::string Level_10_Clear() const = 0;
  virtual std::string Level_20_Clear() const = 0;
  virtual std::string Level_30_Clear() const = 0;
  virtual std::string Level_40_Clear() const = 0;
  virtual std::string Level_50_Clear() const = 0;
  virtual std::string Level_60_Clear() const = 0;
  virtual std::string Level_80_Clear() const = 0;
  virtual std::string Level_100_Clear() const = 0;
  virtual std::string Level_150_Clear() const = 0;
  virtual std::string Level_200_Clear() const = 0;
  /// Every stage start.
  virtual std::string LevelStart() const = 0;
  virtual std::string Purchase_Initiated() const = 0;
  /// The app started.
  virtual std::string SessionStart() const = 0;
};

/// The event token stored under the build setting `key`: six lower-case letters or digits. "" when
/// the setting is missing or of another form (logged with the key only: a token is never logged).
std::string ReadAdjustToken(std::string_view key);
