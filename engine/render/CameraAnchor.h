#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

/// A point of a camera's view.
enum class AnchorPoint { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Pins its object to a point of a camera's view (a screen corner, edge or the middle) with an offset
/// in native pixels (x right, y up), so HUD items stay at the screen's edges. The position is applied
/// after every Update (LateUpdate) and by Apply; z is kept. Without an anchor camera the main camera
/// is used.
class CameraAnchor : public Component {
 public:
  CameraAnchor() = default;
  explicit CameraAnchor(AnchorPoint anchor, Vec2 offset = {}) : anchor_(anchor), offset_(offset) {}

  AnchorPoint anchor() const { return anchor_; }
  void SetAnchor(AnchorPoint a) { anchor_ = a; }
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o) { offset_ = o; }
  /// The camera to anchor to; nullptr goes back to the main camera.
  void SetAnchorCamera(Camera* c) { camera_ = Ref<Camera>(c); }
  Camera* anchorCamera() const;
  /// Places the object now.
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  AnchorPoint anchor_ = AnchorPoint::MiddleCenter;
  Vec2 offset_{};
  Ref<Camera> camera_;
};

}  // namespace engine
