/*
 * Keeps the handler lists of UI events and decides whether a world point lies in a control. The
 * point is taken into the object's local space first, so the object's transform applies to the
 * shape.
 */
#include "engine/input/UIControl.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

int UIEvent::Add(std::function<void()> handler) {
  int id = next_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void UIEvent::Remove(int id) {
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
    if (it->first == id) {
      handlers_.erase(it);
      return;
    }
}

void UIEvent::Invoke() const {
  auto copy = handlers_;  // a handler may add or remove handlers, or destroy the control
  for (auto& [id, fn] : copy)
    if (fn) fn();
}

void UIControl::SetBox(Vec2 size, Vec2 centre) {
  shape_ = Shape::Box;
  size_ = size;
  centre_ = centre;
  shapeSet_ = true;
}

void UIControl::SetCircle(float radius, Vec2 centre) {
  shape_ = Shape::Circle;
  radius_ = radius;
  centre_ = centre;
  shapeSet_ = true;
}

Vec2 UIControl::boxSize() const {
  if (shapeSet_) return size_;
  if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) {
    Vec2 s = sr->size();
    // A sprite without an area is passed over in favour of the default size.
    if (s.x > 0 && s.y > 0) return s;
  }
  return size_;
}

bool UIControl::Contains(Vec2 worldPoint) const {
  // The object's own z keeps the point at the control's depth.
  Vec3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z});
  Vec2 d{local.x - centre_.x, local.y - centre_.y};
  if (shape_ == Shape::Circle && shapeSet_) return d.x * d.x + d.y * d.y <= radius_ * radius_;
  Vec2 s = boxSize();
  // Edges count as inside: a box 2 wide centred at 0 takes x from -1 to 1.
  return std::fabs(d.x) <= s.x * 0.5f && std::fabs(d.y) <= s.y * 0.5f;
}

}  // namespace engine
