#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestKit.h"
#include "engine/render/RenderSystem.h"

using namespace engine;
using rtk::Near;

namespace {
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
// A 2 x 1 unit sprite (200 x 100 frame pixels): red on its left half, blue on its right.
std::string Split() { return rtk::SplitSprite("test_sr_split", kRed, kBlue); }
}  // namespace

// Scale (negative mirrors), rotation about z and the pivot place the halves where they belong.
TEST(SpriteRenderer, TransformPlacesTheSpriteHalves) {
  struct Case {
    const char* what;
    Vec3 scale;
    float rotZ;
    Vec2 redAt, blueAt;  // frame pixels expected red and blue
  };
  const Case cases[] = {
      {"plain", {1, 1, 1}, 0, {270, 480}, {370, 480}},
      {"mirrored by a negative x scale", {-1, 1, 1}, 0, {370, 480}, {270, 480}},
      {"turned 90 degrees: left goes down", {1, 1, 1}, 90, {320, 530}, {320, 430}},
      {"turned 180 degrees", {1, 1, 1}, 180, {370, 480}, {270, 480}},
      {"doubled", {2, 2, 1}, 0, {150, 480}, {490, 480}},
  };
  for (const Case& c : cases) {
    World w;
    auto& o = rtk::SpriteAt(w, Split(), {0, 0, 0});
    o.transform().SetLocalScale(c.scale);
    o.transform().SetLocalEulerAngles({0, 0, c.rotZ});
    Framebuffer& f = Graphics::DrawFrame();
    EXPECT_TRUE(Near(f.Pixel(int(c.redAt.x), int(c.redAt.y)), 255, 0, 0)) << c.what;
    EXPECT_TRUE(Near(f.Pixel(int(c.blueAt.x), int(c.blueAt.y)), 0, 0, 255)) << c.what;
  }
  // Small sprites are drawn turned from copies kept ready in steps of a few degrees: same placement.
  std::string small = rtk::SplitSprite("test_sr_split_small", kRed, kBlue, 20, 10, 40);  // 50 x 25 pixels
  for (float rot : {0.0f, 90.0f, 181.0f, 270.0f, 44.0f}) {
    World w;
    auto& o = rtk::SpriteAt(w, small, {0, 0, 0});
    o.transform().SetLocalEulerAngles({0, 0, rot});
    float a = rot * kDeg2Rad;
    Vec2 redDir{-std::cos(a), std::sin(a)};  // the left half, turned, in frame pixels (y down)
    Framebuffer& f = Graphics::DrawFrame();
    EXPECT_TRUE(Near(f.Pixel(int(320 + redDir.x * 12), int(480 + redDir.y * 12)), 255, 0, 0, 20)) << rot;
    EXPECT_TRUE(Near(f.Pixel(int(320 - redDir.x * 12), int(480 - redDir.y * 12)), 0, 0, 255, 20)) << rot;
    EXPECT_FALSE(Near(f.Pixel(int(320 + redDir.y * 20), int(480 - redDir.x * 20)), 255, 0, 0, 60)) << rot;  // beyond the short side
  }
}

TEST(SpriteRenderer, SizeFollowsPixelsPerUnitAndTheParentChain) {
  World w;
  auto& parent = w.CreateObject("parent");
  parent.transform().SetPosition({1, 1, 0});
  parent.transform().SetLocalScale({0.5f, 0.5f, 1});
  auto& child = rtk::SpriteAt(w, Split(), {0, 0, 0}, &parent);
  child.transform().SetLocalPosition({2, 0, 0});  // world x = 1 + 2 * 0.5 = 2
  EXPECT_FLOAT_EQ(child.GetComponent<SpriteRenderer>()->size().x, 2.0f);
  Framebuffer& f = Graphics::DrawFrame();
  // Centre at world (2, 1): frame (520, 380); half-size 50 x 25 pixels.
  EXPECT_TRUE(Near(f.Pixel(500, 380), 255, 0, 0));
  EXPECT_TRUE(Near(f.Pixel(540, 380), 0, 0, 255));
  EXPECT_FALSE(Near(f.Pixel(520, 410), 0, 0, 255));
  EXPECT_FALSE(Near(f.Pixel(575, 380), 0, 0, 255));
}

TEST(SpriteRenderer, TintMultipliesColourAndAlpha) {
  World w;
  auto& cam = w.CreateObject("cam");
  cam.AddComponent<Camera>().SetBackgroundColor({0, 0, 0, 1});
  auto& o = rtk::SpriteAt(w, rtk::SolidSprite("test_sr_white", Color::White()), {0, 0, 0});
  auto* sr = o.GetComponent<SpriteRenderer>();
  sr->SetColor({1, 0.5f, 0, 1});
  EXPECT_TRUE(Near(Graphics::DrawFrame().Pixel(320, 480), 255, 128, 0));
  sr->SetColor({1, 1, 1, 0.5f});
  EXPECT_TRUE(Near(Graphics::DrawFrame().Pixel(320, 480), 128, 128, 128));
  sr->SetColor({1, 1, 1, 0});
  EXPECT_TRUE(Near(Graphics::DrawFrame().Pixel(320, 480), 0, 0, 0));
}

TEST(SpriteRenderer, DrawSizeStretchesAndSpriteCanChange) {
  World w;
  auto& o = rtk::SpriteAt(w, rtk::SolidSprite("test_sr_red", kRed), {0, 0, 0});
  auto* sr = o.GetComponent<SpriteRenderer>();
  sr->SetDrawSize({6.4f, 9.6f});  // the whole view, as a dimmer does
  Framebuffer& f = Graphics::DrawFrame();
  EXPECT_TRUE(Near(f.Pixel(2, 2), 255, 0, 0));
  EXPECT_TRUE(Near(f.Pixel(637, 957), 255, 0, 0));
  sr->SetSprite(rtk::SolidSprite("test_sr_blue", kBlue));
  EXPECT_TRUE(Near(Graphics::DrawFrame().Pixel(100, 100), 0, 0, 255));
  sr->SetSprite("");
  EXPECT_FALSE(Near(Graphics::DrawFrame().Pixel(100, 100), 0, 0, 255));
}
