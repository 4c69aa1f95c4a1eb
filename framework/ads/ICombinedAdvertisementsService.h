#pragma once
#include <any>
#include <memory>
#include <string>

#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdRect.h"
#include "framework/ads/AdType.h"
#include "framework/ads/IAdvertisementsService.h"

namespace Zorvane::Ads {

/// The one service the game asks for ads: it serves every ad type from the ad sources it holds, asked
/// by descending weight.
class ICombinedAdvertisementsService {
 public:
  virtual ~ICombinedAdvertisementsService() = default;

  /// Adds an ad source; sources with a higher weight are asked first.
  virtual void AddService(int weight, std::shared_ptr<IAdvertisementsService> service) = 0;
  /// Starts every source.
  virtual void Initialize() = 0;
  /// True when a source can serve requests.
  virtual bool IsAvailable() const = 0;
  virtual bool IsAdReady(AdType type) const = 0;
  /// Registers the ad unit of a type with every source.
  virtual void Register(AdType type, const std::string& adUnit) = 0;
  /// Shows an ad of `type`; `resultCallback` (may be empty) ends the request.
  virtual void Show(AdType type, const ResultCallback& resultCallback, const std::any& adEventData = {}) = 0;
  virtual void LoadAd(AdType type) = 0;
  virtual void CloseAds(AdType type) = 0;
  virtual bool IsAdsShowing(AdType type) const = 0;
  /// The rectangle of the banner that shows; all zeros when none shows.
  virtual AdRect GetBannerSize() const = 0;
};

}  // namespace Zorvane::Ads
