/*
 * Configures and starts the install attribution SDK from build settings; an empty developer key
 * stops it before any SDK call, while a missing application identifier is passed on as an empty
 * string.
 */
#include "framework/analytics/AppsFlyerAnalytics.h"

#include <string>

#include "data/BuildSettings.h"
#include "engine/Log.h"
#include "platform/InstallAttributionSdk.h"

void AppsFlyerAnalytics::RuntimeInit() {
  const std::string key = BuildSettings::GetString("AppsFlyerDevKey").value_or("");
  if (key.empty()) {
    engine::Log::Error("attribution: the build has no developer key; the second attribution service is not started");
    return;
  }
  platform::InstallAttributionSdk::SetDevKey(key);
  platform::InstallAttributionSdk::SetAppId(BuildSettings::GetString("ApplicationIdentifier").value_or(""));
  platform::InstallAttributionSdk::Start(key);
}
