/*
 * Checks the life of a particle effect: playing emits a burst or a steady rate, emission ends by
 * duration or Stop, and live particles remain until their lifetime is over or they are cleared.
 * Time moves only through World::Advance, so the counts can be worked out from the settings. The
 * last test compares drawn frames for equal and different seeds.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {
// One burst without a steady rate, so the count can only fall after Play. Emission ends at 0.3 s,
// before the particles do at about 0.5 s.
ParticleEmitter::Settings Burst() {
  ParticleEmitter::Settings s;
  s.burst = 20;
  s.rate = 0;
  s.lifetime = 0.5f;
  s.lifetimeJitter = 0.1f;
  s.duration = 0.3f;
  s.startSize = 0.3f;
  return s;
}
}  // namespace

TEST(ParticleEmitter, PlayEmitsAndParticlesLiveOutTheirLifetime) {
  World w;
  auto& o = w.CreateObject("Eff_Bubble_G");
  auto& e = o.AddComponent<ParticleEmitter>(Burst());
  EXPECT_FALSE(e.isAlive());
  e.Play();
  EXPECT_TRUE(e.isPlaying());
  EXPECT_EQ(e.particleCount(), 20);
  w.Advance(0.35);
  EXPECT_FALSE(e.isPlaying());  // one play of 0.3 s, not looping
  EXPECT_GT(e.particleCount(), 0);
  // 0.75 s in total, beyond the longest lifetime the jitter allows.
  w.Advance(0.4);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isAlive());
}

TEST(ParticleEmitter, RateLoopStopAndDeactivation) {
  World w;
  auto& o = w.CreateObject("fx");
  auto s = Burst();
  s.burst = 0;
  s.rate = 60;
  s.loop = true;
  // Far longer than the test runs, so no particle dies of age and a changed count comes from
  // emission or clearing.
  s.lifetime = 10;
  s.lifetimeJitter = 0;
  auto& e = o.AddComponent<ParticleEmitter>(s);
  e.Play();
  w.Advance(0.5);
  // 60 a second for 0.5 s gives 30; the margin allows for frame boundaries.
  EXPECT_NEAR(e.particleCount(), 30, 2);
  e.Stop();
  int n = e.particleCount();
  w.Advance(0.5);
  EXPECT_EQ(e.particleCount(), n);  // no more emitted, the live ones stay
  e.Play();
  o.SetActive(false);  // returned to a pool
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isPlaying());
  e.Play();
  e.Stop(true);
  EXPECT_EQ(e.particleCount(), 0);
}

// The same seed and steps give the same picture; particles are drawn.
TEST(ParticleEmitter, RepeatableAndDrawn) {
  auto run = [](uint32_t seed) {
    World w;
    auto& o = w.CreateObject("fx");
    auto& e = o.AddComponent<ParticleEmitter>(Burst());
    e.SetSeed(seed);
    e.Play();
    w.Advance(0.1);
    Framebuffer& f = Graphics::DrawFrame();
    // Copies the pixels out, as the world ends with this call. Reading on from row 0 relies on the
    // rows lying one after another in memory.
    std::vector<uint32_t> px(f.row(0), f.row(0) + f.width() * f.height());
    return px;
  };
  auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  World w;
  Framebuffer& empty = Graphics::DrawFrame();
  std::vector<uint32_t> bg(empty.row(0), empty.row(0) + empty.width() * empty.height());
  EXPECT_NE(a, bg);
}
