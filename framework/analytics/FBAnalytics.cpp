#include "framework/analytics/FBAnalytics.h"

#include "engine/Log.h"
#include "framework/analytics/FirebaseAnalyticsInitialize.h"
#include "platform/MobileAnalyticsSdk.h"
#include "platform/SocialAnalyticsSdk.h"

using platform::SocialAnalyticsSdk;

void FBAnalytics::RuntimeInit() {
  if (SocialAnalyticsSdk::IsInitialized())
    SocialAnalyticsSdk::ActivateApp();
  else
    SocialAnalyticsSdk::Init(CallbackInit);
}

void FBAnalytics::CallbackInit() {
  engine::Log::Info("analytics", "social analytics initialised");
  SocialAnalyticsSdk::SetAutoLogAppEventsEnabled(false);
  SocialAnalyticsSdk::SetAdvertiserIdCollectionEnabled(true);
  SocialAnalyticsSdk::ActivateApp();
}

void FBAnalytics::LogLevelStart(int level) { LogLevelEvent("level_start", level); }
void FBAnalytics::LogLevelSuccess(int level) { LogLevelEvent("level_success", level); }
void FBAnalytics::LogLevelFailed(int level) { LogLevelEvent("level_failed", level); }

void FBAnalytics::LogLevelEvent(const char* name, int level) {
  if (!SocialAnalyticsSdk::IsInitialized()) return;
  SocialAnalyticsSdk::LogAppEvent(name, std::nullopt, {{"level", level}});
  if (FirebaseAnalyticsInitialize::IsInitialized) platform::MobileAnalyticsSdk::LogEvent(name, "level", level);
}
