// The window surface's present on SDL's display-less driver: the scaling of the changed rectangles into
// the letterbox (what the display does with them is left out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Presents the same rectangles every iteration into a window of the given size.
void PresentRects(benchmark::State& state, int ww, int wh, std::vector<PixelRect> rects) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("BS_PRESENT", "surface", 1);
  Log::SetAreaEnabled("window", false);
  Window win;
  Window::Options o;
  o.width = ww;
  o.height = wh;
  if (!win.Open(o)) {
    state.SkipWithError("no SDL video driver");
    return;
  }
  Framebuffer frame;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 977 + y * 131);
  win.Present(frame, {{0, 0, frame.width(), frame.height()}});
  long pixels = 0;
  for (const PixelRect& r : rects) pixels += r.area();
  for (auto _ : state) win.Present(frame, rects);
  state.SetItemsProcessed(state.iterations() * pixels);  // frame pixels presented
  win.Close();
  unsetenv("BS_PRESENT");
}

void BM_PresentWholeFrame_480x720(benchmark::State& s) { PresentRects(s, 480, 720, {{0, 0, 640, 960}}); }
void BM_PresentWholeFrame_640x960(benchmark::State& s) { PresentRects(s, 640, 960, {{0, 0, 640, 960}}); }
void BM_PresentWholeFrame_1080x1620(benchmark::State& s) { PresentRects(s, 1080, 1620, {{0, 0, 640, 960}}); }
// One character-sized animation (90 x 87 frame pixels).
void BM_PresentOneSprite_480x720(benchmark::State& s) { PresentRects(s, 480, 720, {{25, 710, 90, 87}}); }

}  // namespace

BENCHMARK(BM_PresentWholeFrame_480x720);
BENCHMARK(BM_PresentWholeFrame_640x960);
BENCHMARK(BM_PresentWholeFrame_1080x1620);
BENCHMARK(BM_PresentOneSprite_480x720);
