#pragma once
#include <any>
#include <memory>
#include <string>

#include "data/DateTime.h"
#include "engine/Routine.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/core/ICoroutineManager.h"

namespace Zorvane::Ads {

/// What the mediation SDK's on-page ads (the banner and the medium rectangle) share: one request at a
/// time, answered (true, true) when the view goes on screen; a load that fails is retried after 2, 4
/// and 6 s, and when the last retry fails too the request ends as (false, false). The SDK keeps a
/// loaded view, so it is loaded once.
class MediationViewAds : public IAdvertisement {
 public:
  static constexpr int kMaxRetries = 3;

  explicit MediationViewAds(Util::ICoroutineManager* coroutineManager);
  ~MediationViewAds() override;
  MediationViewAds(const MediationViewAds&) = delete;
  MediationViewAds& operator=(const MediationViewAds&) = delete;

  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  /// Stores the type and the unit, listens to the SDK's events of the unit and starts loading.
  void Initialize(AdType type, const std::string& adUnit) override;
  /// Nothing while a request runs. Otherwise keeps the callback and puts the view on screen when it
  /// has loaded, else loads it first.
  void Show(const ResultCallback& callback, const std::any& adEventData) override;
  bool IsAdReady() const override { return _isLoaded; }
  /// Takes the view off the screen and ends the running state.
  void Close() override;
  bool IsRunning() const override { return _isRunning; }
  bool IsShowing() const override { return _isShowing; }
  /// The current time.
  DateTime GetWatchedTime() const override;

  /// Ends a pending request with (false, false), drops its callback, clears running, loading and the
  /// attempt count.
  void CancelLoading();

  bool IsLoading() const { return _isLoading; }
  int RetryAttempt() const { return _retryAttempt; }

 protected:
  // The SDK's calls for this kind of view.
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
  virtual void SdkHide() = 0;
  /// A show request was accepted (before the view is shown or loaded); `adEventData` is the request's.
  virtual void OnShowRequested(const std::any& adEventData) { (void)adEventData; }
  /// The view is loaded: puts it on screen while a request runs (answering it), else keeps it hidden.
  virtual void ShowView() = 0;

  // SDK events of the own unit.
  void OnLoaded();
  void OnLoadFailed();
  /// Hands (success, cancelled) to the kept callback once, and drops it.
  void Answer(bool success, bool cancelled);
  bool IsOwnUnit(const std::string& unit) const { return unit == _adUnitId; }

  AdType _adType = AdType::None;
  std::string _adUnitId;
  int _retryAttempt = 0;
  bool _isRunning = false;
  bool _isLoaded = false;
  bool _isLoading = false;
  bool _isShowing = false;

 private:
  static engine::Routine RetryAfter(std::weak_ptr<MediationViewAds*> self, double seconds);

  ResultCallback _resultEvent;
  Util::ICoroutineManager* _coroutineManager;
  // Routines on the host reach the object through this, and stop once it is gone.
  std::shared_ptr<MediationViewAds*> alive_;
  engine::RoutineHandle retry_;
};

}  // namespace Zorvane::Ads
