#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ads/IAdvertisement.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/core/ICoroutineManager.h"
#include "framework/core/IGameEventManager.h"

namespace Zorvane::Ads {

/// The ad source over the ad mediation SDK: one ad object per registered type (banner, interstitial,
/// rewarded, medium rectangle), each driving the SDK for its unit. The SDK key is the build setting
/// "MediationSdkKey" and is never logged.
///
/// A full-screen request made while the type's object still runs an earlier one is handed to the
/// object, which answers it at once with (false, false), so every caller gets its one answer. A banner
/// or medium rectangle request made while its object runs is dropped (the running request answers).
class AppLovinMaxAdsService : public IAdvertisementsService {
 public:
  /// The build setting that holds the SDK key.
  static constexpr const char* kSdkKeySetting = "MediationSdkKey";
  /// The banner's height factor on a tablet; on a phone the screen's width in inches within these.
  static constexpr float kTabletBannerFactor = 1.2f;
  static constexpr float kMinBannerFactor = 2.5f;
  static constexpr float kMaxBannerFactor = 3.5f;

  AppLovinMaxAdsService(Util::ICoroutineManager* coroutineManager, GameEvent::IGameEventManager* gameEventManager);
  ~AppLovinMaxAdsService() override;
  AppLovinMaxAdsService(const AppLovinMaxAdsService&) = delete;
  AppLovinMaxAdsService& operator=(const AppLovinMaxAdsService&) = delete;

  void AddOnInitializedEvent(const void* owner, Action handler) override;
  void RemoveOnInitializedEvent(const void* owner) override;
  /// Sets the SDK key and starts the SDK; once the SDK reports itself initialised the initialised
  /// handlers run once and are dropped.
  void Initialize() override;
  /// The SDK reports itself initialised.
  bool IsAvailable() const override;
  bool IsAdReady(AdType type) const override;
  /// Ignored for an empty unit or a type already registered; creates and starts the type's object
  /// (none for other types).
  void Register(AdType type, const std::string& adUnit) override;
  /// Available and registered: the type's object takes the request (see the class comment for a
  /// running object). Otherwise `fallbackCallback` when given, else (false, false, type).
  void Show(AdType type, const ResultCallback& resultCallback, const Action& fallbackCallback,
            const std::any& adEventData) override;
  void LoadAd(AdType type) override;
  /// Closes the type's object when it runs.
  void CloseAds(AdType type) override;
  bool IsAdsShowing(AdType type) const override;
  /// The banner on screen: (x, -y, width, factor x the adaptive height) from the SDK's layout of the
  /// unit; (0, 0, 0, 0) when no banner shows.
  AdRect GetBannerSize() const override;
  /// The type's object's watched time; the current time without one.
  DateTime GetWatchedTime(AdType type) const override;

  /// The object of `type`, or null.
  IAdvertisement* ad(AdType type) const;
  const std::string& SdkKey() const { return _sdkKey; }

 private:
  std::string _sdkKey;
  std::vector<std::pair<const void*, Action>> OnInitializedEvent;
  std::map<AdType, std::unique_ptr<IAdvertisement>> _adsTable;
  Util::ICoroutineManager* _coroutineManager;
  GameEvent::IGameEventManager* _gameEventManager;
};

}  // namespace Zorvane::Ads
