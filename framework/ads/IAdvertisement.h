#pragma once
#include <any>
#include <string>

#include "data/DateTime.h"
#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdType.h"

namespace Zorvane::Ads {

/// One ad type of one ad source. It is running while it holds a show request that has not ended, and
/// showing while its ad is on screen.
class IAdvertisement {
 public:
  virtual ~IAdvertisement() = default;

  virtual AdType GetAdType() const = 0;
  virtual const std::string& GetAdUnitId() const = 0;
  /// Sets the type and the unit the object serves.
  virtual void Initialize(AdType type, const std::string& adUnit) = 0;
  /// Shows the ad; `resultCallback` (may be empty) ends the request. `adEventData` travels with it.
  virtual void Show(const ResultCallback& resultCallback, const std::any& adEventData) = 0;
  virtual bool IsAdReady() const = 0;
  virtual void LoadAd() = 0;
  virtual void Close() = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsShowing() const = 0;
  /// When an ad of this object was last watched.
  virtual DateTime GetWatchedTime() const = 0;
};

}  // namespace Zorvane::Ads
