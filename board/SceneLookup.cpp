#include "board/SceneLookup.h"

#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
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

// Whether any object of the world, active or not, carries exactly this name.
bool NamedAnywhere(const engine::Transform& t, std::string_view name) {
  if (t.gameObject().name() == name) return true;
  for (int i = 0; i < t.childCount(); ++i)
    if (NamedAnywhere(*t.GetChild(i), name)) return true;
  return false;
}

bool NamedAnywhere(const engine::World& w, std::string_view name) {
  for (const engine::GameObject* r : w.roots())
    if (NamedAnywhere(r->transform(), name)) return true;
  return false;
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
  } else if (name.find('/') == std::string_view::npos && !NamedAnywhere(*w, name)) {
    // Remembered only when no object has the name at all, so switching one on is seen at once.
    e.missFrame = w->clock().frameCount();
    e.missCount = w->objectCount();
  }
  return o;
}
