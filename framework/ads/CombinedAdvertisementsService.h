#pragma once
#include <any>
#include <functional>
#include <set>
#include <string>

#include "framework/ads/AdType.h"

namespace Zorvane::Ads {

/// The rectangle of a banner on screen: x, y, width, height.
struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const AdRect&) const = default;
};

/// Ends a show request: (success, cancelled, the ad type).
using ResultCallback = std::function<void(bool success, bool cancelled, AdType type)>;

/// The one service the game's ad manager asks for ads: it serves every ad type from the ad sources it
/// holds. With no source (as now: none is wired in yet) nothing is available, every show request ends
/// at once as (false, false, type), no banner shows and its rectangle is all zeros.
class CombinedAdvertisementsService {
 public:
  /// Starts every source.
  void Initialize();
  /// True when a source can serve requests.
  bool IsAvailable() const;
  bool IsAdReady(AdType type) const;
  /// Registers the ad unit of a type (types None and an empty unit register nothing).
  void Register(AdType type, const std::string& adUnit);
  /// Shows an ad of `type`; `resultCallback` (may be empty) ends the request.
  void Show(AdType type, const ResultCallback& resultCallback, const std::any& adEventData = {});
  void LoadAd(AdType type);
  void CloseAds(AdType type);
  bool IsAdsShowing(AdType type) const;
  /// The rectangle of the banner that shows; all zeros when none shows.
  AdRect GetBannerSize() const;

  /// The types registered with a unit so far.
  const std::set<AdType>& registeredTypes() const { return _adsTable; }

 private:
  std::set<AdType> _adsTable;
};

}  // namespace Zorvane::Ads
