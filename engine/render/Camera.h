#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// An orthographic 2D camera looking along +z from its object's position: world x right, y up; a
/// smaller z is nearer. Its native resolution (640 x 960 unless set) at `pixelsPerUnit` fixes the view:
/// the orthographic size (half the view's height in world units) is nativeHeight / 2 / pixelsPerUnit.
/// The view is fitted into the screen (the 640 x 960 play area), so with the defaults one world unit is
/// 100 screen pixels and the view spans 6.4 x 9.6 units around the camera.
class Camera : public Component {
 public:
  Camera();

  Vec2 nativeResolution() const { return native_; }
  void SetNativeResolution(Vec2 r);
  float pixelsPerUnit() const { return ppu_; }
  void SetPixelsPerUnit(float ppu);
  /// Half the view's height in world units.
  float orthographicSize() const;
  /// Changes the pixels per unit so that the view is this tall (times two).
  void SetOrthographicSize(float size);

  /// Cameras draw in ascending depth (a higher depth draws over a lower one).
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }
  /// Which renderer layers (bit n = layer n) this camera draws and, as a UI camera, hit-tests.
  uint32_t cullingMask() const { return mask_; }
  void SetCullingMask(uint32_t m) { mask_ = m; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((mask_ >> layer) & 1u); }
  /// The colour the frame is cleared with when this is the deepest camera that draws.
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  /// Screen pixels per world unit (the native pixels per unit, times the fit of the native resolution
  /// into the screen).
  float screenPixelsPerUnit() const;
  /// The same for any native resolution and pixels per unit.
  static float ScreenPixelsPerUnit(Vec2 native, float pixelsPerUnit);
  static constexpr Color kDefaultBackground{0.09f, 0.1f, 0.14f, 1.0f};
  static constexpr Vec2 kDefaultNativeResolution{640, 960};
  static constexpr float kDefaultPixelsPerUnit = 100.0f;
  /// Width over height of the screen.
  float aspect() const;
  /// A world point to screen pixels (origin bottom-left); z becomes the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Screen pixels to a world point; the result's z is the camera's z plus `screen.z`.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// The world rectangle the camera sees: (left, bottom) and (right, top).
  Vec2 viewMin() const;
  Vec2 viewMax() const;

  /// Whether the camera draws now: enabled and active in the hierarchy.
  bool isDrawing() const { return isActiveAndEnabled(); }

  /// The camera the game means by "the main camera": the first drawing camera whose object is tagged
  /// "MainCamera" or named "MainCamera2d", else the first drawing camera; nullptr when none.
  static Camera* main();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Vec2 native_ = kDefaultNativeResolution;
  float ppu_ = kDefaultPixelsPerUnit;
  int depth_ = 0;
  uint32_t mask_ = 0xFFFFFFFFu;
  Color background_ = kDefaultBackground;
};

/// Makes the camera on the same object the one through which UI controls of its layers take touches.
/// Switching this component off leaves the camera drawing but its controls take no touches. When a world
/// has no UICamera at all, the main camera serves as the UI camera.
class UICamera : public Component {
 public:
  Camera* camera() const;
 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
