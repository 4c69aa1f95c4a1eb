/*
 * Decides from the level, play count and elapsed time whether an interstitial may show, and from
 * the screen's shape whether a banner may.
 */
#include "framework/ads/AdCondition.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/GamePlayDatas.h"
#include "data/DateTime.h"
#include "engine/Screen.h"

namespace Advertisement::Msg {

AdCondition::AdCondition() {
  // Rows must run from the highest level down, because the first match decides: level 1600 also
  // satisfies the row for 10.
  _interstitialConditionDataList.reserve(2);
  _interstitialConditionDataList.emplace_back(1501, 1, 180);
  _interstitialConditionDataList.emplace_back(10, 2, 180);
}

bool AdCondition::CheckInterstitial(int level) {
  for (const InterstitialConditionData& row : _interstitialConditionDataList) {
    if (row.UserLevel() > level) continue;
    const bool played = GamePlayDatas::GamePlayCount > row.PlayCount();
    const bool waited = CheckCoolTime(row.PassedTime());
    // Either condition is enough: at level 50, a count of 3 passes at once, while a count of 1
    // passes after 180 seconds.
    return played || waited;
  }
  return false;
}

bool AdCondition::CheckBanner() {
  return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) >=
         DeviceRatioForBanner;
}

bool AdCondition::CheckCoolTime(int coolTime) {
  const int64_t ticks = DateTime::Now().Ticks() - GamePlayDatas::InterstitialTimeStart.Ticks();
  const int64_t seconds = std::clamp<int64_t>(ticks / DateTime::kTicksPerSecond, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
  return seconds >= coolTime;
}

}  // namespace Advertisement::Msg
