#pragma once
#include <any>

#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdType.h"

namespace Zorvane::Ads {

/// One ad type served by the sources of the combined service, asked one after the other.
class ICombinedAdvertisement {
 public:
  virtual ~ICombinedAdvertisement() = default;

  virtual AdType GetAdType() const = 0;
  /// Sets the type and starts loading it in every source.
  virtual void Initialize(AdType type) = 0;
  /// Shows an ad of the type from the first source that can; `resultCallback` (may be empty) ends the
  /// request, with (false, false, type) when no source could show.
  virtual void Show(const ResultCallback& resultCallback, const std::any& adEventData) = 0;
  virtual void LoadAd() = 0;
  virtual void Close() = 0;
};

}  // namespace Zorvane::Ads
