#pragma once
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdType.h"
#include "framework/ads/CombinedAdvertisementServiceInfo.h"
#include "framework/ads/CrossPromotionFallbackInfo.h"
#include "framework/ads/ICombinedAdvertisement.h"

namespace Zorvane::Ads {

/// One ad type served by a chain of sources: a show request goes to the first source (the highest
/// weight); a source that cannot show falls back, through the fallback callback it was handed or
/// through the cross-promotion SDK's fallback event of the type, and the request goes on to the next
/// source; when the last one falls back too the request ends as (false, false, type).
///
/// At most one request is in progress; a new Show replaces an older one that has not ended (whose
/// callback stays with the source that holds it). The source list is the combined service's own, so
/// sources added later are seen. Main thread only.
class CombinedAdvertisement : public ICombinedAdvertisement {
 public:
  using ServiceList = std::vector<CombinedAdvertisementServiceInfo>;

  explicit CombinedAdvertisement(std::shared_ptr<const ServiceList> advertisementsServices);
  /// Leaves the cross-promotion fallback events.
  ~CombinedAdvertisement() override;
  CombinedAdvertisement(const CombinedAdvertisement&) = delete;
  CombinedAdvertisement& operator=(const CombinedAdvertisement&) = delete;

  AdType GetAdType() const override { return _adType; }
  /// Sets the type, subscribes (once) to the cross-promotion fallback event of Interstitial, Reward and
  /// Banner, and starts loading the type in every source.
  void Initialize(AdType type) override;
  void Show(const ResultCallback& resultCallback, const std::any& adEventData) override;
  /// LoadAd(type) on every source, in list order.
  void LoadAd() override;
  /// CloseAds(type) on every source, in list order.
  void Close() override;

  /// A source cannot show: the request in progress goes on to the next source, or ends as
  /// (false, false, type) past the last one. Nothing happens without a request in progress.
  void OnFallback();
  /// A result passed through: the request is no longer in progress.
  void OnShowResultEvent(bool success, bool cancelled, AdType type);

  /// The index of the source asked last.
  int currentServiceIndex() const { return _currentServiceIndex; }
  /// True while a request is in progress.
  bool hasRequestInProgress() const { return _fallbackInfo.has_value(); }

 private:
  /// The fallback callback handed to the sources.
  void OnShowFallback() { OnFallback(); }
  /// The source at `index`, or null when the index is outside the list.
  std::shared_ptr<IAdvertisementsService> ServiceAt(int index) const;
  /// Removes this ad's handlers from the cross-promotion fallback events.
  void LeaveFallbackEvents();

  AdType _adType = AdType::None;
  std::shared_ptr<const ServiceList> _advertisementsServices;
  int _currentServiceIndex = 0;
  std::optional<CrossPromotionFallbackInfo> _fallbackInfo;
  // Callbacks handed out hold this weakly, so a source that answers after the ad is gone reaches nothing.
  std::shared_ptr<CombinedAdvertisement*> _self;
};

}  // namespace Zorvane::Ads
