/*
 * Drives the analytics collector with a few fixed events spread over time. StartTest initializes
 * the collector and starts a routine that logs the samples between waits. Without a collector it
 * does nothing.
 */
#include "framework/analytics/ZorvaneAnalyticsTest.h"

#include "framework/analytics/IZorvaneAnalyticsManager.h"
#include "framework/core/Manager.h"

namespace Zorvane::Analytics {

namespace {
std::shared_ptr<IZorvaneAnalyticsManager> Collector() {
  Manager* manager = Manager::Instance();
  return manager ? manager->Get<IZorvaneAnalyticsManager>() : nullptr;
}
}  // namespace

void ZorvaneAnalyticsTest::StartTest() {
  auto collector = Collector();
  if (!collector) return;
  collector->Initialize();
  StartRoutine(SendSamples());
}

// The collector is looked up anew after each wait rather than held across it, so if it has gone by
// then that step is skipped.
engine::Routine ZorvaneAnalyticsTest::SendSamples() {
  co_await engine::Seconds(1);
  if (auto c = Collector()) c->LogEvent("level_start", std::vector<EventParam>{EventParam("Param1", std::string("LvStart"))});
  co_await engine::Seconds(1.5);
  if (auto c = Collector()) {
    c->LogEvent("level_clear", std::vector<EventParam>{EventParam("ClearType", std::string("Best")), EventParam("Score", 10000)});
    c->LogEvent("purchase", std::vector<EventParam>{EventParam("Item1", 3.99)});
  }
  co_await engine::Seconds(1.5);
}

}  // namespace Zorvane::Analytics
