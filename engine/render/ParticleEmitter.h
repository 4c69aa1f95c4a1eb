#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A simple particle effect: while playing it emits sprites from its object's position (a burst at the
/// start, then a steady rate), which fly, fall, shrink and fade over their lifetime in world space, and
/// are drawn at the emitter's z. Play starts (or restarts) it; Stop ends the emission and lets the
/// particles live out (or clears them). Deactivating the object clears everything. Each emitter has its
/// own random sequence, seeded by SetSeed or from its object's name, so a run is repeatable without
/// touching the game's random generator.
class ParticleEmitter : public Renderer2D {
 public:
  struct Settings {
    std::string sprite = "Particle";   ///< catalogue name of the particle picture
    float duration = 1.0f;             ///< seconds of emission per play (looping restarts it)
    bool loop = false;
    bool playOnAwake = false;
    int burst = 12;                    ///< particles at the start of each play
    float rate = 0.0f;                 ///< particles per second while emitting
    float lifetime = 0.6f, lifetimeJitter = 0.2f;
    float speed = 2.0f, speedJitter = 1.0f;      ///< world units per second
    float direction = 90.0f, spread = 360.0f;    ///< degrees: mean direction and the full cone
    float startSize = 0.25f, endSize = 0.05f;    ///< world units (the sprite's width)
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Vec2 gravity{0, 0};                          ///< world units per second squared
    float spin = 0.0f;                           ///< degrees per second, random sign
    int maxParticles = 200;
  };

  ParticleEmitter() = default;
  explicit ParticleEmitter(Settings s) : settings(std::move(s)) {}
  Settings settings;

  void Play();
  void Stop(bool clear = false);
  void Clear();
  /// Emitting now.
  bool isPlaying() const { return emitting_; }
  /// Emitting or with particles still alive.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void SetSeed(uint32_t seed) { seed_ = seed ? seed : 1; seeded_ = true; }

  /// Advances the simulation by `dt` seconds (Update does this with the frame's time).
  void Simulate(float dt);
  void Draw(const DrawContext& ctx) override;
  /// Live particles move by themselves: a new value every call while any is alive.
  uint64_t ContentSignature() const override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, angle = 0, spin = 0;
  };
  float Rand01();
  float RandRange(float a, float b) { return a + (b - a) * Rand01(); }
  void Emit(int n);
  std::vector<Particle> particles_;
  std::shared_ptr<const Sprite> sprite_;
  std::string spriteName_;
  float elapsed_ = 0, carry_ = 0;
  bool emitting_ = false;
  uint32_t seed_ = 1;
  bool seeded_ = false;
};

}  // namespace engine
