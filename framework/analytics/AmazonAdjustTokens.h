/*
 * Gives the attribution code a full token set in which just one event is live. Callers can ask for
 * any token without checking the platform, because AdjustLogEvent::LogEvent sends nothing for an
 * empty one.
 */
#pragma once
#include <string>

#include "framework/analytics/IAdjustEventTokens.h"

/// The Amazon build's token set: only Revenue has a token (the build setting
/// "AmazonAdjustTokens.Revenue", read when the set is made); every other getter gives "".
class AmazonAdjustTokens : public IAdjustEventTokens {
 public:
  AmazonAdjustTokens();

  std::string Revenue() const override { return revenue_; }
  // Empty from here down: passing one of these to LogEvent ends in a log line. A getter that
  // returns a real token would start sending its event on this build.
  std::string InterstitialAdImpression() const override { return {}; }
  std::string RewardAdImpression() const override { return {}; }
  std::string Level_1_Clear() const override { return {}; }
  std::string Level_10_Clear() const override { return {}; }
  std::string Level_20_Clear() const override { return {}; }
  std::string Level_30_Clear() const override { return {}; }
  std::string Level_40_Clear() const override { return {}; }
  std::string Level_50_Clear() const override { return {}; }
  std::string Level_60_Clear() const override { return {}; }
  std::string Level_80_Clear() const override { return {}; }
  std::string Level_100_Clear() const override { return {}; }
  std::string Level_150_Clear() const override { return {}; }
  std::string Level_200_Clear() const override { return {}; }
  std::string LevelStart() const override { return {}; }
  std::string Purchase_Initiated() const override { return {}; }
  std::string SessionStart() const override { return {}; }

 private:
  // Filled in the constructor and unchanged afterwards.
  std::string revenue_;
};
