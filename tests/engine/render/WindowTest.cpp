#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

using namespace engine;

// The play area is scaled to fit any window and centred, with bars on the spare sides; window points
// map back to play-area points and back again.
TEST(Letterbox, FitsThePlayAreaAndMapsPointsBothWays) {
  struct Case {
    const char* what;
    int ww, wh;
    int x, y, w, h;
  };
  const Case cases[] = {
      {"same size", 640, 960, 0, 0, 640, 960},
      {"smaller portrait window", 480, 720, 0, 0, 480, 720},
      {"wide window: bars left and right", 1280, 960, 320, 0, 640, 960},
      {"tall window: bars above and below", 640, 1200, 0, 120, 640, 960},
      {"square window", 1000, 1000, 166, 0, 667, 1000},
      {"landscape desktop", 1920, 1080, 600, 0, 720, 1080},
  };
  for (const Case& c : cases) {
    Letterbox lb = Letterbox::Fit(c.ww, c.wh, 640, 960);
    EXPECT_EQ(lb.x, c.x) << c.what;
    EXPECT_EQ(lb.y, c.y) << c.what;
    EXPECT_EQ(lb.width, c.w) << c.what;
    EXPECT_EQ(lb.height, c.h) << c.what;
    // The play area's corners and middle.
    Vec2 tl = lb.ToContent({float(lb.x), float(lb.y)});
    EXPECT_NEAR(tl.x, 0, 1e-3) << c.what;
    EXPECT_NEAR(tl.y, 0, 1e-3) << c.what;
    Vec2 mid = lb.ToContent({c.ww / 2.0f, c.wh / 2.0f});
    EXPECT_NEAR(mid.x, 320, 1.0) << c.what;
    EXPECT_NEAR(mid.y, 480, 1.0) << c.what;
    Vec2 back = lb.ToWindow(lb.ToContent({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3) << c.what;
    EXPECT_NEAR(back.y, 456, 1e-3) << c.what;
  }
  // A click on a bar lands outside the play area.
  Letterbox wide = Letterbox::Fit(1280, 960, 640, 960);
  EXPECT_LT(wide.ToContent({100, 500}).x, 0);
  EXPECT_GT(wide.ToContent({1200, 500}).x, 640);
  // Degenerate sizes give an empty box rather than a division by zero.
  EXPECT_EQ(Letterbox::Fit(0, 0, 640, 960).width, 0);
}

// With SDL's display-less driver a window opens, shows frames and maps a click on its letterboxed play
// area to play-area screen coordinates.
TEST(Window, MapsWindowClicksIntoThePlayArea) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  World w;
  Window win;
  Window::Options o;
  o.width = 1280;
  o.height = 960;  // bars of 320 pixels left and right
  if (!win.Open(o)) GTEST_SKIP() << "no SDL video driver";
  RenderSystem::Get().SetWindow(&win);
  Letterbox lb = win.letterbox();
  EXPECT_EQ(lb.x, 320);
  EXPECT_EQ(lb.width, 640);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 320 + 100;  // play-area window point (100, 200)
  e.button.y = 200;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  EXPECT_TRUE(win.PumpEvents(w));
  w.Step(1.0 / 60);  // draws and presents too
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vec3{100, 760, 0}));
  w.Step(1.0 / 60);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(win.PumpEvents(w));
  RenderSystem::Get().SetWindow(nullptr);
  win.Close();
}

