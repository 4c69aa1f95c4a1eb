/*
 * Activates the social analytics SDK at launch and on resume, and sends it level and spending
 * events. Launch and resume share ActivateOrInit; when that has to initialise first, CallbackInit
 * does the activation. The three level methods differ only in the name they pass to LogLevelEvent.
 */
#include "framework/analytics/FBAnalytics.h"

#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/World.h"
#include "framework/analytics/FirebaseAnalyticsInitialize.h"
#include "platform/MobileAnalyticsSdk.h"
#include "platform/SocialAnalyticsSdk.h"

using platform::SocialAnalyticsSdk;

void FBAnalytics::RuntimeInit() {
  ActivateOrInit();
  // For the rest of the process (kept, never torn down at exit), every resume activates or
  // initialises the SDK again.
  static engine::Subscription* resumes = new engine::Subscription(
      engine::MessageBroker::Default().Receive<engine::ApplicationPauseChanged>([](const engine::ApplicationPauseChanged& e) {
        if (!e.paused) ActivateOrInit();
      }));
  (void)resumes;
}

// A resume that still finds the SDK uninitialised calls Init again.
void FBAnalytics::ActivateOrInit() {
  if (SocialAnalyticsSdk::IsInitialized())
    SocialAnalyticsSdk::ActivateApp();
  else
    SocialAnalyticsSdk::Init(CallbackInit);
}

void FBAnalytics::LogSpent(int amount, const std::string& itemname) {
  if (!SocialAnalyticsSdk::IsInitialized()) return;
  // A float holds whole amounts exactly up to 16777216.
  SocialAnalyticsSdk::LogAppEvent(SocialAnalyticsSdk::kSpentCreditsEvent, static_cast<float>(amount), {{"itemname", itemname}});
}

void FBAnalytics::CallbackInit() {
  engine::Log::Info("analytics", "social analytics initialised");
  SocialAnalyticsSdk::SetAutoLogAppEventsEnabled(false);
  SocialAnalyticsSdk::SetAdvertiserIdCollectionEnabled(true);
  // Comes after both switches, so they are set when the activation is reported.
  SocialAnalyticsSdk::ActivateApp();
}

void FBAnalytics::LogLevelStart(int level) { LogLevelEvent("level_start", level); }
void FBAnalytics::LogLevelSuccess(int level) { LogLevelEvent("level_success", level); }
void FBAnalytics::LogLevelFailed(int level) { LogLevelEvent("level_failed", level); }

void FBAnalytics::LogLevelEvent(const char* name, int level) {
  if (!SocialAnalyticsSdk::IsInitialized()) return;
  SocialAnalyticsSdk::LogAppEvent(name, std::nullopt, {{"level", level}});
  // Tested at each event because the dependency check answers through a callback; until it
  // succeeds, only the social SDK gets the event.
  if (FirebaseAnalyticsInitialize::IsInitialized) platform::MobileAnalyticsSdk::LogEvent(name, "level", level);
}
