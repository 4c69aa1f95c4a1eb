#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Observable.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "framework/ads/IAdNetwork.h"

namespace AdImpl {

/// The base of an ad network component of the older ad layer: it keeps the loaded and showing flags,
/// reloads ads after fixed real-time delays (failed loads at most `_retryCount` times per ad type, the
/// counts never reset), runs the open, close and reward actions a frame after the network reports, and
/// reports its ad events to the social and mobile analytics SDKs. A concrete network supplies the
/// loading and showing and reports its callbacks through the On... operations.
class AdNetwork : public engine::Component, public IAdNetwork {
 public:
  /// The ad events reported, each under its own name.
  enum class eAppEvent {
    interstitial_start = 0,
    interstitial_request = 1,
    reward_request_failed = 2,
    reward_request_success = 3,
    reward_start = 4,
    reward_complete = 5,
  };
  static const char* EventName(eAppEvent e);

  void Init(Action open, Action close) override;
  void Setting(const std::vector<std::any>& param) override;
  const engine::ReadOnlyObservable<bool>& IsLoadedInterstitial() const override { return isLoadedInterstitialView_; }
  const engine::ReadOnlyObservable<bool>& IsLoadedReward() const override { return isLoadedRewardView_; }
  const engine::ReadOnlyObservable<bool>& IsLoadedBanner() const override { return isLoadedBannerView_; }
  const engine::ReadOnlyObservable<bool>& IsShowingBanner() const override { return isShowingBannerView_; }
  const engine::ReadOnlyObservable<bool>& EnableInterstitial() const override { return enableInterstitialView_; }
  void ShowInterstitialAD() override;
  void ShowRewardAd(Action rewardCallBack) override;
  void ShowBannerAd() override;
  bool InterstitialLoadCheck() override;

  // The network's callbacks; `mediation` names the network that served the ad (may be empty).
  void OnOpenReward(std::optional<std::string> mediation);
  void OnCloseReward(std::optional<std::string> mediation);
  void OnLoadReward(std::optional<std::string> mediation);
  void OnFailedLoadReward(std::optional<std::string> mediation);
  void OnSuccessReward(std::optional<std::string> mediation);
  void OnLoadBanner();
  void OnOpenInterstitial(std::optional<std::string> mediation);
  void OnCloseInterstitial(std::optional<std::string> mediation);
  void OnLoadInterstitial();
  void OnFailedLoadInterstitial(std::optional<std::string> mediation);

  int retryReward() const { return _retryReward; }
  int retryInterstitial() const { return _retryInterstitial; }

 protected:
  // What a concrete network supplies.
  virtual void Init() = 0;
  virtual void AdShowReward() = 0;
  virtual void AdShowInterstitial() = 0;
  virtual void AdShowBanner() = 0;
  virtual void AdLoadReward() = 0;
  virtual void AdLoadInterstitial() = 0;

  /// The social SDK's app event (and, once the mobile analytics SDK has started, its event) named after
  /// `e`, with "mediation" = the name or "none"; nothing before the social SDK is initialised.
  void LogAppEvent(eAppEvent e, const std::optional<std::string>& mediation);

  Action _actionOpen;
  Action _actionClose;
  Action _actionReward;
  bool _successReward = false;
  int _delayFailed = 20;
  int _delayCompleted = 20;
  int _retryCount = 2;
  int _retryReward = 0;
  int _retryInterstitial = 0;
  engine::Observable<bool> _isLoadedInterstitial{false};
  engine::Observable<bool> _isLoadedReward{false};
  engine::Observable<bool> _isLoadedBanner{false};
  engine::Observable<bool> _isShowingBanner{false};
  engine::Observable<bool> _enableInterstitial{true};

 private:
  /// Runs `action` in the next frame.
  void NextFrame(Action action);
  /// Runs `action` after `seconds` of real time.
  void AfterRealSeconds(int seconds, Action action);
  engine::Routine RunNextFrame(Action action);
  engine::Routine RunAfterRealSeconds(double seconds, Action action);

  engine::ReadOnlyObservable<bool> isLoadedInterstitialView_{_isLoadedInterstitial};
  engine::ReadOnlyObservable<bool> isLoadedRewardView_{_isLoadedReward};
  engine::ReadOnlyObservable<bool> isLoadedBannerView_{_isLoadedBanner};
  engine::ReadOnlyObservable<bool> isShowingBannerView_{_isShowingBanner};
  engine::ReadOnlyObservable<bool> enableInterstitialView_{_enableInterstitial};
  engine::Subscription enableWatch_;
  bool firstInterstitialAsked_ = false;
};

}  // namespace AdImpl
