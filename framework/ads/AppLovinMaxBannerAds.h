#pragma once
#include "framework/ads/MediationViewAds.h"
#include "framework/core/IGameEventManager.h"

namespace Zorvane::Ads {

/// The mediation SDK's banner of one unit, at the bottom centre of the screen. A request ends
/// (true, true) when the banner goes on screen, and (false, false) when its loads fail and the retries
/// after 2, 4 and 6 s fail too. A banner that loads while none is asked for is hidden at once. Putting
/// the banner on screen fires ShowBannerEvent and closing it HideBannerEvent on the event table.
class AppLovinMaxBannerAds : public MediationViewAds {
 public:
  AppLovinMaxBannerAds(Util::ICoroutineManager* coroutineManager, GameEvent::IGameEventManager* gameEventManager);
  ~AppLovinMaxBannerAds() override;

  /// Nothing while loading; else creates the SDK's banner of the unit, which loads it.
  void LoadAd() override;
  void Close() override;

 protected:
  void Subscribe() override;
  void Unsubscribe() override;
  void SdkHide() override;
  void ShowView() override;

 private:
  GameEvent::IGameEventManager* _gameEventManager;
};

}  // namespace Zorvane::Ads
