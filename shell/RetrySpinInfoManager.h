#pragma once
#include <cstdint>

#include "data/DateTime.h"

/// The retry wheel's spin state of the run: free spins in hand and when the free spin comes back.
/// Nothing of it is saved, so every launch starts with the free spin available. Times are local
/// date-times (DateTime::Now).
class RetrySpinInfoManager {
 public:
  /// Free spins in hand.
  int nFreeSpin = 0;
  /// The last cool-down given, in seconds.
  int64_t ldCooltime = 0;
  /// When the free spin is available again (the minimum date-time at first: available now).
  DateTime dtFreeSpinAvailableTime;

  /// The reward type of a wheel slot: 1 (five more moves) for every slot.
  int GetItemId(int nidx) const;
  /// The honey a paid spin costs: 6.
  int GetRetrySpinPrice() const;
  /// dtFreeSpinAvailableTime minus now, in 100-ns ticks (negative once it has passed).
  int64_t FreeSpinTimeLeft() const;
  /// nFreeSpin := freeSpin, ldCooltime := coolTime, and the free spin comes back coolTime seconds from
  /// now.
  void SetFreeSpinInfo(int freeSpin, int64_t coolTime);
  /// A free spin is in hand, or its time has come (not later than now).
  bool IsAbleToUseFreeSpin() const;
  /// A spin paid by watching an ad is always possible.
  bool IsAbleToUseADFreeSpin() const;
  /// After a spin: a positive next time spends the free spins in hand; the free spin comes back that
  /// many seconds from now.
  void UpdateSpinInfo(int64_t nextFreeSpinTime);

 private:
  /// Now plus `seconds`, held within the date-time range.
  static DateTime SecondsFromNow(int64_t seconds);
};
