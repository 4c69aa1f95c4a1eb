#pragma once
#include <functional>

#include "engine/Ref.h"
#include "engine/input/UIControl.h"

namespace engine {
class GameObject;
}

/// A click handler on the touchable control of an object, dropped again by Unbind (or when the holder
/// goes). Nothing is bound when the object has no control.
class UIClick {
 public:
  UIClick() = default;
  UIClick(const UIClick&) = delete;
  UIClick& operator=(const UIClick&) = delete;
  ~UIClick() { Unbind(); }

  void Bind(engine::GameObject& object, std::function<void()> onClick);
  void Unbind();
  bool bound() const { return id_ >= 0 && control_.get() != nullptr; }

 private:
  engine::Ref<engine::UIControl> control_;
  int id_ = -1;
};
