// Software drawing of one headless frame of the play area (640 x 960).
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

// A play screen: the chapter background, a full board of 12 x 20 bubbles (each a bubble object with
// its picture as a child, as the board builds them), `falling` more bubbles spread over the lower half
// (turned when asked), and a few HUD texts.
void BuildScreen(World& w, int falling, bool turnFalling) {
  auto& cam = w.CreateObject("MainCamera2d");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  auto& bg = w.CreateObject("Ingame_Background");
  bg.transform().SetPosition({0, 0.6f, 100});
  bg.transform().SetLocalScale({2.4f, 2.4f, 1});
  bg.AddComponent<SpriteRenderer>("Background/wb2m_ingame_stage001");

  const char* colours[] = {"Bubble_Green", "Bubble_Purple", "Bubble_Red", "Bubble_Yellow"};
  auto& board = w.CreateObject("Bubble_Board");
  board.transform().SetPosition({-2.915f, 4.4f, 0});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 12; ++x) {
      auto& b = w.CreateObject("Bubble", &board);
      b.transform().SetLocalPosition({0.53f * x + (y % 2 ? 0.265f : 0), -0.45f * y, 0});
      auto& img = w.CreateObject("BubbleImg", &b);
      img.transform().SetLocalPosition({0, 0, -0.05f});
      img.AddComponent<SpriteRenderer>(colours[(x * 7 + y * 3) % 4]);
    }
  for (int i = 0; i < falling; ++i) {
    auto& b = w.CreateObject("Falling");
    b.transform().SetPosition({-3.0f + (i * 37 % 60) * 0.1f, -4.5f + (i * 53 % 45) * 0.1f, -1});
    if (turnFalling) b.transform().SetLocalEulerAngles({0, 0, float(i * 17 % 360)});
    b.AddComponent<SpriteRenderer>(colours[i % 4]);
  }
  auto& score = w.CreateObject("Text_Score");
  score.transform().SetPosition({-2.8f, 4.6f, -20});
  auto& t = score.AddComponent<TextRenderer>("123,456", 0.4f);
  t.SetAnchor(TextAnchor::UpperLeft);
  auto& balls = w.CreateObject("Text_Ball");
  balls.transform().SetPosition({0, -4.2f, -20});
  balls.AddComponent<TextRenderer>("25", 0.5f).SetBold(true);
}

void BM_DrawFullBoard(benchmark::State& state) {
  World w;
  BuildScreen(w, 0, false);
  Graphics::DrawFrame();  // first frame makes the sprites and the resized copies
  for (auto _ : state) benchmark::DoNotOptimize(Graphics::DrawFrame().row(0));
  state.counters["renderers"] = RenderSystem::Get().lastDrawCount();
}
BENCHMARK(BM_DrawFullBoard)->Unit(benchmark::kMillisecond);

void BM_DrawFullBoardAnd200Falling(benchmark::State& state) {
  World w;
  BuildScreen(w, 200, state.range(0) != 0);
  Graphics::DrawFrame();
  for (auto _ : state) benchmark::DoNotOptimize(Graphics::DrawFrame().row(0));
  state.counters["renderers"] = RenderSystem::Get().lastDrawCount();
}
BENCHMARK(BM_DrawFullBoardAnd200Falling)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);

// The same screen brought up to date each frame while one bubble moves over the board, and while
// nothing moves: only what changed is drawn again.
void BM_ComposeOneMovingSpriteOverFullBoard(benchmark::State& state) {
  World w;
  BuildScreen(w, 0, false);
  auto& mover = w.CreateObject("Moving");
  mover.transform().SetPosition({0, -2, -1});
  mover.AddComponent<SpriteRenderer>("Bubble_Red");
  RenderSystem& rs = RenderSystem::Get();
  rs.ComposeChanges();
  long area = 0;
  int i = 0;
  for (auto _ : state) {
    mover.transform().SetPosition({-2.5f + 0.01f * static_cast<float>(i++ % 500), -2, -1});
    for (const PixelRect& r : rs.ComposeChanges()) area += r.area();
  }
  state.counters["pixels/frame"] = static_cast<double>(area) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComposeOneMovingSpriteOverFullBoard)->Unit(benchmark::kMicrosecond);

void BM_ComposeStillFullBoard(benchmark::State& state) {
  World w;
  BuildScreen(w, 0, false);
  RenderSystem& rs = RenderSystem::Get();
  rs.ComposeChanges();
  for (auto _ : state) benchmark::DoNotOptimize(rs.ComposeChanges().size());
}
BENCHMARK(BM_ComposeStillFullBoard)->Unit(benchmark::kMicrosecond);

// Making the drawn sprites of a stage on first use (what the first frame pays).
void BM_DrawStageSprites(benchmark::State& state) {
  const char* names[] = {"Bubble_Green", "Bubble_Purple", "Bubble_Red", "Bubble_Yellow", "Bubble_O42", "Bubble_O43",
                         "Bubble_character_01_Fly", "Aim_G", "Aim_P", "Aim_R", "Aim_Y", "Eff_Bubble_G", "Eff_Drop",
                         "wb2m_ingame_pot", "Canon_Top", "Darari", "Background/wb2m_ingame_stage001"};
  for (auto _ : state) {
    SpriteCatalogue::Clear();
    for (const char* n : names) benchmark::DoNotOptimize(SpriteCatalogue::Get(n).get());
  }
}
BENCHMARK(BM_DrawStageSprites)->Unit(benchmark::kMillisecond);

}  // namespace
