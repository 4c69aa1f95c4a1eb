#include <benchmark/benchmark.h>

#include "engine/Routine.h"
#include "engine/RoutineSystem.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Host : Component {
  int ticks = 0;
  Routine Waiting() { co_await Seconds(1e9); }
  Routine Ticking() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  Routine Polling(const bool* flag) {
    co_await Until([flag] { return *flag; });
  }
};

// One frame of a world with `range(0)` routines on 50 objects, all waiting on a long timer.
void BM_RoutinesWaiting(benchmark::State& state) {
  World w;
  std::vector<Host*> hosts;
  for (int i = 0; i < 50; ++i) hosts.push_back(&w.CreateObject("H").AddComponent<Host>());
  for (int i = 0; i < state.range(0); ++i) hosts[i % 50]->StartRoutine(hosts[i % 50]->Waiting());
  for (auto _ : state) w.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesWaiting)->Arg(0)->Arg(500);

// One frame in which every routine resumes.
void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
  World w;
  std::vector<Host*> hosts;
  for (int i = 0; i < 50; ++i) hosts.push_back(&w.CreateObject("H").AddComponent<Host>());
  for (int i = 0; i < state.range(0); ++i) hosts[i % 50]->StartRoutine(hosts[i % 50]->Ticking());
  for (auto _ : state) w.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesResumingEveryFrame)->Arg(500);

// One frame in which every routine checks a false predicate.
void BM_RoutinesPolling(benchmark::State& state) {
  World w;
  bool flag = false;
  std::vector<Host*> hosts;
  for (int i = 0; i < 50; ++i) hosts.push_back(&w.CreateObject("H").AddComponent<Host>());
  for (int i = 0; i < state.range(0); ++i) hosts[i % 50]->StartRoutine(hosts[i % 50]->Polling(&flag));
  for (auto _ : state) w.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesPolling)->Arg(500);

// Starting and stopping a named routine (the frame's allocation included).
void BM_RoutineStartStop(benchmark::State& state) {
  World w;
  auto& host = w.CreateObject("H").AddComponent<Host>();
  for (auto _ : state) {
    host.StartRoutine("Waiting", host.Waiting());
    host.StopRoutine("Waiting");
  }
  w.Step(1.0 / 60);
}
BENCHMARK(BM_RoutineStartStop);

}  // namespace
