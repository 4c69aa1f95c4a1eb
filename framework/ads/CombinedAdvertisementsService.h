#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DateTime.h"
#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdRect.h"
#include "framework/ads/AdType.h"
#include "framework/ads/CombinedAdvertisement.h"
#include "framework/ads/CombinedAdvertisementServiceInfo.h"
#include "framework/ads/ICombinedAdvertisement.h"
#include "framework/ads/ICombinedAdvertisementsService.h"

namespace Zorvane::Ads {

/// The combined service: its sources, kept sorted by descending weight, and one combined ad per
/// registered type (Interstitial, Reward, Banner, MREC), which asks the sources in that order. Without
/// a source nothing is available: every show request ends at once as (false, false, type), no banner
/// shows and its rectangle is all zeros. Main thread only.
class CombinedAdvertisementsService : public ICombinedAdvertisementsService {
 public:
  /// Adds a source and sorts the list again (entries of equal weight keep no guaranteed order). A
  /// null source is refused.
  void AddService(int weight, std::shared_ptr<IAdvertisementsService> service) override;
  /// Initialize on every source, in list order.
  void Initialize() override;
  /// True when a source is available (asked in list order, up to the first that is).
  bool IsAvailable() const override;
  /// True when a source has an ad of `type` ready.
  bool IsAdReady(AdType type) const override;
  /// Register on every source; then, for a type of 1 to 4 with a unit that has no combined ad yet,
  /// creates and keeps its combined ad. Registering a type again changes nothing in the table.
  void Register(AdType type, const std::string& adUnit) override;
  /// When a source is available and the type is registered: the type's combined ad shows it;
  /// otherwise `resultCallback` (when given) gets (false, false, type) at once.
  void Show(AdType type, const ResultCallback& resultCallback, const std::any& adEventData = {}) override;
  /// Forwarded to the type's combined ad, when there is one.
  void LoadAd(AdType type) override;
  void CloseAds(AdType type) override;
  /// True when a source shows an ad of `type`.
  bool IsAdsShowing(AdType type) const override;
  /// The banner rectangle of the first source (in list order) that shows a banner; all zeros for none.
  AdRect GetBannerSize() const override;
  /// Not offered by the combined service: logs the error and answers the current time.
  DateTime GetWatchedTime(AdType type) const;

  /// The sources in the order they are asked.
  const std::vector<CombinedAdvertisementServiceInfo>& services() const { return *_advertisementsServices; }
  /// The combined ad of `type`, or null when the type is not registered.
  ICombinedAdvertisement* combinedAd(AdType type) const;

 private:
  /// The combined ad of a type of 1 to 4; null for any other type.
  std::unique_ptr<ICombinedAdvertisement> CreateAdsPoolObj(AdType type) const;

  // Shared with every combined ad, so sources added later are seen by all of them.
  std::shared_ptr<std::vector<CombinedAdvertisementServiceInfo>> _advertisementsServices =
      std::make_shared<std::vector<CombinedAdvertisementServiceInfo>>();
  std::map<AdType, std::unique_ptr<ICombinedAdvertisement>> _adsTable;
};

}  // namespace Zorvane::Ads
