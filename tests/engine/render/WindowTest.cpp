#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/World.h"
#include "engine/input/Input.h"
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
