#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

// One frame with 500 running tweens (endless yoyo moves, as a board full of wobbling pieces).
static void BM_TweenFrame500Running(benchmark::State& state) {
  World w;
  for (int i = 0; i < 500; ++i) {
    auto& go = w.CreateObject("B");
    Tweens::LocalMove(go.transform(), {float(i % 12) * 0.53f, -0.45f * float(i / 12), 0}, 0.4f)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) w.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_TweenFrame500Running);

// 500 four-step sequences started and run to their end (the landing wobble of many bubbles).
static void BM_TweenSequences500(benchmark::State& state) {
  World w;
  std::vector<GameObject*> objs;
  for (int i = 0; i < 500; ++i) objs.push_back(&w.CreateObject("B"));
  for (auto _ : state) {
    for (GameObject* go : objs) {
      Transform& tr = go->transform();
      Tweens::NewSequence()
          .Append(Tweens::LocalMove(tr, {0.1f, 0.1f, 0}, 0.1f).SetEase(Ease::OutCubic))
          .Append(Tweens::LocalMove(tr, {0, 0, 0}, 0.1f).SetEase(Ease::InCubic))
          .Append(Tweens::LocalMove(tr, {-0.05f, -0.05f, 0}, 0.1f).SetEase(Ease::OutCubic))
          .Append(Tweens::LocalMove(tr, {0, 0, 0}, 0.1f).SetEase(Ease::InCubic).OnComplete([] {}));
    }
    for (int f = 0; f < 25; ++f) w.Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_TweenSequences500);
