#pragma once
#include <any>
#include <memory>
#include <string>

#include "data/DateTime.h"
#include "engine/Routine.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/core/ICoroutineManager.h"

namespace Zorvane::Ads {

/// What the mediation SDK's interstitial and rewarded objects share: one show request at a time, shown
/// as soon as an ad of the unit is loaded; failed loads are retried every kRetrySeconds up to
/// kMaxLoadAttempts loads in all, then the request ends as (false, false). A request that is neither
/// answered nor on screen kRequestTimeoutSeconds of real time after its Show ends as (false, false)
/// too, and its pending load is dropped: an SDK that never answers a load cannot hold the game up.
class MediationFullScreenAds : public IAdvertisement {
 public:
  static constexpr int kMaxLoadAttempts = 3;
  static constexpr double kRetrySeconds = 2.0;
  static constexpr double kRequestTimeoutSeconds = 15.0;

  explicit MediationFullScreenAds(Util::ICoroutineManager* coroutineManager);
  ~MediationFullScreenAds() override;
  MediationFullScreenAds(const MediationFullScreenAds&) = delete;
  MediationFullScreenAds& operator=(const MediationFullScreenAds&) = delete;

  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  /// Stores the type and the unit, listens to the SDK's events of the unit and starts loading.
  void Initialize(AdType type, const std::string& adUnit) override;
  /// While a request runs: (false, false) to `callback` at once. Otherwise keeps the callback and shows
  /// the ad when it is ready, else loads it first.
  void Show(const ResultCallback& callback, const std::any& adEventData) override;
  bool IsAdReady() const override;
  /// Nothing while a load is pending; else one load more.
  void LoadAd() override;
  /// A full-screen ad cannot be closed by the app: reports an error and changes nothing.
  void Close() override;
  bool IsRunning() const override { return _isRunning; }
  bool IsShowing() const override { return _isShowing; }
  DateTime GetWatchedTime() const override { return _watchedTime; }

  bool IsLoading() const { return _isLoading; }
  int RetryAttempt() const { return _retryAttempt; }

 protected:
  // The SDK's calls for this kind of ad.
  virtual void SdkLoad() = 0;
  virtual bool SdkIsReady() const = 0;
  virtual void SdkShow() = 0;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;

  /// Ends a pending request with (false, false): drops the callback, clears running and loading and
  /// the attempt count, and stops a waiting retry.
  void EndPendingRequest();
  /// Hands (success, cancelled) to the kept callback once, and drops it.
  void Answer(bool success, bool cancelled);
  bool HoldsCallback() const { return static_cast<bool>(_resultEvent); }

  // SDK events of the own unit.
  void OnLoaded();
  void OnLoadFailed();
  /// The ad went on screen when running.
  void ShowAd();
  /// LoadAd in the next frame, on the routine host.
  void LoadAdNextFrame();

  bool IsOwnUnit(const std::string& unit) const { return unit == _adUnitId; }

  AdType _adType = AdType::None;
  std::string _adUnitId;
  int _retryAttempt = 0;
  bool _initialized = false;
  bool _isRunning = false;
  bool _isLoading = false;
  bool _isShowing = false;
  DateTime _watchedTime;
  ResultCallback _resultEvent;
  Util::ICoroutineManager* _coroutineManager;

 private:
  static engine::Routine Retry(std::weak_ptr<MediationFullScreenAds*> self);
  static engine::Routine Watch(std::weak_ptr<MediationFullScreenAds*> self, int request);
  static engine::Routine LoadNextFrame(std::weak_ptr<MediationFullScreenAds*> self);

  // Routines on the host reach the object through this, and stop once it is gone.
  std::shared_ptr<MediationFullScreenAds*> alive_;
  engine::RoutineHandle retry_;
  int request_ = 0;
};

}  // namespace Zorvane::Ads
