/*
 * Simulates short-lived particles and draws each as a turned, scaled and tinted sprite. Play and
 * Simulate decide how many particles are due and Emit creates them, up to the cap; Simulate moves
 * them and drops the expired ones before it adds new ones, and Draw derives size and colour from
 * age over life. All randomness comes from one private seed, so the order of the random draws is
 * part of a repeatable run.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteCatalogue.h"

namespace engine {

float ParticleEmitter::Rand01() {
  // xorshift32
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The upper 24 bits fit a float exactly; the result runs from 0 to 1.
  return (seed_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleEmitter::Awake() {
  if (!seeded_) {
    uint32_t h = 2166136261u;
    for (char c : gameObject().name()) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Xorshift turns zero into zero for ever, so a zero hash is replaced. The seed must be settled
    // before Play, whose burst draws from it at once.
    seed_ = h ? h : 1;
  }
  if (settings.playOnAwake) Play();
}

void ParticleEmitter::Play() {
  emitting_ = true;
  elapsed_ = 0;
  carry_ = 0;
  Emit(settings.burst);
}

void ParticleEmitter::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::OnDisable() {
  emitting_ = false;
  particles_.clear();
}

void ParticleEmitter::Emit(int n) {
  const Settings& s = settings;
  Vec3 origin = transform().position();
  // The cone turns with the object.
  float turn = transform().eulerAngles().z;
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
    Particle p;
    p.pos = {origin.x, origin.y};
    float a = (s.direction + turn + RandRange(-0.5f, 0.5f) * s.spread) * kDeg2Rad;
    float v = std::max(0.0f, s.speed + RandRange(-1.0f, 1.0f) * s.speedJitter);
    p.vel = {std::cos(a) * v, std::sin(a) * v};
    // The lower bound also keeps age / life in Draw from dividing by zero.
    p.life = std::max(0.05f, s.lifetime + RandRange(-1.0f, 1.0f) * s.lifetimeJitter);
    p.angle = RandRange(0.0f, 360.0f);
    p.spin = s.spin * (Rand01() < 0.5f ? -1.0f : 1.0f);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  const Settings& s = settings;
  for (auto& p : particles_) {
    p.age += dt;
    p.vel += s.gravity * dt;
    p.pos += p.vel * dt;
    p.angle += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!emitting_) return;
  elapsed_ += dt;
  if (s.rate > 0) {
    carry_ += s.rate * dt;
    int n = static_cast<int>(carry_);
    // The fraction waits for the next step: at rate 10 and dt 0.25, carry 2.5 emits 2 and keeps
    // 0.5, then 3.0 emits 3.
    carry_ -= n;
    Emit(n);
  }
  if (elapsed_ >= s.duration) {
    if (s.loop) {
      // Keeping the overshoot holds the loop's rhythm: 1.25 of a 1 second duration goes on from
      // 0.25.
      elapsed_ -= s.duration;
      Emit(s.burst);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

uint64_t ParticleEmitter::ContentSignature() const {
  if (particles_.empty()) return 0;
  // One counter serves all emitters, so two calls never mix in the same tick.
  static uint64_t tick = 0;
  return MixSignature(++tick, static_cast<uint64_t>(particles_.size()));
}

void ParticleEmitter::Draw(const DrawContext& ctx) {
  if (particles_.empty()) return;
  if (!sprite_ || spriteName_ != settings.sprite) {
    spriteName_ = settings.sprite;
    sprite_ = SpriteCatalogue::Get(spriteName_);
  }
  const Sprite& sp = *sprite_;
  if (!sp.texture || sp.texture->empty()) return;
  float W = static_cast<float>(sp.texture->width), H = static_cast<float>(sp.texture->height);
  for (const auto& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float size = LerpUnclamped(settings.startSize, settings.endSize, t);
    if (size <= 0) continue;
    Color c = Color::LerpUnclamped(settings.startColor, settings.endColor, t);
    if (c.a <= 0.004f) continue;
    float k = ctx.pixelsPerUnit * size / W;  // frame pixels per texel
    float ca = std::cos(p.angle * kDeg2Rad), sa = std::sin(p.angle * kDeg2Rad);
    Vec2 centre = ctx.ToPixel(p.pos);
    Affine2 m;
    // Texel to a centred, turned square; screen y points down, so the turn is mirrored.
    m.a = k * ca;
    m.b = -k * sa;
    m.c = k * sa;
    m.d = k * ca;
    float hx = W * 0.5f, hy = H * 0.5f;
    // Solves for the translation that puts the texture's middle (hx, hy) on the particle's centre.
    m.tx = centre.x - (m.a * hx + m.c * hy);
    m.ty = centre.y - (m.b * hx + m.d * hy);
    DrawTextureSampled(ctx.frame, *sp.texture, m, c);
  }
}

}  // namespace engine
