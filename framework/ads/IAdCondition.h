#pragma once

namespace Advertisement::Msg {

/// When the ad manager may show its ads.
class IAdCondition {
 public:
  virtual ~IAdCondition() = default;
  /// An interstitial is due before starting `level`.
  virtual bool CheckInterstitial(int level) = 0;
  /// The screen is tall enough for a banner.
  virtual bool CheckBanner() = 0;
};

}  // namespace Advertisement::Msg
