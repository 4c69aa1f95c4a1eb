/*
 * Finds the scene-wide managers by object name and remembers them, so that callers in different
 * scenes share one lookup. Each accessor passes its own entry and object name to Resolve, which
 * returns the remembered component while its reference still yields one and otherwise searches the
 * current world again.
 */
#include "shell/Core.h"

#include <string>

#include "data/LocalDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "shell/OrientationManager.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/worldmap/TutorialManagerForWorldMap.h"

namespace {
template <class T>
struct Entry {
  engine::Ref<T> ref;
  bool missLogged = false;
};

template <class T>
T* Resolve(Entry<T>& e, const char* objectName) {
  if (T* found = e.ref.get()) return found;
  engine::World* w = engine::World::Current();
  // With no current world, no such object or no T on it, the result is null, so callers have to
  // test the pointer at each use.
  engine::GameObject* o = w ? w->Find(objectName) : nullptr;
  T* c = o ? o->template GetComponent<T>() : nullptr;
  e.ref = engine::Ref<T>(c);
  if (c) {
    // A hit re-arms the warning: a manager that was found and later goes missing is logged once
    // more, while repeated misses in between stay silent.
    e.missLogged = false;
  } else if (!e.missLogged) {
    e.missLogged = true;
    engine::Log::Warning(std::string("core: no active \"") + objectName + "\" to register; looked up again at next use");
  }
  return c;
}

Entry<Wimbro2::GameStart::SceneManager> gScene;
Entry<PopupManager> gPopup;
Entry<OrientationManager> gOrientation;
Entry<Tarvello::LocalData::LocalDataManager> gLocalData;
Entry<TutorialManagerForWorldMap> gTutorialForWorldMap;
}  // namespace

Wimbro2::GameStart::SceneManager* Core::sceneManager() { return Resolve(gScene, "SceneManager"); }
PopupManager* Core::popupManager() { return Resolve(gPopup, "PopupManager"); }
OrientationManager* Core::orientationManager() { return Resolve(gOrientation, "OrientationManager"); }
Tarvello::LocalData::LocalDataManager* Core::localDataManager() { return Resolve(gLocalData, "LocalDataManager"); }
TutorialManagerForWorldMap* Core::tutorialManagerForWorldMap() {
  return Resolve(gTutorialForWorldMap, "TutorialManagerForWorldMap");
}

void Core::ResetForTests() {
  gScene = {};
  gPopup = {};
  gOrientation = {};
  gLocalData = {};
  gTutorialForWorldMap = {};
}
