#pragma once
#include <optional>

#include "framework/ads/AdMRECData.h"
#include "framework/ads/MediationViewAds.h"

namespace Zorvane::Ads {

/// The mediation SDK's medium rectangle of one unit, centred unless a show request gives a position
/// (AdMRECData). A request ends (true, true) when the rectangle goes on screen, and (false, false)
/// when its loads fail and the retries after 2, 4 and 6 s fail too.
class AppLovinMaxMRECAds : public MediationViewAds {
 public:
  explicit AppLovinMaxMRECAds(Util::ICoroutineManager* coroutineManager) : MediationViewAds(coroutineManager) {}
  ~AppLovinMaxMRECAds() override;

  /// Nothing when loaded or loading; else creates the SDK's rectangle of the unit, which loads it.
  void LoadAd() override;

 protected:
  void Subscribe() override;
  void Unsubscribe() override;
  void SdkHide() override;
  /// An AdMRECData as `adEventData` becomes the position.
  void OnShowRequested(const std::any& adEventData) override;
  void ShowView() override;

 private:
  std::optional<AdMRECData> _adMRecData;
};

}  // namespace Zorvane::Ads
