/*
 * Checks drawing a texture into a frame, resampling it to another size, and the cache that keeps
 * scaled copies. Each test uses tiny textures with flat colours, so the expected pixels can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Rasterizer.h"

using namespace engine;

TEST(Rasterizer, BlendsPremultipliedColoursOverTheFrame) {
  Framebuffer f(8, 8);
  f.Clear({0, 0, 1, 1});
  auto tex = std::make_shared<Texture>(2, 2, PackPremultiplied({1, 0, 0, 0.5f}));
  ScaledCache cache;
  Affine2 m;  // texel = pixel
  m.tx = 2, m.ty = 2;
  DrawTexture(f, tex, m, Color::White(), &cache);
  // Half of red 255 is about 128, and the blue beneath keeps the other half, about 127.
  Color32 c = f.Pixel(2, 2);
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_NEAR(c.b, 127, 2);
  EXPECT_EQ(c.a, 255);
  EXPECT_EQ(f.Pixel(4, 4), (Color32{0, 0, 255, 255}));
  // Off-frame draws are clipped, not written out of bounds.
  m.tx = -1, m.ty = 7;
  // From (-1, 7) only the texel that lands on pixel (0, 7) is inside the 8 by 8 frame.
  DrawTexture(f, tex, m, Color::White(), &cache);
  m.tx = 1000;
  DrawTexture(f, tex, m, Color::White(), &cache);
  DrawTextureSampled(f, *tex, m, Color::White());
  EXPECT_NEAR(f.Pixel(0, 7).r, 128, 2);
}

TEST(Rasterizer, ResampleAveragesWhenShrinkingAndMirrors) {
  Texture t(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) t.at(x, y) = PackPremultiplied(x < 2 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
  // Each result pixel averages one 2 by 2 half, all white or all black. Shrinking to a single
  // pixel mixes both: 255 / 2 is about 128.
  Texture half = Resample(t, 2, 1);
  EXPECT_EQ(UnpackPremultiplied(half.at(0, 0)).r, 255);
  EXPECT_EQ(UnpackPremultiplied(half.at(1, 0)).r, 0);
  Texture one = Resample(t, 1, 1);
  EXPECT_NEAR(UnpackPremultiplied(one.at(0, 0)).r, 128, 1);
  Texture flipped = Resample(t, 4, 2, true, false);
  EXPECT_EQ(UnpackPremultiplied(flipped.at(0, 0)).r, 0);
  EXPECT_EQ(UnpackPremultiplied(flipped.at(3, 1)).r, 255);
}

TEST(Rasterizer, ScaledCacheReusesCopiesAndStaysWithinItsLimit) {
  // Room for 98304 bytes, or six copies of 64 by 64 at 4 bytes a pixel.
  ScaledCache cache(64 * 64 * 4 * 6);
  auto tex = std::make_shared<Texture>(32, 32, 0xFF00FF00u);
  const ScaledCache::Scaled* a = cache.Get(tex, 40, 40, false, false);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->texture.width, 40);
  EXPECT_EQ(a->rows[20].begin, 0);
  EXPECT_EQ(a->rows[20].opaqueEnd, 40);
  EXPECT_EQ(cache.Get(tex, 40, 40, false, false), a);
  EXPECT_EQ(cache.size(), 1u);
  // These sizes need 192280 bytes together, about twice the limit, so older copies have to go. The
  // pointer a may be one of them and must not be read after this loop.
  for (int s = 41; s < 60; ++s) cache.Get(tex, s, s, false, false);
  EXPECT_LE(cache.bytes(), size_t(64 * 64 * 4 * 6));
  EXPECT_EQ(cache.Get(tex, 2000, 2000, false, false), nullptr);  // too big to keep: drawn directly
}
