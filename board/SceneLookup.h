#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

/// Finds an active scene object by name (World::Find on the current world) for the board's pieces,
/// which look their managers up by name each time they are refreshed. A found object is remembered
/// while it stays alive, active and so named. A name that no object has, active or not, is not
/// searched again until the frame or the number of live objects changes, so a board of pooled bubbles
/// refreshing against managers that the scene does not (yet) have does not walk the whole scene for
/// each bubble; an object switched on is found at once, one renamed to the name from the next frame.
engine::GameObject* FindSceneObject(std::string_view name);

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"

/// The component T on the scene object `objectName`, kept in `ref`: looked up (FindSceneObject) only
/// while `ref` is empty or stale; nullptr while the object is missing or has no T.
template <class T>
T* FindIfEmpty(engine::Ref<T>& ref, std::string_view objectName) {
  if (T* found = ref.get()) return found;
  engine::GameObject* obj = FindSceneObject(objectName);
  T* c = obj ? obj->GetComponent<T>() : nullptr;
  ref = engine::Ref<T>(c);
  return c;
}

/// The component T on the object `ref` holds; nullptr while the object is gone or has no T.
template <class T>
T* ComponentOf(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  return o ? o->GetComponent<T>() : nullptr;
}

/// The component T on the current world's active object `objectName` (World::Find, no caching);
/// nullptr without a world, such an object or its T.
template <class T>
T* ComponentOnObject(std::string_view objectName) {
  engine::World* w = engine::World::Current();
  engine::GameObject* o = w ? w->Find(objectName) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}