// A rectangle of the frame maps to the window pixels that show it under the whole-frame fit: rounding
// at non-integer scales, the bars' offset, the frame's last column and row, clipping to the frame, and
// frame pixels a shrunk play area does not show at all.
TEST(LetterboxScaler, MapsFrameRectanglesToTheWindowPixelsShowingThem) {
  struct Case {
    const char* what;
    int ww, wh;
    PixelRect frame, window;
  };
  const Case cases[] = {
      {"same size", 640, 960, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {"bars left and right", 1280, 960, {0, 0, 1, 1}, {320, 0, 1, 1}},
      {"last pixel beside the right bar", 1280, 960, {639, 959, 1, 1}, {959, 959, 1, 1}},
      {"doubled", 1280, 1920, {5, 5, 1, 1}, {10, 10, 2, 2}},
      {"three quarters", 480, 720, {0, 0, 4, 4}, {0, 0, 3, 3}},
      {"three quarters, a column not shown", 480, 720, {1, 0, 1, 1}, {}},
      {"three quarters, last pixel", 480, 720, {639, 959, 1, 1}, {479, 719, 1, 1}},
      {"half: even pixels not shown", 320, 480, {0, 0, 1, 1}, {}},
      {"half: odd pixels shown", 320, 480, {1, 1, 1, 1}, {0, 0, 1, 1}},
      {"square window, last column", 1000, 1000, {639, 0, 1, 960}, {832, 0, 1, 1000}},
      {"clipped to the frame", 640, 960, {-10, -10, 20, 20}, {0, 0, 10, 10}},
      {"outside the frame", 640, 960, {700, 0, 10, 10}, {}},
      {"empty", 1280, 960, {100, 100, 0, 5}, {}},
  };
  for (const Case& c : cases) {
    LetterboxScaler s(Letterbox::Fit(c.ww, c.wh, 640, 960), 640, 960);
    EXPECT_EQ(s.ToWindow(c.frame), c.window) << c.what;
  }
}

// Rectangles that tile the frame map to rectangles that tile the play area exactly once each, and
// every window pixel of a rectangle shows a frame pixel of it: a repaint in pieces, seen as a whole, is
// the whole repaint.
TEST(LetterboxScaler, NeighbouringRectanglesTileThePlayAreaAsAWholeRepaintDoes) {
  const int cutsX[] = {0, 1, 7, 213, 320, 639, 640};
  const int cutsY[] = {0, 1, 100, 479, 480, 958, 960};
  const std::pair<int, int> windows[] = {{640, 960}, {480, 720}, {481, 719}, {333, 500}, {1000, 1000}, {1920, 1080}, {1280, 960}};
  for (auto [ww, wh] : windows) {
    LetterboxScaler s(Letterbox::Fit(ww, wh, 640, 960), 640, 960);
    const Letterbox& box = s.box();
    std::vector<int> covered(static_cast<size_t>(ww) * wh, 0);
    int wrongSource = 0;
    for (size_t i = 0; i + 1 < std::size(cutsX); ++i)
      for (size_t j = 0; j + 1 < std::size(cutsY); ++j) {
        const PixelRect r{cutsX[i], cutsY[j], cutsX[i + 1] - cutsX[i], cutsY[j + 1] - cutsY[j]};
        const PixelRect d = s.ToWindow(r);
        for (int y = d.y; y < d.bottom(); ++y)
          for (int x = d.x; x < d.right(); ++x) {
            ++covered[static_cast<size_t>(y) * ww + x];
            const int sx = s.SourceX(x), sy = s.SourceY(y);
            if (sx < r.x || sx >= r.right() || sy < r.y || sy >= r.bottom()) ++wrongSource;
          }
      }
    int gaps = 0, overlaps = 0, outside = 0;
    for (int y = 0; y < wh; ++y)
      for (int x = 0; x < ww; ++x) {
        const int n = covered[static_cast<size_t>(y) * ww + x];
        const bool inBox = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
        if (inBox && n == 0) ++gaps;
        if (n > 1) ++overlaps;
        if (!inBox && n > 0) ++outside;
      }
    EXPECT_EQ(gaps, 0) << ww << "x" << wh;
    EXPECT_EQ(overlaps, 0) << ww << "x" << wh;
    EXPECT_EQ(outside, 0) << ww << "x" << wh;
    EXPECT_EQ(wrongSource, 0) << ww << "x" << wh;
    // The window pixels at the play area's edges show the frame's first and last pixels.
    EXPECT_EQ(s.SourceX(box.x), 0) << ww << "x" << wh;
    EXPECT_EQ(s.SourceX(box.x + box.width - 1), 639) << ww << "x" << wh;
    EXPECT_EQ(s.SourceY(box.y + box.height - 1), 959) << ww << "x" << wh;
  }
}

// Mesa's software rasterizers are told from real cards, also those whose names mention LLVM.
TEST(Window, TellsSoftwareRasterizersFromGraphicsCards) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Mesa Intel(R) Xe Graphics)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
  EXPECT_EQ(ParsePresentPath("surface"), PresentPath::Surface);
  EXPECT_EQ(ParsePresentPath("GPU"), std::nullopt);
}

// A graphics card shows itself as a device node; a machine without one skips trying OpenGL.
TEST(Window, FindsGraphicsCardsAmongDeviceNodes) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::vector<const char*> nodes;
    bool gpu;
  };
  const Case cases[] = {
      {"no nodes", {"null", "tty0"}, false},
      {"a DRM folder without cards", {"dri/by-path/pci-0000:00:02.0-render"}, false},
      {"a render node", {"dri/renderD128"}, true},
      {"a card node", {"dri/card0"}, true},
      {"the NVIDIA driver", {"nvidiactl", "nvidia0"}, true},
  };
  const fs::path root = fs::temp_directory_path() / ("bs-devnodes-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* n : c.nodes) {
      fs::create_directories((root / n).parent_path());
      std::ofstream(root / n).put('\0');
    }
    EXPECT_EQ(HasGpuDeviceNodes(root), c.gpu) << c.what;
  }
  fs::remove_all(root);
  EXPECT_FALSE(HasGpuDeviceNodes(root)) << "a missing folder";
}

