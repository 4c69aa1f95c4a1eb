/*
 * Draws labels through a whole frame and judges them by the box of pixels close to the text
 * colour, so placement and size are checked without comparing glyph shapes. The expected numbers
 * rely on the world origin falling at frame pixel (320, 480) and on 100 pixels to a unit. The last
 * test asks the rasterizer directly whether equal requests share one result.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRaster.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {
// The bounding box of pixels brighter than the background in a frame region.
struct Box {
  // Starts inside out, so the first matching pixel sets all four edges; x1 stays -1 if none
  // matches, which is what empty() tests.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};
Box Ink(const Framebuffer& f, Color32 colourLike) {
  Box b;
  for (int y = 0; y < f.height(); ++y)
    for (int x = 0; x < f.width(); ++x) {
      Color32 c = f.Pixel(x, y);
      // Each channel may differ by up to 59, so for yellow (200, 200, 0) counts but (190, 190, 0)
      // does not: faint edge pixels blended into the background are left out.
      bool like = std::abs(c.r - colourLike.r) < 60 && std::abs(c.g - colourLike.g) < 60 && std::abs(c.b - colourLike.b) < 60;
      if (like) b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
  return b;
}
}  // namespace

TEST(TextRenderer, DrawsColouredTextAroundItsAnchor) {
  ASSERT_TRUE(TextRaster::Get().available());
  struct Case {
    TextAnchor anchor;
    bool rightOfPoint, belowPoint;  // the text lies right of / below its position
  };
  for (Case c : {Case{TextAnchor::UpperLeft, true, true}, Case{TextAnchor::LowerRight, false, false}}) {
    World w;
    auto& o = w.CreateObject("label");
    auto& t = o.AddComponent<TextRenderer>("Score 1,234", 0.5f, Color{1, 1, 0, 1});
    t.SetAnchor(c.anchor);
    Box b = Ink(Graphics::DrawFrame(), {255, 255, 0, 255});
    ASSERT_FALSE(b.empty());
    // The label sits at the origin, pixel (320, 480); the limits here and below allow 2 pixels of
    // spill past it.
    if (c.rightOfPoint) EXPECT_GE(b.x0, 318); else EXPECT_LE(b.x1, 322);
    if (c.belowPoint) EXPECT_GE(b.y0, 478); else EXPECT_LE(b.y1, 482);
    EXPECT_GT(b.x1 - b.x0, 150);  // eleven characters at 50 pixels per em
    EXPECT_LT(b.y1 - b.y0, 70);
  }
}

TEST(TextRenderer, CentredTextGrowsWithScaleAndMeasureAgrees) {
  World w;
  auto& o = w.CreateObject("label");
  auto& t = o.AddComponent<TextRenderer>("Hello", 0.4f, Color{0, 1, 1, 1});
  Box small = Ink(Graphics::DrawFrame(), {0, 255, 255, 255});
  ASSERT_FALSE(small.empty());
  EXPECT_NEAR((small.x0 + small.x1) / 2.0, 320, 4);
  Vec2 m1 = t.Measure();
  o.transform().SetLocalScale({2, 2, 1});
  Box big = Ink(Graphics::DrawFrame(), {0, 255, 255, 255});
  Vec2 m2 = t.Measure();
  // The cast keeps the ratio from being cut to a whole number by integer division.
  EXPECT_NEAR(double(big.x1 - big.x0) / (small.x1 - small.x0), 2.0, 0.25);
  EXPECT_NEAR(m2.x / m1.x, 2.0, 0.25);
  EXPECT_NEAR(m1.x * 100, small.x1 - small.x0, 12);
  // Two lines are taller than one; an empty text draws nothing.
  t.SetText("Hello\nWorld");
  Box two = Ink(Graphics::DrawFrame(), {0, 255, 255, 255});
  // The scale of 2 still applies, so this compares like with like: if one line is 60 pixels high,
  // two must exceed 90.
  EXPECT_GT(two.y1 - two.y0, (big.y1 - big.y0) * 3 / 2);
  t.SetText("");
  EXPECT_TRUE(Ink(Graphics::DrawFrame(), {0, 255, 255, 255}).empty());
}

TEST(TextRaster, UnchangedTextIsRenderedOnce) {
  auto& r = TextRaster::Get();
  auto a = r.Render("cache me 42", 20, false);
  auto b = r.Render("cache me 42", 20, false);
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  // The size and the flag are part of what identifies a cached text, so changing either gives a
  // different object.
  EXPECT_NE(r.Render("cache me 42", 20, true).get(), a.get());
  EXPECT_NE(r.Render("cache me 42", 21, false).get(), a.get());
}
