/*
 * Holds what the SDK was told in one state object that Init, the switches and LogAppEvent write
 * and the getters read. Init must come before the first app event, because earlier events are
 * dropped rather than queued; activations and switches are accepted at any time.
 */
#include "platform/SocialAnalyticsSdk.h"

#include <utility>

#include "engine/Log.h"

namespace platform {
namespace {
struct State {
  bool initialized = false;
  int inits = 0;
  int activations = 0;
  bool autoLog = true;
  bool advertiserId = false;
  std::vector<SocialAnalyticsSdk::AppEvent> events;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool SocialAnalyticsSdk::IsInitialized() { return S().initialized; }

void SocialAnalyticsSdk::Init(std::function<void()> onInitComplete) {
  ++S().inits;
  // Set before the callback runs, so the callback can already log events. A repeated Init is
  // counted and calls back again.
  S().initialized = true;
  if (onInitComplete) onInitComplete();
}

void SocialAnalyticsSdk::ActivateApp() { ++S().activations; }

void SocialAnalyticsSdk::SetAutoLogAppEventsEnabled(bool on) { S().autoLog = on; }

void SocialAnalyticsSdk::SetAdvertiserIdCollectionEnabled(bool on) { S().advertiserId = on; }

void SocialAnalyticsSdk::LogAppEvent(std::string name, std::optional<float> valueToSum, Parameters parameters) {
  if (!S().initialized) {
    // The warning names the event but leaves out its value and parameters.
    engine::Log::Warning("social analytics: app event \"" + name + "\" sent before initialisation; dropped");
    return;
  }
  S().events.push_back({std::move(name), valueToSum, std::move(parameters)});
}

const std::vector<SocialAnalyticsSdk::AppEvent>& SocialAnalyticsSdk::AppEvents() { return S().events; }
int SocialAnalyticsSdk::InitCount() { return S().inits; }
int SocialAnalyticsSdk::ActivationCount() { return S().activations; }
bool SocialAnalyticsSdk::AutoLogAppEventsEnabled() { return S().autoLog; }
bool SocialAnalyticsSdk::AdvertiserIdCollectionEnabled() { return S().advertiserId; }

void SocialAnalyticsSdk::ResetForTests() { S() = State{}; }

}  // namespace platform
