#pragma once
#include <any>
#include <functional>
#include <memory>

#include "data/Singleton.h"
#include "engine/Observable.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "framework/ads/AdPubMatic.h"
#include "framework/ads/AdType.h"
#include "framework/ads/CombinedAdvertisementsService.h"
#include "framework/ads/ICombinedAdvertisementsService.h"
#include "framework/ads/IAdCondition.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/core/GameEventManager.h"

/// The game's single door to advertising, one for the run (`Singleton<AdNetworkManager>::Instance()`).
/// It decides interstitials by the ad condition before a level starts, serves rewarded ads and the
/// banner, answers the ad messages on the process-wide message broker, mutes music and effects while a
/// full-screen ad runs and logs an attribution event after each one.
///
/// Every request goes through the combined service, which asks the cross-promotion network first and
/// the mediation SDK behind it. While neither source is available (or without a world at Init, when
/// no source is wired), every request ends at once as not shown, and its callback and after-steps run
/// as for any outcome (a level's action runs, a reward is granted).
/// Main thread only.
class AdNetworkManager : public Singleton<AdNetworkManager> {
 public:
  using Action = std::function<void()>;

  AdNetworkManager() = default;
  ~AdNetworkManager() override = default;

  /// Run once when the app loads, after the first scene's creation handlers: Init on the singleton.
  static void RuntimeInit();

  /// The start-up: a persistent "Ads" object, the two ad sources (SetService) in a new combined service
  /// (cross-promotion weight 2, mediation weight 1), initialised; the header-bidding SDK's application
  /// information; the manager's own steps below; then the banner, interstitial and rewarded units of
  /// StaticSet registered in that order. Without the cross-promotion key asset that source is left out
  /// (logged). Without a world there is nothing to host the sources: only the manager's own steps run.
  ///
  /// The manager's own steps: IsNoAdsUser from the player's no-ads purchase (and false for the rest of
  /// the run once it is bought, closing the banner), the ad condition and the message handlers, the
  /// ready lines in the log and the first BannerStateEvent. Reads the user record, so it runs after
  /// UserDataManager::RuntimeInit. A second call starts over as a new app start would.
  void Init();
  /// Receives, for the manager's life: ConditionInterstitial -> ShowInterstitialAD(level, action),
  /// NoConditionInterstitialAdEvent -> ShowInterstitialWithoutCondition, ConditionBannerEvent ->
  /// ShowBannerAd.
  void RegisterAdsCondition();
  /// Builds the two sources sharing one event table and the framework's routine host: the mediation
  /// SDK's, and the cross-promotion network's with the key asset's key, debug mode outside the live
  /// server and the device's id as both user ids. `crossPromotion` stays null without the key asset.
  void SetService(std::shared_ptr<Zorvane::Ads::IAdvertisementsService>& mediation,
                  std::shared_ptr<Zorvane::Ads::IAdvertisementsService>& crossPromotion);

  /// Asks for a rewarded ad; `rewardCallBack` (may be empty) runs once the ad flow ends, whatever its
  /// outcome (watched, closed early, failed or never shown), so the caller grants its reward there.
  /// Always true; asked also while ads are off.
  bool ShowRewardAd(Action rewardCallBack);
  /// Asks for an ad of `adType`. A full-screen ad first closes the banner and mutes the sound; when
  /// the request ends, `resultCallback` (may be empty, carries no outcome) runs, then a full-screen ad
  /// logs its impression event, unmutes and asks for the banner again (while ads are on), and a banner
  /// result publishes BannerStateEvent. `adEventData` travels with the request (MREC position).
  void Show(Zorvane::Ads::AdType adType, Action resultCallback, std::any adEventData = {});
  /// Before starting `level`: while ads are on and the interstitial rule holds for the level, asks for
  /// an interstitial (restarting the cool-down) and runs `interstitialCallBack` when its flow ends;
  /// true. Otherwise runs `interstitialCallBack` at once; false.
  bool ShowInterstitialAD(int level, Action interstitialCallBack);
  /// Restarts the interstitial cool-down: GamePlayDatas::InterstitialTimeStart = now, GamePlayCount = 1.
  void ResetInterstitialTime();
  /// While ads are on: asks for an interstitial whatever the rule says; the cool-down is untouched.
  void ShowInterstitialWithoutCondition();
  /// While ads are on: asks for the banner.
  void ShowBannerAd();
  /// Takes the banner down.
  void CloseBanner();
  /// The rectangle of the banner that shows; all zeros when none shows.
  Zorvane::Ads::AdRect GetBannerRect() const;
  /// Tells the player that no rewarded ad is ready: the short OS toast "Ad not available. Please try
  /// again later.".
  void ShowNotReadyReward();
  /// The combined service every request goes through.
  Zorvane::Ads::ICombinedAdvertisementsService& advertisementsService() { return *_advertisementsService; }

