#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

/// Base of a scene component that exists once (`class Foo : public MonoSingleton<Foo>`). Instance()
/// finds the active component in the current world or creates an object for it. Once the component is
/// destroyed, or the app quits, Instance() answers nullptr for the rest of the run.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  /// The component: the kept one, else an active one found in the current world, else a new object
  /// named after T carrying a new T. nullptr once the app is quitting or the singleton was destroyed,
  /// and when there is no current world.
  static T* Instance() {
    State& s = S();
    if (s.applicationIsQuitting) return nullptr;
    if (s.instance == nullptr) {
      engine::World* w = engine::World::Current();
      if (w == nullptr) return nullptr;
      for (engine::GameObject* root : w->roots()) {
        if (!root->activeInHierarchy()) continue;
        if (T* found = root->template GetComponentInChildren<T>()) {
          if (found->isActiveAndEnabled() && !found->isDestroyed()) {
            s.instance = found;
            break;
          }
        }
      }
      if (s.instance == nullptr) {
        engine::GameObject& obj = w->CreateObject(TypeName());
        s.instance = &obj.template AddComponent<T>();
        obj.SetName(TypeName());
      }
    }
    return s.instance;
  }
  /// True while an instance is kept.
  static bool HasInstance() { return S().instance != nullptr; }
  /// True when there is none; a destroyed component counts as none.
  static bool IsDestroyed() {
    const State& s = S();
    return s.instance == nullptr || s.instance->isDestroyed();
  }
  /// Tests only: forgets the instance and the quitting flag, as a new run of the program would.
  static void ResetForTests() { S() = State{}; }

 protected:
  void OnDestroy() override { Forget(); }
  void OnApplicationQuit() override { Forget(); }

 private:
  struct State {
    T* instance = nullptr;
    bool applicationIsQuitting = false;
  };
  static State& S() {
    static State s;
    return s;
  }
  static void Forget() {
    S().instance = nullptr;
    S().applicationIsQuitting = true;
  }
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
  }
};
