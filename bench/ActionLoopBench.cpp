// The action loop's queue: 1,000 queued routines that end at once, run through in one go.
#include <benchmark/benchmark.h>

#include <any>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "shell/ActionLoopManager.h"

namespace {

engine::Routine Instant(int* n) {
  ++*n;
  // Without this keyword the function would not be a coroutine; with no co_await before it, the
  // body runs to its end once started.
  co_return;
}

void BM_ActionLoopInstantQueue(benchmark::State& state) {
  engine::Log::SetStderr(false);
  ActionLoopManager::ResetForTests();
  engine::World world;
  world.CreateObject("ActionLoopManager").AddComponent<ActionLoopManager>();
  world.Step(1.0 / 60);
  int ran = 0;
  // Each routine holds the address of ran, so ran must outlive all queued actions.
  const ActionLoopManager::ActionLoopDelegate factory = [&ran](const std::vector<std::any>&) { return Instant(&ran); };
  // The world is not stepped in here, so only the registering and what runs inside those calls is
  // timed.
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      ActionLoopManager::RegistAction({ActionLoopManager::ActionStartType::Await, factory, {}});
  }
  benchmark::DoNotOptimize(ran);
  ActionLoopManager::ResetForTests();
}
BENCHMARK(BM_ActionLoopInstantQueue)->Unit(benchmark::kMicrosecond);

}  // namespace
