#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/core/ICoroutineManager.h"
#include "framework/core/IGameEventManager.h"

namespace Zorvane::Ads {

/// The cross-promotion network's banner. Show asks the network to put it on screen and, when the
/// network holds a loaded banner, answers (true, false) at once; the callback is not kept, so without a
/// loaded banner this object gives no answer and the network's fallback event moves the request on.
/// Failed loads are retried after 2, 4 and 6 s, then no more until the next load or show. Showing
/// fires ShowBannerEvent and closing HideBannerEvent on the event table.
class ZCrossPromotionBannerAds : public IAdvertisement {
 public:
  static constexpr int kMaxRetries = 3;

  ZCrossPromotionBannerAds(Util::ICoroutineManager* coroutineManager, GameEvent::IGameEventManager* gameEventManager);
  ~ZCrossPromotionBannerAds() override;
  ZCrossPromotionBannerAds(const ZCrossPromotionBannerAds&) = delete;
  ZCrossPromotionBannerAds& operator=(const ZCrossPromotionBannerAds&) = delete;

  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  /// Stores the type and the unit, listens to the network's banner events and starts loading.
  void Initialize(Ads::AdType type, const std::string& adUnit) override;
  /// Nothing while showing. Loads first when the network holds no banner, then asks it to show one.
  void Show(const ResultCallback& callback, const std::any& adEventData) override;
  bool IsAdReady() const override { return _isLoaded; }
  /// Nothing while loading; else asks the network for a banner.
  void LoadAd() override;
  void Close() override;
  /// Both the showing flag.
  bool IsRunning() const override { return _isShowing; }
  bool IsShowing() const override { return _isShowing; }
  /// The current time.
  DateTime GetWatchedTime() const override;

  bool IsLoading() const { return _isLoading; }
  int RetryAttempt() const { return _retryAttempt; }

 private:
  void OnLoaded();
  void OnLoadFailed();
  void OnFallback();
  static engine::Routine RetryAfter(std::weak_ptr<ZCrossPromotionBannerAds*> self, double seconds);

  Ads::AdType _adType = Ads::AdType::None;
  std::string _adUnitId;
  int _retryAttempt = 0;
  bool _isLoaded = false;
  bool _isLoading = false;
  bool _isShowing = false;
  Util::ICoroutineManager* _coroutineManager;
  GameEvent::IGameEventManager* _gameEventManager;

  // Routines on the host reach the object through this, and stop once it is gone.
  std::shared_ptr<ZCrossPromotionBannerAds*> alive_;
};

}  // namespace Zorvane::Ads
