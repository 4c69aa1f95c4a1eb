#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "framework/ads/AdMRECData.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/core/ICoroutineManager.h"

namespace Zorvane::Ads {

/// The mediation SDK's medium rectangle of one unit, centred unless a show request gives a position
/// (AdMRECData). A request ends (true, true) when the rectangle goes on screen, and (false, false)
/// when its loads fail and the retries after 2, 4 and 6 s fail too.
class AppLovinMaxMRECAds : public IAdvertisement {
 public:
  static constexpr int kMaxRetries = 3;

  explicit AppLovinMaxMRECAds(Util::ICoroutineManager* coroutineManager);
  ~AppLovinMaxMRECAds() override;
  AppLovinMaxMRECAds(const AppLovinMaxMRECAds&) = delete;
  AppLovinMaxMRECAds& operator=(const AppLovinMaxMRECAds&) = delete;

  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  void Initialize(Ads::AdType type, const std::string& adUnit) override;
  /// Nothing while a request runs. An AdMRECData as `adEventData` becomes the position.
  void Show(const ResultCallback& callback, const std::any& adEventData) override;
  bool IsAdReady() const override { return _isLoaded; }
  /// Nothing when loaded or loading; else creates the SDK's rectangle of the unit, which loads it.
  void LoadAd() override;
  void Close() override;
  bool IsRunning() const override { return _isRunning; }
  bool IsShowing() const override { return _isShowing; }
  DateTime GetWatchedTime() const override;

  /// Ends a pending request with (false, false), drops its callback, clears running, loading and the
  /// attempt count.
  void CancelLoading();

 private:
  void ShowMREC();
  void OnLoaded();
  void OnLoadFailed();
  void Answer(bool success, bool cancelled);
  static engine::Routine RetryAfter(std::weak_ptr<AppLovinMaxMRECAds*> self, double seconds);

  Ads::AdType _adType = Ads::AdType::None;
  std::string _adUnitId;
  std::optional<AdMRECData> _adMRecData;
  int _retryAttempt = 0;
  bool _isRunning = false;
  bool _isShowing = false;
  bool _isLoaded = false;
  bool _isLoading = false;
  ResultCallback _resultEvent;
  Util::ICoroutineManager* _coroutineManager;

  std::shared_ptr<AppLovinMaxMRECAds*> alive_;
  engine::RoutineHandle retry_;
};

}  // namespace Zorvane::Ads
