#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A list of handlers without arguments; each Add returns an id for Remove.
class UIEvent {
 public:
  int Add(std::function<void()> handler);
  void Remove(int id);
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }
  /// Calls every handler in the order added (handlers added or removed meanwhile take effect next time).
  void Invoke() const;

 private:
  std::vector<std::pair<int, std::function<void()>>> handlers_;
  int next_ = 1;
};

/// A touchable area of the screen UI: a box or a circle in its object's local units. Controls are hit
/// through the UI cameras, front-most (smallest world z) first; a control with no handlers still takes
/// the touch, so a dimmer with a UIControl blocks everything behind it. A control that takes a press
/// also receives the release, even when the pointer has left it; a click is a release over the same
/// control that took the press.
class UIControl : public Component {
 public:
  enum class Shape { Box, Circle };
  UIControl() = default;
  /// A box control of this size (local units) centred on the object.
  explicit UIControl(Vec2 size, Vec2 centre = {}) { SetBox(size, centre); }

  void SetBox(Vec2 size, Vec2 centre = {});
  void SetCircle(float radius, Vec2 centre = {});
  /// Without a set shape the control takes the size of the sprite drawn on its object (1 x 1 otherwise).
  Shape shape() const { return shape_; }
  Vec2 boxSize() const;
  float radius() const { return radius_; }
  Vec2 centre() const { return centre_; }

  /// The layer (0..31) that selects the UI cameras this control takes touches through.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer; }

  /// A control that is not interactable still blocks touches but calls no handlers.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }

  /// Whether a world point lies inside the control.
  bool Contains(Vec2 worldPoint) const;
  /// The control took the press that is still held.
  bool isPressed() const { return pressed_; }

  UIEvent onPress;
  UIEvent onRelease;
  UIEvent onClick;

 private:
  friend class InputSystem;
  Shape shape_ = Shape::Box;
  bool shapeSet_ = false;
  Vec2 size_{1, 1};
  Vec2 centre_{};
  float radius_ = 0.5f;
  int layer_ = 0;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
