/*
 * Connects the game to a combined ad service, fed by a mediation source and, when its key exists,
 * a cross-promotion source. Requests arrive as direct calls or broker messages and go through
 * Show; their results return through OnShowResult, which runs the caller's action and then lifts
 * the mute set for full-screen ads. IsNoAdsUser reads against its name: true means that
 * interstitials and banners may be shown. Init builds the service, the ad condition and the
 * subscriptions, and can run again to start over.
 */
#include "framework/ads/AdNetworkManager.h"

#include "shell/Core.h"
#include "shell/SceneManager.h"

#include <string>
#include <utility>

#include "board/GamePlayDatas.h"
#include "data/DateTime.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "crosspromo/network/CrossPromotionKey.h"
#include "framework/ads/AdCondition.h"
#include "framework/ads/AppLovinMaxAdsService.h"
#include "framework/ads/BannerStateEvent.h"
#include "framework/ads/ConditionBannerEvent.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/ads/NoConditionInterstitialAdEvent.h"
#include "framework/ads/ZCrossPromotionAdvertisementsService.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/DontDestroy.h"
#include "framework/core/UserInformation.h"
#include "platform/DeviceId.h"
#include "platform/Toast.h"
#include "shell/sound/AudioPlay_Manager.h"

using Zorvane::Ads::AdType;

namespace {
constexpr const char* kLogArea = "ads";

enum class ShownScene { WorldMap, GamePlay, Other };

// The scene shown now, as the scene manager has it.
ShownScene CurrentShownScene() {
  using Wimbro2::GameStart::SceneManager;
  SceneManager* scenes = Core::sceneManager();
  // Without a scene manager MusicSetting still sets the switch but starts or stops no track.
  if (!scenes) return ShownScene::Other;
  switch (scenes->currentSceneType) {
    case SceneManager::SceneType::WorldMap: return ShownScene::WorldMap;
    case SceneManager::SceneType::GamePlay: return ShownScene::GamePlay;
    default: return ShownScene::Other;
  }
}

// The subscription keeps the bare pointer `what`, so the text must outlive it; the callers pass
// string literals.
engine::Subscription LogReady(const engine::ReadOnlyObservable<bool>& flag, const char* what) {
  return flag.Subscribe([what](bool ready) {
    engine::Log::Info(kLogArea, std::string(what) + " ready : " + (ready ? "True" : "False"));
  });
}
}  // namespace

void AdNetworkManager::RuntimeInit() {
  if (AdNetworkManager* manager = Instance()) manager->Init();
}

void AdNetworkManager::Init() {
  // Without this a second Init would leave the old broker handlers in place and one message would
  // ask for two ads.
  subscriptions_.Clear();

  // Starting over: the sources of an earlier Init go (their ad objects leave the SDKs' events) before
  // the new ones subscribe.
  _advertisementsService = std::make_unique<Zorvane::Ads::CombinedAdvertisementsService>();
  // The sources were given a raw pointer to this manager, so it goes only after the service
  // holding them has been replaced.
  _gameEventManager.reset();
  engine::World* world = engine::World::Current();
  if (engine::GameObject* old = adsObject_.get()) world->Destroy(*old);  // only found in the current world
  adsObject_.reset();
  // Without a world no source is added and no ad unit registered, but the condition and the
  // subscriptions below are still set up.
  const bool wired = world != nullptr;
  if (wired) {
    engine::GameObject& ads = world->CreateObject("Ads");
    ads.AddComponent<Zorvane::Util::DontDestroy>();
    adsObject_ = ads;

    std::shared_ptr<Zorvane::Ads::IAdvertisementsService> mediation, crossPromotion;
    SetService(mediation, crossPromotion);
    if (crossPromotion) _advertisementsService->AddService(2, crossPromotion);
    _advertisementsService->AddService(1, mediation);
    _advertisementsService->Initialize();
    _adPubMatic.Initialize();
  }

  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) {
    engine::Observable<bool>& noAds = users->Data().PurchaseNoads;
    // Inverted on purpose of use: a purchase (true) makes this false, and ShowBannerAd then does
    // nothing.
    IsNoAdsUser = !noAds.Value();
    // Hears a purchase made later in the session and takes the banner down at once. A change back
    // to false is ignored, so ads stay off until the next Init. For a player who has already
    // bought, the handler runs during this call, which is why the service must exist by now.
    subscriptions_.Add(noAds.Subscribe([this](bool purchased) {
      if (!purchased) return;
      IsNoAdsUser = false;
      CloseBanner();
    }));
  } else {
    engine::Log::Error("ad manager: there is no user record to read the no-ads purchase from; ads stay on");
  }

  _adCondition = std::make_unique<Advertisement::Msg::AdCondition>();
  RegisterAdsCondition();

  // The flags tell a new subscriber their value at once, so each line is written now.
  subscriptions_.Add(LogReady(IsLoadedInterstitial_, "Interstitial"));
  subscriptions_.Add(LogReady(IsLoadedReward_, "Reward"));
  subscriptions_.Add(LogReady(IsLoadedBanner_, "Banner"));
  // Likewise the first BannerStateEvent is published now.
  subscriptions_.Add(IsShowingBanner_.Subscribe([this](bool showing) { ChangeBannerState(showing); }));

  if (wired) {
    _advertisementsService->Register(AdType::Banner, StaticSet::BannerAdUnitId);
    _advertisementsService->Register(AdType::Interstitial, StaticSet::InterstitialAdUnitId);
    _advertisementsService->Register(AdType::Reward, StaticSet::RewardedAdUnitId);
  }
}

