#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crosspromo/network/AdType.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/core/ICoroutineManager.h"
#include "framework/core/IGameEventManager.h"
#include "framework/core/IUserInformation.h"

namespace Zorvane::Ads {

/// The ad source over the framework's own cross-promotion network (CrossPromotionSdk), asked before
/// the mediation SDK: one ad object per registered type (banner, interstitial, rewarded; no medium
/// rectangle). When the network does not show an ad, it raises the type's fallback event and the
/// combined ad moves the request on to the next source. The SDK key is an id of the build and is never
/// logged.
class ZCrossPromotionAdvertisementsService : public IAdvertisementsService {
 public:
  /// The banner's height factor on a tablet; on a phone the screen's width in inches within these.
  static constexpr float kTabletBannerFactor = 1.2f;
  static constexpr float kMinBannerFactor = 2.5f;
  static constexpr float kMaxBannerFactor = 3.5f;

  ZCrossPromotionAdvertisementsService(std::string sdkKey, bool debugMode, Util::ICoroutineManager* coroutineManager,
                                       GameEvent::IGameEventManager* gameEventManager,
                                       std::shared_ptr<UserId::IUserInformation> userInformation);
  ~ZCrossPromotionAdvertisementsService() override;
  ZCrossPromotionAdvertisementsService(const ZCrossPromotionAdvertisementsService&) = delete;
  ZCrossPromotionAdvertisementsService& operator=(const ZCrossPromotionAdvertisementsService&) = delete;

  /// The network's numbering of an ad type: Interstitial, Reward, Banner; anything else None.
  static CrossPromotion::Data::AdType ToZCrossPromotionAdType(AdType type);

  void AddOnInitializedEvent(const void* owner, Action handler) override;
  void RemoveOnInitializedEvent(const void* owner) override;
  /// Has the network's initialised event run this source's handlers (subscribed once), then starts
  /// the network with the key, the debug flag and the user information.
  void Initialize() override;
  /// The network has its configuration and the server's placement ratios.
  bool IsAvailable() const override;
  bool IsAdReady(AdType type) const override;
  /// Ignored for None or a type already registered; creates and starts the object of a banner,
  /// interstitial or rewarded type (none for others). The unit is not used: the objects have none.
  void Register(AdType type, const std::string& adUnit) override;
  /// Available and registered: the type's object takes the request (a later fallback comes through
  /// the network's fallback event). Otherwise `fallbackCallback` when given, else (false, false, type).
  void Show(AdType type, const ResultCallback& resultCallback, const Action& fallbackCallback,
            const std::any& adEventData) override;
  void LoadAd(AdType type) override;
  /// Closes the type's object when it runs.
  void CloseAds(AdType type) override;
  bool IsAdsShowing(AdType type) const override;
  /// The network's banner size at the bottom of the screen: (0, h - screen height / 2, width, h) with
  /// h the banner height times the factor.
  AdRect GetBannerSize() const override;
  DateTime GetWatchedTime(AdType type) const override;

  /// The object of `type`, or null.
  IAdvertisement* ad(AdType type) const;

 private:
  void RaiseInitialized();

  std::vector<std::pair<const void*, Action>> OnInitializedEvent;
  std::string _sdkKey;
  bool _debugMode;
  Util::ICoroutineManager* _coroutineManager;
  GameEvent::IGameEventManager* _gameEventManager;
  std::shared_ptr<UserId::IUserInformation> _userInformation;
  std::map<AdType, std::unique_ptr<IAdvertisement>> _adsTable;
};

}  // namespace Zorvane::Ads
