#pragma once
#include <vector>

#include "framework/ads/IAdCondition.h"
#include "framework/ads/InterstitialConditionData.h"

namespace Advertisement::Msg {

/// The game's ad rule. Interstitials: the first table row whose UserLevel is at most the level decides
/// (levels 1501 and above: play count above 1; levels 10 to 1500: above 2; either way also 180 s after
/// the cool-down started); below level 10 never. It reads GamePlayDatas::GamePlayCount and
/// GamePlayDatas::InterstitialTimeStart and keeps no state besides its table.
class AdCondition : public IAdCondition {
 public:
  /// Screen height / width from which a banner fits.
  static constexpr float DeviceRatioForBanner = 1.5f;

  AdCondition();

  bool CheckInterstitial(int level) override;
  /// Screen height / width is at least DeviceRatioForBanner.
  bool CheckBanner() override;
  /// Whole seconds since GamePlayDatas::InterstitialTimeStart (truncated toward zero, held within the
  /// 32-bit range, so the minimum date counts as long passed) are at least `coolTime`. A start in the
  /// future (clock set back) passes no positive cool time.
  bool CheckCoolTime(int coolTime);

 private:
  std::vector<InterstitialConditionData> _interstitialConditionDataList;
};

}  // namespace Advertisement::Msg
