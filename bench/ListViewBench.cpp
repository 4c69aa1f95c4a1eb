#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace engine;

namespace {

// Sixteen rows of four level buttons, 170 high, refilled with their levels as they come into view.
struct LevelRows : ListViewDelegate {
  int GetNumberOfCells(ListView&) override { return 16; }
  float GetCellViewSize(ListView&, int) override { return 170; }
  GameObject* GetCellView(ListView& view, int dataIndex, int) override {
    GameObject* row = view.GetCellView("Row");
    for (int i = 0; i < 4; ++i)
      if (auto* b = row->transform().GetChild(i)->gameObject().GetComponent<Button>()) {
        int level = dataIndex * 4 + i + 1;
        b->SetLabel(std::to_string(level));
        b->SetInteractable(level <= 20);
      }
    return row;
  }
};

// One frame of the list while a press drags it up and down across the whole content: the input, the
// drag, the layout and the recycling of rows (nothing is drawn). Target: well under 0.1 ms a frame.
void BM_ListViewDragFrame(benchmark::State& state) {
  World w;
  LevelRows rows;
  auto& root = w.CreateObject("List");
  root.transform().SetLocalScale({0.01f, 0.01f, 1});
  auto& list = root.AddComponent<ListView>(Vec2{600, 680});
  list.RegisterCellTemplate("Row", [](World& world) -> GameObject& {
    auto& row = world.CreateObject("Row");
    for (int i = 0; i < 4; ++i) {
      auto& cell = world.CreateObject("Level" + std::to_string(i), &row);
      cell.transform().SetLocalPosition({-225.0f + 150.0f * i, 0, 0});
      cell.AddComponent<Button>("Btn_Option", "0").control()->SetBox({140, 160});
    }
    return row;
  });
  list.SetDelegate(&rows);
  w.Step(1.0 / 60);
  Input::InjectPress({320, 480});
  w.Step(1.0 / 60);
  int frame = 0;
  for (auto _ : state) {
    // Up and back over the whole list (2,040 of content) in 40 frames.
    int phase = frame++ % 40;
    float y = phase < 20 ? 480.0f + 100.0f * phase : 480.0f + 100.0f * (40 - phase);
    Input::InjectMove({320, y});
    w.Step(1.0 / 60);
  }
  benchmark::DoNotOptimize(list.scrollPosition());
  state.counters["rows built"] = static_cast<double>(list.activeCount() + list.recycledCount());
}
BENCHMARK(BM_ListViewDragFrame);

}  // namespace