// Returns its results through the two references: mediation is set on every path, while
// crossPromotion stays null without a key, and Init then leaves it out.
void AdNetworkManager::SetService(std::shared_ptr<Zorvane::Ads::IAdvertisementsService>& mediation,
                                  std::shared_ptr<Zorvane::Ads::IAdvertisementsService>& crossPromotion) {
  using Zorvane::CrossPromotion::Core::CrossPromotionKey;
  const std::unique_ptr<CrossPromotionKey> key = CrossPromotionKey::GetAssetInstance();
  // Both sources share this one manager; Init has reset it, so each start gets a new one.
  if (!_gameEventManager) _gameEventManager = std::make_unique<Zorvane::GameEvent::GameEventManager>();
  Zorvane::Util::ICoroutineManager* host = Zorvane::Util::CoroutineManager::Instance();

  mediation = std::make_shared<Zorvane::Ads::AppLovinMaxAdsService>(host, _gameEventManager.get());

  crossPromotion.reset();
  if (!key) {
    engine::Log::Error(std::string("ad manager: the cross-promotion key asset \"") + CrossPromotionKey::AssetName +
                       "\" is missing; ads come from the mediation SDK only");
    return;
  }
  const std::string deviceId = platform::DeviceId::UniqueIdentifier();
  crossPromotion = std::make_shared<Zorvane::Ads::ZCrossPromotionAdvertisementsService>(
      key->GetKey(), !StaticSet::IS_LIVE_SERVER, host, _gameEventManager.get(),
      std::make_shared<Zorvane::UserId::UserInformation>(deviceId, deviceId));
}

void AdNetworkManager::RegisterAdsCondition() {
  using namespace Advertisement::Msg;
  engine::MessageBroker& broker = engine::MessageBroker::Default();
  // A conditional request carries an action that must run even if no ad is shown; the
  // unconditional one below has none.
  subscriptions_.Add(broker.Receive<ConditionInterstitial>(
      [this](const ConditionInterstitial& m) { ShowInterstitialAD(m.Level(), m.InterstitialAction()); }));
  subscriptions_.Add(broker.Receive<NoConditionInterstitialAdEvent>(
      [this](const NoConditionInterstitialAdEvent&) { ShowInterstitialWithoutCondition(); }));
  subscriptions_.Add(broker.Receive<ConditionBannerEvent>([this](const ConditionBannerEvent&) { ShowBannerAd(); }));
}

// Does not look at IsNoAdsUser, so players who bought the removal of ads can still watch reward
// ads. The result is true in every case and says nothing about whether an ad appeared.
bool AdNetworkManager::ShowRewardAd(Action rewardCallBack) {
  Show(AdType::Reward, std::move(rewardCallBack));
  return true;
}

void AdNetworkManager::Show(AdType adType, Action resultCallback, std::any adEventData) {
  // Must come before the service's Show: a source may answer at once, and AfterShowFullScreenAd
  // has to find the mute already begun.
  if (adType == AdType::Interstitial || adType == AdType::Reward) BeforeShowFullScreenAd();
  _advertisementsService->Show(
      adType,
      [this, resultCallback = std::move(resultCallback)](bool success, bool cancelled, AdType type) {
        OnShowResult(resultCallback, success, cancelled, type);
      },
      adEventData);
}

void AdNetworkManager::OnShowResult(const Action& resultCallback, bool /*success*/, bool /*cancelled*/, AdType adType) {
  // Runs before the switch, so for a full-screen ad the mute is still on and the banner has not
  // yet been asked for again.
  if (resultCallback) resultCallback();
  switch (adType) {
    case AdType::Interstitial:
      AdjustLogEvent::LogEvent(AdjustLogEvent::Token().InterstitialAdImpression());
      AfterShowFullScreenAd();
      break;
    case AdType::Reward:
      AdjustLogEvent::LogEvent(AdjustLogEvent::Token().RewardAdImpression());
      AfterShowFullScreenAd();
      break;
    case AdType::Banner:
      ChangeBannerState(false);
      break;
    // Show prepared nothing for these types, so there is nothing to undo.
    case AdType::None:
    case AdType::MREC:
      break;
  }
}

