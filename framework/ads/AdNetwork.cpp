/*
 * Runs the cycle of loading, showing and reloading reward and interstitial ads around the AdLoad
 * and AdShow calls a concrete network supplies. Load reports set observable flags, a show takes
 * its flag down again, and a close or a failed load schedules the next load through a routine.
 * Open and close reports are handled a frame later, whereas load and success reports change state
 * at once. Setting adjusts the delays, the retry limit and the interstitial switch that these
 * steps read.
 */
#include "framework/ads/AdNetwork.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/analytics/FirebaseAnalyticsInitialize.h"
#include "platform/MobileAnalyticsSdk.h"
#include "platform/SocialAnalyticsSdk.h"

namespace AdImpl {
namespace {
bool AsBool(const std::any& a) {
  if (const bool* b = std::any_cast<bool>(&a)) return *b;
  if (const int* i = std::any_cast<int>(&a)) return *i != 0;
  return false;
}

// A double is cut toward zero, so 2.9 becomes 2. Other types give nullopt, which lets Setting keep
// the current value.
std::optional<int> AsInt(const std::any& a) {
  if (const int* i = std::any_cast<int>(&a)) return *i;
  if (const bool* b = std::any_cast<bool>(&a)) return *b ? 1 : 0;
  if (const double* d = std::any_cast<double>(&a)) return static_cast<int>(*d);
  return std::nullopt;
}

// The log writes "null" for a missing name, while LogAppEvent sends "none".
std::string Named(const std::optional<std::string>& mediation) { return mediation ? *mediation : std::string("null"); }
}  // namespace

const char* AdNetwork::EventName(eAppEvent e) {
  switch (e) {
    case eAppEvent::interstitial_start: return "interstitial_start";
    case eAppEvent::interstitial_request: return "interstitial_request";
    case eAppEvent::reward_request_failed: return "reward_request_failed";
    case eAppEvent::reward_request_success: return "reward_request_success";
    case eAppEvent::reward_start: return "reward_start";
    case eAppEvent::reward_complete: return "reward_complete";
  }
  return "";
}

// The actions are stored before the network's own Init so they are in place if it reports early.
// The first loads wait a frame, so a Setting call in the same frame that turns interstitials off
// still holds back the first interstitial load.
void AdNetwork::Init(Action open, Action close) {
  _actionOpen = std::move(open);
  _actionClose = std::move(close);
  Init();
  NextFrame([this] {
    AdLoadReward();
    // The first time interstitials are allowed (at once: they start allowed, and a new subscriber hears
    // the value now), the first one loads.
    enableWatch_ = _enableInterstitial.Subscribe([this](bool enabled) {
      // Later switches off and on do not start a second chain of loads.
      if (!enabled || firstInterstitialAsked_) return;
      firstInterstitialAsked_ = true;
      AdLoadInterstitial();
    });
  });
}

// Values are read by position: interstitial switch, retry limit, delay after a failure, delay
// after a close. Missing trailing entries leave their settings unchanged, but a first entry that
// is neither bool nor int turns interstitials off.
void AdNetwork::Setting(const std::vector<std::any>& param) {
  if (param.empty()) return;
  _enableInterstitial = AsBool(param[0]);
  if (param.size() > 1)
    if (auto v = AsInt(param[1])) _retryCount = *v;
  if (param.size() > 2)
    if (auto v = AsInt(param[2])) _delayFailed = *v;
  if (param.size() > 3)
    if (auto v = AsInt(param[3])) _delayCompleted = *v;
}

void AdNetwork::ShowRewardAd(Action rewardCallBack) {
  if (!_isLoadedReward.Value()) return;
  // Taken down before the show, so a second call returns early and cannot replace the pending
  // reward action.
  _isLoadedReward = false;
  _successReward = false;
  _actionReward = std::move(rewardCallBack);
  AdShowReward();
}

void AdNetwork::OnOpenReward(std::optional<std::string> mediation) {
  NextFrame([this, mediation] {
    if (_actionOpen) _actionOpen();
    LogAppEvent(eAppEvent::reward_start, mediation);
  });
}

void AdNetwork::OnSuccessReward(std::optional<std::string> mediation) {
  // Only noted here; the reward is paid in the frame after the close. A success reported just
  // after the close, but in the same frame, therefore still counts.
  _successReward = true;
  LogAppEvent(eAppEvent::reward_complete, mediation);
}

void AdNetwork::OnCloseReward(std::optional<std::string>) {
  NextFrame([this] {
    if (_actionClose) _actionClose();
    // The action and the flag are taken out and reset before the call, so a reward action that
    // starts another show does not have its new state wiped afterwards.
    Action reward = std::move(_actionReward);
    const bool success = _successReward;
    _successReward = false;
    _actionReward = nullptr;
    if (success && reward) reward();
    AfterRealSeconds(_delayCompleted, [this] { AdLoadReward(); });
  });
}

void AdNetwork::OnLoadReward(std::optional<std::string> mediation) {
  _isLoadedReward = true;
  LogAppEvent(eAppEvent::reward_request_success, mediation);
}

void AdNetwork::OnLoadInterstitial() { _isLoadedInterstitial = true; }

void AdNetwork::OnLoadBanner() { _isLoadedBanner = true; }

void AdNetwork::OnFailedLoadReward(std::optional<std::string> mediation) {
  _isLoadedReward = false;
  ++_retryReward;
  engine::Log::Info("ads", "ad load failed reward(" + Named(mediation) + ") - " + std::to_string(_retryReward) + "/" +
                               std::to_string(_retryCount));
  // With a limit of 2, the first failure (1 < 2) schedules a reload and the second (2 < 2 is
  // false) ends the retries.
  if (_retryReward < _retryCount) {
    AfterRealSeconds(_delayFailed, [this] { AdLoadReward(); });
    LogAppEvent(eAppEvent::reward_request_failed, mediation);
  }
}

void AdNetwork::ShowInterstitialAD() {
  if (!_enableInterstitial.Value() || !_isLoadedInterstitial.Value()) return;
  _isLoadedInterstitial = false;
  AdShowInterstitial();
}

void AdNetwork::OnOpenInterstitial(std::optional<std::string> mediation) {
  NextFrame([this, mediation] {
    if (_actionOpen) _actionOpen();
    LogAppEvent(eAppEvent::interstitial_start, mediation);
  });
}

void AdNetwork::OnCloseInterstitial(std::optional<std::string> mediation) {
  NextFrame([this, mediation] {
    if (_actionClose) _actionClose();
    // Read in the later frame, so switching interstitials off in the meantime ends the reload
    // chain.
    if (_enableInterstitial.Value()) {
      AfterRealSeconds(_delayCompleted, [this] { AdLoadInterstitial(); });
      LogAppEvent(eAppEvent::interstitial_request, mediation);
    }
  });
}

void AdNetwork::OnFailedLoadInterstitial(std::optional<std::string> mediation) {
  _isLoadedInterstitial = false;
  ++_retryInterstitial;
  engine::Log::Info("ads", "ad load failed interstitial(" + Named(mediation) + ") - " + std::to_string(_retryInterstitial) +
                               "/" + std::to_string(_retryCount));
  if (_retryInterstitial < _retryCount && _enableInterstitial.Value()) {
    AfterRealSeconds(_delayFailed, [this] { AdLoadInterstitial(); });
    LogAppEvent(eAppEvent::interstitial_request, mediation);
  }
}

bool AdNetwork::InterstitialLoadCheck() { return _isLoadedInterstitial.Value() && _enableInterstitial.Value(); }

void AdNetwork::ShowBannerAd() { AdShowBanner(); }

void AdNetwork::LogAppEvent(eAppEvent e, const std::optional<std::string>& mediation) {
  if (!platform::SocialAnalyticsSdk::IsInitialized()) return;
  const std::string name = EventName(e);
  const std::string value = mediation ? *mediation : std::string("none");
  platform::SocialAnalyticsSdk::LogAppEvent(name, std::nullopt, {{"mediation", value}});
  if (FirebaseAnalyticsInitialize::IsInitialized) platform::MobileAnalyticsSdk::LogEvent(name, "mediation", value);
}

void AdNetwork::NextFrame(Action action) { StartRoutine(RunNextFrame(std::move(action))); }

void AdNetwork::AfterRealSeconds(int seconds, Action action) {
  StartRoutine(RunAfterRealSeconds(seconds, std::move(action)));
}

// The action is a by-value parameter so that the coroutine owns it; a reference could dangle once
// the caller has returned and the routine is still suspended.
engine::Routine AdNetwork::RunNextFrame(Action action) {
  co_await engine::NextFrame();
  action();
}

engine::Routine AdNetwork::RunAfterRealSeconds(double seconds, Action action) {
  co_await engine::RealSeconds(seconds);
  action();
}

}  // namespace AdImpl
