#include "board/SceneLookup.h"

#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace {

struct Entry {
  uint32_t world = 0;
  engine::ObjectRef found;
  int64_t missFrame = -1;
  size_t missCount = 0;
};

std::unordered_map<std::string, Entry>& Cache() {
  static std::unordered_map<std::string, Entry> cache;
  return cache;
}

}  // namespace

engine::GameObject* FindSceneObject(std::string_view name) {
  engine::World* w = engine::World::Current();
  if (!w) return nullptr;
  Entry& e = Cache()[std::string(name)];
  if (e.world == w->id()) {
    engine::GameObject* o = e.found.get();
    if (o && o->activeInHierarchy() && o->name() == name) return o;
    if (!o && e.missFrame == w->clock().frameCount() && e.missCount == w->objectCount()) return nullptr;
  }
  e = Entry{};
  e.world = w->id();
  engine::GameObject* o = w->Find(name);
  if (o) {
    e.found = engine::ObjectRef(o);
  } else {
    e.missFrame = w->clock().frameCount();
    e.missCount = w->objectCount();
  }
  return o;
}