  /// A full-screen ad starts: closes the banner, remembers the sound switches and switches both off.
  void BeforeShowFullScreenAd();
  /// A full-screen ad ended: asks for the banner again while ads are on and puts the remembered
  /// sound switches back.
  void AfterShowFullScreenAd();
  /// The effect switch: StaticSet::IS_EFFECT_SOUND, the sound catalogue's and the stored one.
  void SoundSetting(bool isActive);
  /// The music switch: StaticSet::IS_MUSIC_SOUND, the sound catalogue's and the stored one; the music
  /// of the scene shown (lobby music on the world map; in-game music, and when switching off also the
  /// fever tracks, in play) is stopped or started with it.
  void MusicSetting(bool isActive);
  /// Publishes one BannerStateEvent (the argument is not carried).
  void ChangeBannerState(bool isShowingBanner);

  // Readiness and banner flags: true from the start; nothing changes them while there is no ad source.
  const engine::ReadOnlyObservable<bool>& IsLoadedInterstitial() const { return IsLoadedInterstitial_; }
  /// Read by the reward buttons before they ask for a rewarded ad.
  const engine::ReadOnlyObservable<bool>& IsLoadedReward() const { return IsLoadedReward_; }
  const engine::ReadOnlyObservable<bool>& IsLoadedBanner() const { return IsLoadedBanner_; }
  /// True while a banner may occupy the bottom of the screen; the board and the layout place
  /// themselves for it.
  const engine::ReadOnlyObservable<bool>& IsShowingBanner() const { return IsShowingBanner_; }
  /// Tests only: IsLoadedReward reads `ready` from now on (its subscribers so far are not told).
  void SetLoadedRewardForTests(bool ready) { IsLoadedReward_ = engine::ReadOnlyObservable<bool>(ready); }

  /// True while ads are on for this player (false once the no-ads purchase is made). True until Init.
  engine::Observable<bool> IsNoAdsUser{true};

  /// The value of IsNoAdsUser.
  bool EnableAds() const { return IsNoAdsUser.Value(); }
  /// From BeforeShowFullScreenAd to AfterShowFullScreenAd.
  bool IsFullScreenShowing() const { return _isFullScreenShowing; }

 private:
  /// Where every request ends, with its outcome (success, cancelled, the type reported).
  void OnShowResult(const Action& resultCallback, bool success, bool cancelled, Zorvane::Ads::AdType adType);

  engine::ReadOnlyObservable<bool> IsLoadedInterstitial_{true};
  engine::ReadOnlyObservable<bool> IsLoadedReward_{true};
  engine::ReadOnlyObservable<bool> IsLoadedBanner_{true};
  engine::ReadOnlyObservable<bool> IsShowingBanner_{true};
  // Shared by both sources; declared before the service so that it outlives them.
  std::unique_ptr<Zorvane::GameEvent::GameEventManager> _gameEventManager;
  // A combined service without any source until Init wires them.
  std::unique_ptr<Zorvane::Ads::ICombinedAdvertisementsService> _advertisementsService =
      std::make_unique<Zorvane::Ads::CombinedAdvertisementsService>();
  std::unique_ptr<Advertisement::Msg::IAdCondition> _adCondition;
  bool _prevSoundState = true;
  bool _prevMusicState = true;
  bool _isFullScreenShowing = false;
  AdImpl::AdPubMatic _adPubMatic;
  // The persistent "Ads" object made by Init.
  engine::ObjectRef adsObject_;
  // Last, so the subscriptions end before anything they reach goes.
  engine::CompositeSubscription subscriptions_;
};
