#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ads/IAdvertisement.h"
#include "framework/ads/IAdvertisementsService.h"

namespace Zorvane::Ads {

/// An ad source without any ad network: every type is available and ready, every show of a registered
/// type succeeds at once, and a banner is always reported as showing. It can take the place of either
/// real source in the combined service.
class MockUpAdvertisementService : public IAdvertisementsService {
 public:
  void AddOnInitializedEvent(const void* owner, Action handler) override;
  void RemoveOnInitializedEvent(const void* owner) override;
  /// Runs the initialised handlers once, then drops them.
  void Initialize() override;
  bool IsAvailable() const override { return true; }
  bool IsAdReady(AdType) const override { return true; }
  /// For a type not registered yet: creates its mock (Interstitial, Reward, Banner or MREC) with the
  /// unit; any other type is recorded without an object.
  void Register(AdType type, const std::string& adUnit) override;
  /// A type with a mock: the mock shows it. Otherwise only `fallbackCallback` runs, when given.
  void Show(AdType type, const ResultCallback& resultCallback, const Action& fallbackCallback,
            const std::any& adEventData) override;
  /// LoadAd on the type's mock (which does nothing).
  void LoadAd(AdType type) override;
  void CloseAds(AdType) override {}
  bool IsAdsShowing(AdType) const override { return true; }
  /// (0, -screen height / 2, 320, 100).
  AdRect GetBannerSize() const override;
  /// The current time.
  DateTime GetWatchedTime(AdType type) const override;

  /// The mock of `type`, or null (not registered, or a type without a mock).
  IAdvertisement* ad(AdType type) const;
  /// True when `type` was registered (with or without a mock).
  bool isRegistered(AdType type) const { return _adsTable.contains(type); }

 private:
  std::vector<std::pair<const void*, Action>> OnInitializedEvent;
  std::map<AdType, std::unique_ptr<IAdvertisement>> _adsTable;
};

}  // namespace Zorvane::Ads
