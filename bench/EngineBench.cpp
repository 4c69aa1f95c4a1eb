#include <benchmark/benchmark.h>

#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A component that does a little work every frame.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 90.0f * Time::deltaTime(); }
};

// A component that keeps a routine running: wait one frame, count, repeat.
struct Ticker : Component {
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

// One frame of 5,000 active objects with a component each, 500 running tweens (endless yoyo moves)
// and 500 running routines. Target: under 0.5 ms a frame on one core.
void BM_EngineFrame(benchmark::State& state) {
  World w;
  const int objects = static_cast<int>(state.range(0));
  std::vector<GameObject*> all;
  for (int i = 0; i < objects; ++i) {
    auto& go = w.CreateObject("Obj" + std::to_string(i));
    go.AddComponent<Spinner>();
    all.push_back(&go);
  }
  for (int i = 0; i < 500; ++i) {
    Transform& tr = all[i % objects]->transform();
    Tweens::LocalMove(tr, {float(i % 12), float(i % 20), 0}, 1.0f + float(i % 7) * 0.1f)
        .SetLoops(-1, LoopType::Yoyo);
    auto& ticker = all[(i * 7) % objects]->AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Tick());
  }
  w.Step(1.0 / 60);
  for (auto _ : state) w.Step(1.0 / 60);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_EngineFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
