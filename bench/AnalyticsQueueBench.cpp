#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "framework/analytics/AppEventData.h"

using namespace Zorvane::Analytics;

namespace {

// The collector rewrites its restore file whenever its queue changes: the JSON text of every queued
// event. A queue of 100 events, each with a user, a partner user and three parameters (a text, an
// integer and a number), as the game's level and purchase events carry.
// Target: at most 0.5 ms for the whole queue.
void BM_AnalyticsQueueJson(benchmark::State& state) {
  std::deque<AppEventSend> queue;
  for (int i = 0; i < 100; ++i) {
    AppEventSend item;
    item.Index = i;
    item.EventData.EventName = "level_clear";
    item.EventData.UserId = "0123456789abcdef0123456789abcdef";
    item.EventData.PUserId = "0123456789abcdef0123456789abcdef";
    item.EventData.Params = std::vector<EventParam>{EventParam("stage", "stage_" + std::to_string(i)),
                                                    EventParam("score", int32_t{1200 + i}),
                                                    EventParam("time", 31.25 + i)};
    item.EventParam = item.EventData.Params;
    queue.push_back(std::move(item));
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = QueueJsonText(queue);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AnalyticsQueueJson)->Unit(benchmark::kMicrosecond);

}  // namespace
