/*
 * Checks how an orthographic camera maps screen pixels to world units, which camera counts as the
 * main one, the screen's play area, and objects pinned to the edges of a camera's view. The
 * expected numbers all follow from a 640 by 960 screen at 100 pixels per unit, shifted by the
 * camera's position. Each camera test makes its own World, while the Screen settings are static
 * and have to be reset by the test that changes them.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"

using namespace engine;

namespace {
// The default z of -10 keeps the camera in front of the z = 0 plane. The returned reference lives
// only as long as the world and the object.
Camera& MakeCamera(World& w, const char* name = "MainCamera2d", Vec3 pos = {0, 0, -10}) {
  auto& o = w.CreateObject(name);
  o.transform().SetPosition(pos);
  return o.AddComponent<Camera>();
}
}  // namespace

TEST(Camera, DefaultsFrameTheNativeResolutionAtOneHundredPixelsPerUnit) {
  World w;
  Camera& cam = MakeCamera(w);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 960);
  // Half the height in units: 960 / 2 / 100 = 4.8. Half the width is 640 / 2 / 100 = 3.2, which
  // gives the view corners below.
  EXPECT_FLOAT_EQ(cam.orthographicSize(), 4.8f);
  EXPECT_FLOAT_EQ(cam.screenPixelsPerUnit(), 100.0f);
  EXPECT_EQ(cam.viewMin(), (Vec2{-3.2f, -4.8f}));
  EXPECT_EQ(cam.viewMax(), (Vec2{3.2f, 4.8f}));
}

TEST(Camera, ScreenAndWorldConvertBothWays) {
  World w;
  Camera& cam = MakeCamera(w, "MainCamera2d", {1, 2, -10});
  struct Case {
    Vec2 screen, world;
  };
  // Each pair is read both ways. For the last one, x = 1 + (420 - 320) / 100 = 2 and y = 2 + (160
  // - 480) / 100 = -1.2.
  const Case cases[] = {
      {{320, 480}, {1, 2}},        // the middle of the screen is the camera's position
      {{0, 0}, {-2.2f, -2.8f}},    // bottom-left corner
      {{640, 960}, {4.2f, 6.8f}},  // top-right corner
      {{420, 160}, {2, -1.2f}},    // the aiming split of a camera at (1, 2) lies 320 pixels below the middle
  };
  for (const Case& c : cases) {
    Vec3 wp = cam.ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
    EXPECT_NEAR(wp.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(wp.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
    Vec3 sp = cam.WorldToScreenPoint({c.world.x, c.world.y, 0});
    EXPECT_NEAR(sp.x, c.screen.x, 1e-3);
    EXPECT_NEAR(sp.y, c.screen.y, 1e-3);
    EXPECT_NEAR(sp.z, 10.0f, 1e-5);  // distance in front of the camera
  }
  // The same conversion the game's own formula gives with divisors of 1: (s - size / 2) / p.
  Vec3 g = cam.ScreenToWorldPoint({100, 900, 0});
  EXPECT_NEAR(g.x - 1, (100 - 320) / 100.0f, 1e-5);
  EXPECT_NEAR(g.y - 2, (900 - 480) / 100.0f, 1e-5);
}

TEST(Camera, OrthographicSizeAndNativeResolutionChangeTheScale) {
  World w;
  Camera& cam = MakeCamera(w);
  cam.SetOrthographicSize(9.6f);
  // Setting the size changes the pixels per unit: 960 / 2 / 9.6 = 50. The right edge then lies at
  // 320 / 50 = 6.4.
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 50.0f);
  EXPECT_FLOAT_EQ(cam.screenPixelsPerUnit(), 50.0f);
  EXPECT_NEAR(cam.ScreenToWorldPoint({640, 480, 0}).x, 6.4f, 1e-4);
  // A native resolution twice the screen's is fitted into it: half as many screen pixels per unit.
  cam.SetPixelsPerUnit(100);
  // The scale has to be back at 100 first, since the size set above left it at 50. Then the fit is
  // 960 / 1920 = 0.5, so 50 screen pixels per unit, and the size is 1920 / 2 / 100 = 9.6.
  cam.SetNativeResolution({1280, 1920});
  EXPECT_FLOAT_EQ(cam.screenPixelsPerUnit(), 50.0f);
  EXPECT_FLOAT_EQ(cam.orthographicSize(), 9.6f);
  cam.SetNativeResolution({640, 960});
  EXPECT_FLOAT_EQ(cam.orthographicSize(), 4.8f);
}

TEST(Camera, MainIsTheNamedOrTaggedDrawingCamera) {
  World w;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera(w, "OtherCamera");
  // With no camera of the preferred name, the one that exists is used.
  EXPECT_EQ(Camera::main(), &other);
  Camera& named = MakeCamera(w, "MainCamera2d");
  EXPECT_EQ(Camera::main(), &named);
  named.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &other);
  // The named camera is still disabled, so nothing is left to choose. No step runs in between: a
  // destroyed camera must stop counting at once.
  w.Destroy(other.gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Screen, DesktopScreenIsAPortraitPlayAreaWithFullSafeArea) {
  Screen::Reset();
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 640, 960}));
  EXPECT_GT(Screen::dpi(), 0);
  // Window y counts down from the top and screen y up from the bottom, so window y 0 becomes 960.
  EXPECT_EQ(Screen::FromWindow({10, 0}), (Vec2{10, 960}));
  EXPECT_EQ(Screen::ToWindow(Screen::FromWindow({33, 44})), (Vec2{33, 44}));
  Screen::SetSafeArea({0, 40, 640, 880});
  EXPECT_EQ(Screen::safeArea().y, 40);
  // Puts the static safe area back for the tests that run after this one.
  Screen::Reset();
}

TEST(CameraAnchor, PinsObjectsToTheViewEdgesWithPixelOffsets) {
  World w;
  Camera& cam = MakeCamera(w, "MainCamera2d", {1, 0, -10});
  auto& top = w.CreateObject("Anchor_TopUI");
  top.transform().SetPosition({0, 0, -5});
  // The offset is in pixels: the top edge at 4.8 less 50 / 100 gives 4.3, and x is the camera's
  // own 1.
  auto& a = top.AddComponent<CameraAnchor>(AnchorPoint::UpperCenter, Vec2{0, -50});
  w.Step(1.0 / 60);
  EXPECT_NEAR(top.transform().position().x, 1.0f, 1e-4);
  EXPECT_NEAR(top.transform().position().y, 4.3f, 1e-4);
  EXPECT_FLOAT_EQ(top.transform().position().z, -5.0f);
  a.SetAnchor(AnchorPoint::LowerLeft);
  a.SetOffset({20, 10});
  cam.transform().SetPosition({0, 1, -10});
  // Takes effect without a step. The lower left corner is (-3.2, 1 - 4.8), and the offset adds
  // (0.2, 0.1), giving (-3.0, -3.7).
  a.Apply();
  EXPECT_NEAR(top.transform().position().x, -3.0f, 1e-4);
  EXPECT_NEAR(top.transform().position().y, -3.7f, 1e-4);
  // Another camera may be named as the anchor camera.
  Camera& ui = MakeCamera(w, "UICamera", {100, 100, -10});
  a.SetAnchorCamera(&ui);
  a.SetAnchor(AnchorPoint::MiddleCenter);
  a.SetOffset({});
  w.Step(1.0 / 60);
  EXPECT_NEAR(top.transform().position().x, 100.0f, 1e-4);
}
