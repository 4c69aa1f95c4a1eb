#pragma once
#include <any>
#include <memory>
#include <string>

#include "data/DateTime.h"
#include "engine/Routine.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/core/ICoroutineManager.h"

namespace Zorvane::Ads {

/// What every source's interstitial and rewarded objects share: one show request at a time (a second
/// one while it runs is answered (false, false) at once, see RefuseWhileRunning), the ad put on screen
/// when the request runs and an ad is loaded, failed loads retried every kRetrySeconds up to
/// kMaxLoadAttempts loads in all, after which a request still held ends (false, false). A full-screen
/// ad cannot be closed by the app. The SDK's calls and the show request's own steps are the sources'.
class FullScreenAds : public IAdvertisement {
 public:
  static constexpr int kMaxLoadAttempts = 3;
  static constexpr double kRetrySeconds = 2.0;

  explicit FullScreenAds(Util::ICoroutineManager* coroutineManager);
  ~FullScreenAds() override;
  FullScreenAds(const FullScreenAds&) = delete;
  FullScreenAds& operator=(const FullScreenAds&) = delete;

  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  /// Stores the type and the unit, listens to the SDK's events and starts loading.
  void Initialize(AdType type, const std::string& adUnit) override;
  /// Initialised and the SDK holds a loaded ad.
  bool IsAdReady() const override;
  /// Nothing while a load is pending; else one load attempt more.
  void LoadAd() override;
  /// Reports an error and changes nothing.
  void Close() override;
  bool IsRunning() const override { return _isRunning; }
  bool IsShowing() const override { return _isShowing; }
  DateTime GetWatchedTime() const override { return _watchedTime; }

  bool IsLoading() const { return _isLoading; }
  int RetryAttempt() const { return _retryAttempt; }

 protected:
  // The SDK's calls for this kind of ad, and its events' handlers (keyed by this object).
  virtual void SdkLoad() = 0;
  virtual bool SdkIsReady() const = 0;
  virtual void SdkShow() = 0;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;

  /// While a request runs: (false, false) to `callback` at once, and true (the show goes no further).
  bool RefuseWhileRunning(const ResultCallback& callback) const;
  /// Keeps the request's callback and marks it running.
  void BeginRequest(const ResultCallback& callback);
  /// Puts the ad on screen when a request runs.
  void ShowAd();
  /// Hands (success, cancelled) to the kept callback once, and drops it.
  void Answer(bool success, bool cancelled);
  bool HoldsCallback() const { return static_cast<bool>(_resultEvent); }
  /// Drops the kept callback without an answer.
  void DropCallback() { _resultEvent = {}; }
  /// Ends a pending request with (false, false): drops the callback, clears running and loading and
  /// the attempt count, and stops a waiting retry.
  void EndPendingRequest();

  // SDK events.
  void OnLoaded();
  void OnLoadFailed();

  bool IsOwnUnit(const std::string& unit) const { return unit == _adUnitId; }
  /// The object as the routines on the host see it: empty once it is gone.
  std::weak_ptr<FullScreenAds*> Alive() const { return alive_; }

  AdType _adType = AdType::None;
  std::string _adUnitId;
  int _retryAttempt = 0;
  bool _initialized = false;
  bool _isRunning = false;
  bool _isLoading = false;
  bool _isShowing = false;
  DateTime _watchedTime;
  Util::ICoroutineManager* _coroutineManager;

 private:
  static engine::Routine Retry(std::weak_ptr<FullScreenAds*> self);

  ResultCallback _resultEvent;
  std::shared_ptr<FullScreenAds*> alive_;
  engine::RoutineHandle retry_;
};

}  // namespace Zorvane::Ads
