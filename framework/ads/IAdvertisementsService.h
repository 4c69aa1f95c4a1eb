#pragma once
#include <any>
#include <string>

#include "data/DateTime.h"
#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdRect.h"
#include "framework/ads/AdType.h"

namespace Zorvane::Ads {

/// An ad source: one ad network behind the advertising layer, with one ad object per ad type.
///
/// What the combined service relies on in Show: when the source is available and has an ad object for
/// the type, the request goes to that object, which ends it later through the result callback (or
/// through a fallback); otherwise the source calls `fallbackCallback` when one is given, else the
/// result callback with (false, false, type).
class IAdvertisementsService {
 public:
  virtual ~IAdvertisementsService() = default;

  /// Adds `handler` to the initialised event under the key `owner`.
  virtual void AddOnInitializedEvent(const void* owner, Action handler) = 0;
  /// Removes the handlers added under `owner`.
  virtual void RemoveOnInitializedEvent(const void* owner) = 0;
  /// Starts the source.
  virtual void Initialize() = 0;
  /// True when the source can serve requests.
  virtual bool IsAvailable() const = 0;
  virtual bool IsAdReady(AdType type) const = 0;
  /// Registers the ad unit of a type (creates the type's ad object).
  virtual void Register(AdType type, const std::string& adUnit) = 0;
  /// Shows an ad of `type`; see the class comment for who ends the request.
  virtual void Show(AdType type, const ResultCallback& resultCallback, const Action& fallbackCallback,
                    const std::any& adEventData) = 0;
  virtual void LoadAd(AdType type) = 0;
  virtual void CloseAds(AdType type) = 0;
  virtual bool IsAdsShowing(AdType type) const = 0;
  /// The rectangle of the source's banner.
  virtual AdRect GetBannerSize() const = 0;
  /// When an ad of `type` was last watched.
  virtual DateTime GetWatchedTime(AdType type) const = 0;
};

}  // namespace Zorvane::Ads