// The action runs on both paths: after the ad's result, or right here when no ad is asked for, so
// the level flow goes on either way. True means that a request was made, not that an ad was seen.
bool AdNetworkManager::ShowInterstitialAD(int level, Action interstitialCallBack) {
  if (!_adCondition) {
    engine::Log::Error("ad manager: interstitial decision asked for before Init; none shown");
  } else if (IsNoAdsUser.Value() && _adCondition->CheckInterstitial(level)) {
    // The cool-down restarts before the flow can end: the level's action then runs (and may count a
    // play) after it, whether the ad answers at once or later.
    ResetInterstitialTime();
    Show(AdType::Interstitial, std::move(interstitialCallBack));
    // The action has been moved into Show, so control must not reach the call below.
    return true;
  }
  if (interstitialCallBack) interstitialCallBack();
  return false;
}

void AdNetworkManager::ResetInterstitialTime() {
  GamePlayDatas::InterstitialTimeStart = DateTime::Now();
  // Counting restarts at 1. At level 1600 (count above 1) a count of 2 allows the next ad; at
  // level 50 (count above 2) it takes 3. Either level also passes after 180 seconds.
  GamePlayDatas::GamePlayCount = 1;
}

// Neither checks nor restarts the cool-down, so the timing of conditional interstitials is
// unaffected.
void AdNetworkManager::ShowInterstitialWithoutCondition() {
  if (IsNoAdsUser.Value()) Show(AdType::Interstitial, nullptr);
}

void AdNetworkManager::ShowBannerAd() {
  if (IsNoAdsUser.Value()) Show(AdType::Banner, nullptr);
}

void AdNetworkManager::CloseBanner() { _advertisementsService->CloseAds(AdType::Banner); }

void AdNetworkManager::ShowNotReadyReward() { platform::Toast::Show("Ad not available. Please try again later."); }

Zorvane::Ads::AdRect AdNetworkManager::GetBannerRect() const { return _advertisementsService->GetBannerSize(); }

void AdNetworkManager::BeforeShowFullScreenAd() {
  // The sound goes silent through the catalogue's full-screen gate, not through the player's switches:
  // the stored preferences keep the player's choice, so a run killed during the ad loses nothing and a
  // request made while one runs has nothing to remember.
  _isFullScreenShowing = true;
  CloseBanner();
  AudioPlay_Manager::Force_Start();
  AudioPlay_Manager::BeginFullScreenMute();
}

// Each call matches one BeforeShowFullScreenAd. If two ads overlap, the first to end still finds
// the gate muted and asks for no banner; the second opens it and does.
void AdNetworkManager::AfterShowFullScreenAd() {
  AudioPlay_Manager::Force_Start();
  AudioPlay_Manager::EndFullScreenMute();
  // The last full-screen ad to end opens the gate; only then is the banner asked for again.
  _isFullScreenShowing = AudioPlay_Manager::IsFullScreenMuted();
  if (!_isFullScreenShowing && IsNoAdsUser.Value()) ShowBannerAd();
}

void AdNetworkManager::SoundSetting(bool isActive) {
  AudioPlay_Manager::SetEffectSwitch(isActive);
  AudioPlay_Manager::Force_Start();
}

// The switch is set in every scene, but only the shown scene's tracks are touched. In game,
// turning music on starts the main track alone, while turning it off must also stop the fever
// tracks, which have their own stop calls.
void AdNetworkManager::MusicSetting(bool isActive) {
  AudioPlay_Manager::SetMusicSwitch(isActive);
  switch (CurrentShownScene()) {
    case ShownScene::WorldMap:
      if (isActive)
        AudioPlay_Manager::Lobby_BGM_Play();
      else
        AudioPlay_Manager::Lobby_BGM_Stop();
      break;
    case ShownScene::GamePlay:
      if (isActive) {
        AudioPlay_Manager::InGame_BGM_Play();
      } else {
        AudioPlay_Manager::InGame_BGM_Stop();
        AudioPlay_Manager::InGame_Fever1_BGM_Stop();
        AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
        AudioPlay_Manager::InGame_Fever2_BGM_Stop();
        AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
      }
      break;
    case ShownScene::Other:
      break;
  }
  AudioPlay_Manager::Force_Start();
}

// The event carries no state: true and false publish the same message, so a receiver has to look
// up the banner's state itself.
void AdNetworkManager::ChangeBannerState(bool /*isShowingBanner*/) {
  engine::MessageBroker::Default().Publish(Advertisement::Msg::BannerStateEvent{});
}
