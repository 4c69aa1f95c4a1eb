#pragma once

class Bubble;

// What the bubble piece calls on the objects that cover or ride on it. The insect family implements
// these on its overlay and rider components (the obstacles library, which is built after the board);
// the bubble finds them on the pooled objects it spawns (GameObject::GetComponent<Port>()).

/// A crystal overlay: one per colour of a crystal bubble.
class CrystalOverlayPort {
 public:
  virtual ~CrystalOverlayPort() = default;
  /// Its host bubble.
  virtual void SetHost(Bubble* bubble) = 0;
  /// Hides its states.
  virtual void SetInit() = 0;
  /// Switches the overlay on and shows only its idle state.
  virtual void SetIdleAnim() = 0;
  /// Shows its change for 1 s, then nothing.
  virtual void SetChangeAnim() = 0;
  /// The host was popped: shows its break, then releases both of the host's crystal overlays.
  virtual void SetDestroyAnim() = 0;
};

/// An ice cover.
class IceOverlayPort {
 public:
  virtual ~IceOverlayPort() = default;
  /// Appears, then idles.
  virtual void Ice_Start() = 0;
  /// Breaks and returns itself to the pool; the host only forgets it.
  virtual void Ice_Obstacle_Broken() = 0;
};

/// A smoke cover.
class SmokeOverlayPort {
 public:
  virtual ~SmokeOverlayPort() = default;
  virtual void SetHost(Bubble* bubble) = 0;
  /// Shows its idle state.
  virtual void SetInit() = 0;
  /// Clears: clears the host's smoke link and returns itself to the pool after 0.5 s.
  virtual void SetAnimDestroy() = 0;
};

/// An insect riding on a bubble (ladybug, mosquito, mite, firefly).
class RiderPort {
 public:
  virtual ~RiderPort() = default;
  /// Starts the rider once it is placed on its host.
  virtual void Init() = 0;
  /// Its host, for the riders that keep one.
  virtual void SetHost(Bubble* /*bubble*/) {}
};

/// The spider hanging on a bubble.
class SpiderPort {
 public:
  virtual ~SpiderPort() = default;
  /// Stops it and plays its dying; it returns itself to the pool afterwards.
  virtual void SetSpiderDied_Anim() = 0;
};
