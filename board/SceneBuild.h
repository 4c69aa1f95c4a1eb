#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"

/// Small helpers of the scene steps that build the play scene.
namespace scene {

/// A new object `name` under `parent` at `localPos`.
inline engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vec3 localPos = {}) {
  engine::GameObject& o = parent.world().CreateObject(name, &parent);
  o.transform().SetLocalPosition(localPos);
  return o;
}

/// The object at `path` ("A/B/C") under `root`, or nullptr.
inline engine::GameObject* Under(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace scene
