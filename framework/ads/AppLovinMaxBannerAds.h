#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/core/ICoroutineManager.h"
#include "framework/core/IGameEventManager.h"

namespace Zorvane::Ads {

/// The mediation SDK's banner of one unit, at the bottom centre of the screen. A request ends
/// (true, true) when the banner goes on screen, and (false, false) when its loads fail and the retries
/// after 2, 4 and 6 s fail too. A banner that loads while none is asked for is hidden at once. Putting
/// the banner on screen fires ShowBannerEvent and closing it HideBannerEvent on the event table.
class AppLovinMaxBannerAds : public IAdvertisement {
 public:
  static constexpr int kMaxRetries = 3;

  AppLovinMaxBannerAds(Util::ICoroutineManager* coroutineManager, GameEvent::IGameEventManager* gameEventManager);
  ~AppLovinMaxBannerAds() override;
  AppLovinMaxBannerAds(const AppLovinMaxBannerAds&) = delete;
  AppLovinMaxBannerAds& operator=(const AppLovinMaxBannerAds&) = delete;

  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  /// Stores the type and the unit, listens to the SDK's banner events of the unit and starts loading.
  void Initialize(Ads::AdType type, const std::string& adUnit) override;
  /// Nothing while a request runs. Otherwise keeps the callback and puts the banner on screen when it
  /// has loaded, else loads it first.
  void Show(const ResultCallback& callback, const std::any& adEventData) override;
  bool IsAdReady() const override { return _isLoaded; }
  /// Nothing while loading; else creates the SDK's banner of the unit, which loads it.
  void LoadAd() override;
  /// Takes the banner off the screen and ends the running state.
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

 private:
  void ShowBanner();
  void OnLoaded();
  void OnLoadFailed();
  void Answer(bool success, bool cancelled);
  static engine::Routine RetryAfter(std::weak_ptr<AppLovinMaxBannerAds*> self, double seconds);

  Ads::AdType _adType = Ads::AdType::None;
  std::string _adUnitId;
  int _retryAttempt = 0;
  bool _isRunning = false;
  bool _isLoaded = false;
  bool _isLoading = false;
  bool _isShowing = false;
  ResultCallback _resultEvent;
  Util::ICoroutineManager* _coroutineManager;
  GameEvent::IGameEventManager* _gameEventManager;

  std::shared_ptr<AppLovinMaxBannerAds*> alive_;
  engine::RoutineHandle retry_;
};

}  // namespace Zorvane::Ads
