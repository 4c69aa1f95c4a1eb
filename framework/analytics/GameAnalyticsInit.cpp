/*
 * Initialises the game analytics SDK from the component's Start call.
 */
#include "framework/analytics/GameAnalyticsInit.h"

#include "platform/GameAnalyticsSdk.h"

void GameAnalyticsInit::Start() { platform::GameAnalyticsSdk::Initialize(); }
