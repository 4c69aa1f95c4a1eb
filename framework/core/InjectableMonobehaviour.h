#pragma once
#include "engine/Component.h"
#include "framework/core/DiContainer.h"

namespace Zorvane::DI {

class LightSceneContext;

/// A component that injects itself from the first root object of its scene carrying a
/// LightSceneContext: at once when the context has installed, otherwise once it has; then
/// OnInitialized runs. Without a context it logs "LightSceneContext not found" and stays uninjected.
class InjectableMonobehaviour : public engine::Component {
 public:
  /// The container this component was injected from; null before.
  DiContainer* container() const { return container_; }

 protected:
  void Awake() override;
  /// Takes what the component needs from the container (the default keeps the container).
  virtual void Inject(DiContainer& container) { container_ = &container; }
  /// Runs once the component is injected.
  virtual void OnInitialized() {}

 private:
  LightSceneContext* FindContext() const;
  DiContainer* container_ = nullptr;
};

}  // namespace Zorvane::DI
