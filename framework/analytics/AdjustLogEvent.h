#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "framework/analytics/EventParam.h"
#include "framework/analytics/IAdjustEventTokens.h"

/// Attribution events of the game: the token set of this build and one call that sends an event.
/// Main thread only.
class AdjustLogEvent {
 public:
  /// The token set of this build, chosen by SetAdjustTokens on first use and kept for the process.
  static const IAdjustEventTokens& Token();
  /// Chooses the token set: AmazonAdjustTokens when BuildSet::CurrentPlatformType is amazon, else
  /// GoogleAdjustTokens.
  static void SetAdjustTokens();
  /// Sends one attribution event for `token`, with one callback parameter per element of `args`: its
  /// Key, and its StringValue when that is not empty, else the text of its NumericValue ("" when it has
  /// none). An empty token (every game moment of the Amazon build) only writes "Token is Null" to the log.
  static void LogEvent(std::string_view token, const std::vector<Zorvane::Analytics::EventParam>& args = {});

  /// Tests only: no set chosen, so the next Token() chooses again.
  static void ResetForTests();

 private:
  static inline std::unique_ptr<IAdjustEventTokens> _adjustToken;
};
