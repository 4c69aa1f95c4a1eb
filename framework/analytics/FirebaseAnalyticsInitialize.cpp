/*
 * Turns mobile analytics collection on once the SDK's dependency check, which answers through a
 * callback, reports Available.
 */
#include "framework/analytics/FirebaseAnalyticsInitialize.h"

#include <string>

#include "engine/Log.h"
#include "platform/MobileAnalyticsSdk.h"

using platform::MobileAnalyticsSdk;

void FirebaseAnalyticsInitialize::RuntimeInit() {
  MobileAnalyticsSdk::CheckAndFixDependencies([](MobileAnalyticsSdk::DependencyStatus status) {
    if (status == MobileAnalyticsSdk::DependencyStatus::Available)
      InitializeFirebase();
    else
      engine::Log::Error(std::string("mobile analytics: could not resolve all dependencies: ") +
                         MobileAnalyticsSdk::StatusName(status));
  });
}

void FirebaseAnalyticsInitialize::InitializeFirebase() {
  MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  // Set after collection is switched on, since FBAnalytics reads it to decide whether to mirror a
  // level event.
  IsInitialized = true;
}
