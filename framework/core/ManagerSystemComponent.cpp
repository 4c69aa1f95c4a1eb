/*
 * Turns each engine lifecycle call into a pass over the services this component declared. Awake
 * has to come first, because it collects the declarations and creates the instances that later
 * passes look up by type. The locator is shared, so a pass reaches whatever instance is registered
 * under a declared type, even one that another component put there.
 */
#include "framework/core/ManagerSystemComponent.h"

namespace Zorvane {

std::vector<std::type_index> Manager::ManagerSystemComponent::DeclaredTypes() const {
  std::vector<std::type_index> types;
  for (const auto& [type, info] : _managerInfoTable) types.push_back(type);
  return types;
}

bool Manager::ManagerSystemComponent::IsDeclared(std::type_index type) const {
  for (const auto& entry : _managerInfoTable)
    if (entry.first == type) return true;
  return false;
}

template <class F>
void Manager::ManagerSystemComponent::Walk(F&& call) {
  // The lookup happens at each step, so a lazy service made by an earlier call in the same pass is
  // still reached if it is declared later.
  Manager* manager = Manager::Instance();
  if (!manager) return;
  // A copy of the types: a service may ask the locator for others (making lazy ones) meanwhile.
  for (const std::type_index& type : DeclaredTypes())
    if (const ManagerInstance* instance = manager->Find(type)) call(*instance);
}

void Manager::ManagerSystemComponent::Awake() {
  Manager& manager = Manager::CreateIfMissing();
  DeclareManagers();
  // Looping over a copy keeps the iteration valid if a constructor adds declarations here. Every
  // non-lazy service is created before the first PreInitialize, so that call can already request
  // the others.
  for (const auto& entry : std::vector(_managerInfoTable)) manager.CreateInstance(entry.second.get());
  Walk([](const ManagerInstance& i) {
    if (i.preInitializable) i.preInitializable->PreInitialize();
  });
}

void Manager::ManagerSystemComponent::Start() {
  Walk([](const ManagerInstance& i) {
    if (i.initializable) i.initializable->Initialize();
  });
}

void Manager::ManagerSystemComponent::Update() {
  Walk([](const ManagerInstance& i) {
    if (i.tick) i.tick->Tick();
  });
}

void Manager::ManagerSystemComponent::OnApplicationFocus(bool hasFocus) {
  Walk([hasFocus](const ManagerInstance& i) {
    if (i.applicationFocus) i.applicationFocus->OnApplicationFocus(hasFocus);
  });
}

void Manager::ManagerSystemComponent::OnApplicationPause(bool pauseStatus) {
  Walk([pauseStatus](const ManagerInstance& i) {
    if (i.applicationPause) i.applicationPause->OnApplicationPause(pauseStatus);
  });
}

void Manager::ManagerSystemComponent::OnApplicationQuit() {
  Walk([](const ManagerInstance& i) {
    if (i.applicationQuit) i.applicationQuit->OnApplicationQuit();
  });
}

void Manager::ManagerSystemComponent::OnDestroy() {
  Walk([](const ManagerInstance& i) {
    if (i.disposable) i.disposable->Dispose();
  });
  // Removal waits until the whole Dispose pass is done, so a service can still find the others
  // while disposing.
  if (Manager* manager = Manager::Instance())
    for (const std::type_index& type : DeclaredTypes()) manager->RemoveInstance(type);
}

}  // namespace Zorvane
