#pragma once
#include <any>
#include <memory>
#include <string>

#include "crosspromo/network/AdType.h"
#include "data/DateTime.h"
#include "engine/Routine.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/core/ICoroutineManager.h"

namespace Zorvane::Ads {

/// What the cross-promotion network's interstitial and rewarded objects share: one show request at a
/// time; a second one while it runs is answered (false, false) at once. A show asks the network to
/// put the ad on screen, loading first when nothing is loaded; a show the network does not display
/// ends in its fallback event, which drops the request without an answer (the combined ad asks the
/// next source with the same callback). Failed loads are retried every 2 s up to 3 load attempts in
/// all; then a request still held ends (false, false).
class ZCrossPromotionFullScreenAds : public IAdvertisement {
 public:
  static constexpr int kMaxLoadAttempts = 3;
  static constexpr double kRetrySeconds = 2.0;

  ZCrossPromotionFullScreenAds(CrossPromotion::Data::AdType sdkType, Util::ICoroutineManager* coroutineManager);
  ~ZCrossPromotionFullScreenAds() override;
  ZCrossPromotionFullScreenAds(const ZCrossPromotionFullScreenAds&) = delete;
  ZCrossPromotionFullScreenAds& operator=(const ZCrossPromotionFullScreenAds&) = delete;

  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  /// Stores the type and the unit, listens to the network's events of the type and starts loading.
  void Initialize(AdType type, const std::string& adUnit) override;
  void Show(const ResultCallback& callback, const std::any& adEventData) override;
  /// Initialised and the network holds a loaded ad of the type.
  bool IsAdReady() const override;
  /// Nothing while a load is pending; else one load attempt more.
  void LoadAd() override;
  /// A full-screen ad cannot be closed by the app: reports an error and changes nothing.
  void Close() override;
  bool IsRunning() const override { return _isRunning; }
  bool IsShowing() const override { return _isShowing; }
  DateTime GetWatchedTime() const override { return _watchedTime; }

  bool IsLoading() const { return _isLoading; }
  int RetryAttempt() const { return _retryAttempt; }

 protected:
  /// Adds the handlers of the type's events (removed again by Unsubscribe, keyed by this object).
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
  /// Just before the network is asked to show (after the request is kept).
  virtual void BeforeShow() {}

  // The network's events of the type.
  void OnLoaded();
  void OnLoadFailed();
  void OnFallback();
  /// Hands (success, cancelled) to the kept callback once, and drops it.
  void Answer(bool success, bool cancelled);
  /// Ends a pending request with (false, false): drops the callback, clears running and loading and
  /// the attempt count.
  void EndPendingRequest();

  CrossPromotion::Data::AdType _sdkType;
  AdType _adType = AdType::None;
  std::string _adUnitId;
  Util::ICoroutineManager* _coroutineManager;
  int _retryAttempt = 0;
  bool _initialized = false;
  bool _isRunning = false;
  bool _isLoading = false;
  bool _isShowing = false;
  DateTime _watchedTime;
  ResultCallback _resultEvent;

 private:
  void ShowAd();
  void Retry();
  static engine::Routine RetryRoutine(std::weak_ptr<ZCrossPromotionFullScreenAds*> self);

  // Routines on the host reach the object through this, and stop once it is gone.
  std::shared_ptr<ZCrossPromotionFullScreenAds*> alive_;
  engine::RoutineHandle retry_;
};

}  // namespace Zorvane::Ads
