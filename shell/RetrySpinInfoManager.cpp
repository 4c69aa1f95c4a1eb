/*
 * Decides whether the retry wheel's free spin is open by comparing a stored time with the clock;
 * SetFreeSpinInfo and UpdateSpinInfo both set that time through SecondsFromNow.
 */
#include "shell/RetrySpinInfoManager.h"

int RetrySpinInfoManager::GetItemId(int) const { return 1; }

int RetrySpinInfoManager::GetRetrySpinPrice() const { return 6; }

int64_t RetrySpinInfoManager::FreeSpinTimeLeft() const {
  return dtFreeSpinAvailableTime.Ticks() - DateTime::Now().Ticks();
}

void RetrySpinInfoManager::SetFreeSpinInfo(int freeSpin, int64_t coolTime) {
  nFreeSpin = freeSpin;
  ldCooltime = coolTime;
  dtFreeSpinAvailableTime = SecondsFromNow(coolTime);
}

bool RetrySpinInfoManager::IsAbleToUseFreeSpin() const {
  // Either condition is enough: with 2 spins in hand the time does not matter, and with 0 the spin
  // opens once the time is reached.
  return nFreeSpin > 0 || dtFreeSpinAvailableTime <= DateTime::Now();
}

bool RetrySpinInfoManager::IsAbleToUseADFreeSpin() const { return true; }

void RetrySpinInfoManager::UpdateSpinInfo(int64_t nextFreeSpinTime) {
  if (nextFreeSpinTime > 0) nFreeSpin = 0;
  dtFreeSpinAvailableTime = SecondsFromNow(nextFreeSpinTime);
}

DateTime RetrySpinInfoManager::SecondsFromNow(int64_t seconds) {
  const DateTime now = DateTime::Now();
  // A cool-down too long for the calendar ends at its last instant rather than wrapping around.
  constexpr int64_t kMaxSeconds = DateTime::kMaxTicks / DateTime::kTicksPerSecond;
  // Clamping comes before the multiplication below, so the tick product cannot overflow for a huge
  // count of seconds.
  if (seconds > kMaxSeconds) seconds = kMaxSeconds;
  if (seconds < -kMaxSeconds) seconds = -kMaxSeconds;
  return DateTime(now.Ticks() + seconds * DateTime::kTicksPerSecond, now.kind());
}
