#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "framework/core/DiContainer.h"

namespace Zorvane::DI {

class InjectableMonobehaviour;

/// The injection context of a scene, on a root object: at creation it makes its container, lets the
/// installers of its object install their bindings and then raises its installed event. It injects no
/// component itself (its list of components to inject is empty): components inject themselves.
class LightSceneContext : public engine::Component {
 public:
  /// The container; null until the context has installed.
  DiContainer* container() const { return container_.get(); }
  /// Adds a handler of the installed event; returns its id for RemovePostInstall.
  int AddPostInstall(std::function<void()> handler);
  void RemovePostInstall(int id);
  /// The scene components the context injects: always none.
  const std::vector<InjectableMonobehaviour*>& injectedComponents() const { return injected_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::unique_ptr<DiContainer> container_;
  std::vector<std::pair<int, std::function<void()>>> postInstall_;
  std::vector<InjectableMonobehaviour*> injected_;
  int nextId_ = 1;
};

}  // namespace Zorvane::DI
