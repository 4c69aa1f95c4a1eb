#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"
#include "data/LocalDataManager.h"
#include "engine/World.h"
#include "shell/popups/PopupManager.h"
#include "stage/InGame_PopupItem.h"

namespace {

// Opening the rainbow ball's purchase page during play: the page shown with the dimmer and the top bar,
// its three offers read from the shipped tables (already loaded) and written into the slots, then the
// page closed again (untimed). Aim: at most 0.1 ms per opening.
void BM_OpenPurchasePage(benchmark::State& state) {
  auto world = bench_support::FreshPlayWorld();
  PopupManager::CreateInScene(*world);
  bench_support::StartPlayScene(1);
  world->Advance(3.5);
  InGame_PopupItem* item = InGame_PopupItem::FindInstance();
  if (!item || !Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM_PRICE_M()) {
    state.SkipWithError("no purchase popup or no price table");
    return;
  }
  int opened = 0;
  for (auto _ : state) {
    item->Popup_Buy_Item("Rainbow");
    opened += item->itemId == "Rainbow";
    state.PauseTiming();
    item->Close_Popup(true);
    state.ResumeTiming();
  }
  state.counters["opened"] = benchmark::Counter(opened, benchmark::Counter::kAvgIterations);
  world.reset();
  engine::Log::SetStderr(true);
}
BENCHMARK(BM_OpenPurchasePage)->Unit(benchmark::kMicrosecond);

}  // namespace