namespace {

// A frame where every pixel differs from its neighbours, so a pixel shown from the wrong place shows.
void Paint(Framebuffer& f, const PixelRect& r, uint32_t seed) {
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x)
      f.row(y)[x] = 0xFF000000u | ((static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u ^ seed) & 0xFFFFFFu);
}

// The colours the window shows, one per window pixel (alpha left out).
std::vector<uint32_t> Shown(Window& w) {
  SDL_Surface* s = SDL_GetWindowSurface(w.handle());
  std::vector<uint32_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = 0;
      std::memcpy(&p, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
      Uint8 r, g, b;
      SDL_GetRGB(p, s->format, &r, &g, &b);
      out.push_back(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    }
  return out;
}

int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace

// Through SDL's display-less driver, for each path that runs without a graphics card: presenting only
// the changed rectangles leaves the window as a whole repaint of the same frame does (bars included);
// no rectangle presents nothing; an uncovered window is painted whole again on the next present.
TEST(Window, ChangedRectanglesShowWhatAWholeRepaintShows) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const char* path : {"surface", "software"}) {
    setenv("BS_PRESENT", path, 1);
    Window::Options o;
    o.width = 500;  // the play area at 467 x 700, bars of 16 and 17 pixels
    o.height = 700;
    Window pieces, whole;
    if (!pieces.Open(o) || !whole.Open(o)) GTEST_SKIP() << "no SDL video driver";
    EXPECT_EQ(PresentPathName(pieces.presentPath()), path);

    Framebuffer frame;
    Paint(frame, {0, 0, 640, 960}, 1);
    pieces.Present(frame, {{0, 0, 640, 960}});
    // Neighbouring rectangles, one on the frame's bottom-right corner, one reaching past the frame.
    const std::vector<PixelRect> changed = {{100, 200, 37, 50}, {137, 200, 40, 50}, {600, 900, 40, 60}, {-5, 500, 20, 3}};
    for (const PixelRect& r : changed) Paint(frame, r.Intersect({0, 0, 640, 960}), 2);
    pieces.Present(frame, changed);
    whole.Present(frame, {{0, 0, 640, 960}});
    const std::vector<uint32_t> expected = Shown(whole);
    EXPECT_EQ(Differences(Shown(pieces), expected), 0) << path;
    EXPECT_EQ(Shown(pieces)[0], 0u) << path << ": the bars are black";

    // Nothing changed: nothing is presented, even where the frame holds pixels the window lacks.
    const long presents = pieces.presentCount();
    Paint(frame, {300, 300, 10, 10}, 3);
    pieces.Present(frame, {});
    EXPECT_EQ(pieces.presentCount(), presents) << path;

    // The window was uncovered: the next present paints it whole, with no rectangle asked for.
    World w;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(pieces.handle());
    SDL_PushEvent(&e);
    pieces.PumpEvents(w);
    SDL_Surface* s = SDL_GetWindowSurface(pieces.handle());
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));  // what the display lost
    pieces.Present(frame, {});
    EXPECT_EQ(pieces.presentCount(), presents + 1) << path;
    whole.Present(frame, {{0, 0, 640, 960}});
    EXPECT_EQ(Differences(Shown(pieces), Shown(whole)), 0) << path;
  }
  unsetenv("BS_PRESENT");
}

// A new window size is painted whole on the next present, bars included, with the frame refitted.
TEST(Window, AResizedWindowIsPaintedWholeAgain) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("BS_PRESENT", "surface", 1);
  Window::Options o;
  o.width = 480;
  o.height = 720;
  Window win;
  if (!win.Open(o)) GTEST_SKIP() << "no SDL video driver";
  Framebuffer frame;
  Paint(frame, {0, 0, 640, 960}, 4);
  win.Present(frame, {{0, 0, 640, 960}});
  SDL_SetWindowSize(win.handle(), 900, 700);
  World w;
  win.PumpEvents(w);
  win.Present(frame, {});
  Window::Options big = o;
  big.width = 900;
  big.height = 700;
  Window fresh;
  ASSERT_TRUE(fresh.Open(big));
  fresh.Present(frame, {{0, 0, 640, 960}});
  const std::vector<uint32_t> shown = Shown(win);
  ASSERT_EQ(shown.size(), size_t(900 * 700));
  EXPECT_EQ(Differences(shown, Shown(fresh)), 0);
  unsetenv("BS_PRESENT");
}
