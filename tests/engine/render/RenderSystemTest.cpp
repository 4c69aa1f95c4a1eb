#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "RenderTestKit.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

using namespace engine;
using rtk::Near;

namespace {
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
}

// Overlapping squares: the smallest z is in front whatever the creation order; equal z keeps the
// hierarchy order (later in front), and children follow their parent.
TEST(RenderSystem, SmallerZIsDrawnInFrontAndTiesKeepHierarchyOrder) {
  std::string r = rtk::SolidSprite("test_rs_red", kRed), g = rtk::SolidSprite("test_rs_green", kGreen),
              b = rtk::SolidSprite("test_rs_blue", kBlue);
  struct Case {
    const char* what;
    float zRed, zGreen, zBlue;
    int r, g, b;  // expected colour at the centre
  };
  const Case cases[] = {
      {"green nearest", 0.0f, -1.0f, 1.0f, 0, 255, 0},
      {"blue nearest", 2.0f, 1.0f, -5.0f, 0, 0, 255},
      {"red nearest", -0.01f, 0.0f, 0.0f, 255, 0, 0},
      {"all equal: last created", 0.0f, 0.0f, 0.0f, 0, 0, 255},
      {"two equal in front: later of them", -1.0f, -1.0f, 0.0f, 0, 255, 0},
  };
  for (const Case& c : cases) {
    World w;
    rtk::SpriteAt(w, r, {0, 0, c.zRed});
    rtk::SpriteAt(w, g, {0, 0, c.zGreen});
    rtk::SpriteAt(w, b, {0, 0, c.zBlue});
    Framebuffer& f = Graphics::DrawFrame();
    EXPECT_TRUE(Near(f.Pixel(320, 480), c.r, c.g, c.b)) << c.what;
  }
  {
    // A child at its parent's z comes later in the hierarchy, so it is in front; a root created
    // after both, at the same z, is in front of the child.
    World w;
    auto& parent = rtk::SpriteAt(w, r, {0, 0, 0});
    rtk::SpriteAt(w, g, {0.5f, 0, 0}, &parent);
    Framebuffer& f = Graphics::DrawFrame();
    EXPECT_TRUE(Near(f.Pixel(320 + 30, 480), 0, 255, 0));
    EXPECT_TRUE(Near(f.Pixel(320 - 30, 480), 255, 0, 0));
    rtk::SpriteAt(w, b, {0.5f, 0, 0});
    Graphics::DrawFrame();
    EXPECT_TRUE(Near(f.Pixel(320 + 30, 480), 0, 0, 255));
  }
}

TEST(RenderSystem, InactiveAndDisabledRenderersAreNotDrawn) {
  World w;
  std::string g = rtk::SolidSprite("test_rs_green2", kGreen);
  auto& a = rtk::SpriteAt(w, g, {0, 0, 0});
  Framebuffer& f = Graphics::DrawFrame();
  ASSERT_TRUE(Near(f.Pixel(320, 480), 0, 255, 0));
  a.SetActive(false);
  Graphics::DrawFrame();
  EXPECT_FALSE(Near(f.Pixel(320, 480), 0, 255, 0));
  a.SetActive(true);
  a.GetComponent<SpriteRenderer>()->SetEnabled(false);
  Graphics::DrawFrame();
  EXPECT_FALSE(Near(f.Pixel(320, 480), 0, 255, 0));
}

// The PNG written headless holds exactly the frame's pixels.
TEST(RenderSystem, ScreenshotHoldsTheFrame) {
  World w;
  rtk::SpriteAt(w, rtk::SolidSprite("test_rs_red3", kRed), {-1, 2, 0});
  rtk::SpriteAt(w, "Bubble_Green", {1, -1, 0});
  auto file = std::filesystem::temp_directory_path() / ("rs-shot-" + std::to_string(::getpid()) + "/shot.png");
  ASSERT_TRUE(Graphics::SaveScreenshot(file));
  auto png = LoadTextureFile(file);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 640);
  ASSERT_EQ(png->height, 960);
  Framebuffer& f = RenderSystem::Get().frame();
  for (auto [x, y] : {std::pair{220, 280}, {420, 580}, {0, 0}, {639, 959}, {400, 575}}) {
    Color32 a = f.Pixel(x, y), b = UnpackPremultiplied(png->at(x, y));
    EXPECT_EQ(a, b) << x << "," << y;
  }
  EXPECT_TRUE(Near(f.Pixel(220, 280), 255, 0, 0));
  std::filesystem::remove_all(file.parent_path());
}

// A camera draws only its layers; a deeper camera draws over a shallower one whatever the z.
TEST(RenderSystem, CamerasDrawTheirLayersInDepthOrder) {
  World w;
  auto& worldCam = w.CreateObject("MainCamera2d");
  worldCam.transform().SetPosition({0, 0, -10});
  worldCam.AddComponent<Camera>().SetCullingMask(1u << 0);
  auto& uiCam = w.CreateObject("UICamera");
  auto& ui = uiCam.AddComponent<Camera>();
  ui.SetCullingMask(1u << 5);
  ui.SetDepth(1);
  auto& back = rtk::SpriteAt(w, rtk::SolidSprite("test_rs_red4", kRed), {0, 0, -50});  // near, but on the world layer
  auto& front = rtk::SpriteAt(w, rtk::SolidSprite("test_rs_blue4", kBlue), {0, 0, 10});
  front.GetComponent<SpriteRenderer>()->SetLayer(5);
  Framebuffer& f = Graphics::DrawFrame();
  EXPECT_TRUE(Near(f.Pixel(320, 480), 0, 0, 255));
  ui.SetEnabled(false);
  Graphics::DrawFrame();
  EXPECT_TRUE(Near(f.Pixel(320, 480), 255, 0, 0));
  back.GetComponent<SpriteRenderer>()->SetLayer(3);  // no camera draws layer 3
  Graphics::DrawFrame();
  EXPECT_FALSE(Near(f.Pixel(320, 480), 255, 0, 0));
  EXPECT_EQ(RenderSystem::Get().lastDrawCount(), 0);
}

TEST(RenderSystem, FrameIsDrawnEveryFrameOnlyWhenAsked) {
  World w;
  auto& o = rtk::SpriteAt(w, rtk::SolidSprite("test_rs_green5", kGreen), {0, 0, 0});
  RenderSystem& rs = RenderSystem::Get();
  w.Step(1.0 / 60);
  EXPECT_FALSE(Near(rs.frame().Pixel(320, 480), 0, 255, 0));  // headless: nothing drawn by the loop
  rs.SetDrawEveryFrame(true);
  w.Step(1.0 / 60);
  EXPECT_TRUE(Near(rs.frame().Pixel(320, 480), 0, 255, 0));
  o.transform().SetPosition({2, 0, 0});
  w.Step(1.0 / 60);
  EXPECT_FALSE(Near(rs.frame().Pixel(320, 480), 0, 255, 0));
}
