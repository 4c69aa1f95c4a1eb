#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Observable.h"
#include "framework/ads/AdType.h"

namespace AdImpl {

/// The rectangle of a banner on screen: x, y, width, height.
struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const AdRect&) const = default;
};

/// An ad network of the older ad layer: loaded and showing flags as read-only observable values, and
/// the show and close operations.
class IAdNetwork {
 public:
  using Action = std::function<void()>;
  virtual ~IAdNetwork() = default;

  virtual void Init(Action open, Action close) = 0;
  /// Settings in order: interstitials enabled (bool), retry limit, failed-load delay, completed delay
  /// (integers); a shorter list sets only the leading values.
  virtual void Setting(const std::vector<std::any>& param) = 0;
  virtual const engine::ReadOnlyObservable<bool>& IsLoadedInterstitial() const = 0;
  virtual const engine::ReadOnlyObservable<bool>& IsLoadedReward() const = 0;
  virtual const engine::ReadOnlyObservable<bool>& IsLoadedBanner() const = 0;
  virtual const engine::ReadOnlyObservable<bool>& IsShowingBanner() const = 0;
  virtual const engine::ReadOnlyObservable<bool>& EnableInterstitial() const = 0;
  virtual void ShowInterstitialAD() = 0;
  virtual void ShowRewardAd(Action rewardCallBack) = 0;
  virtual void ShowBannerAd() = 0;
  virtual void CloseBannerAd() = 0;
  virtual bool InterstitialLoadCheck() = 0;
  virtual AdRect GetBannerRect() = 0;
  virtual std::string GetUnitId(Zorvane::Ads::AdType type) = 0;
};

}  // namespace AdImpl
