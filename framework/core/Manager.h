#pragma once
#include <any>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "framework/core/ManagerCreationInfo.h"
#include "framework/core/ManagerInstance.h"

namespace Zorvane {

/// The process-wide service locator: service type -> instance, plus services declared to be made at
/// their first request. Filled by lifecycle components (ManagerSystemComponent).
class Manager {
 public:
  class ManagerSystemComponent;

  /// The locator; null until the first lifecycle component makes it.
  static Manager* Instance() { return s_instance.get(); }
  /// Makes the locator when there is none (the first lifecycle component does this); returns it.
  static Manager& CreateIfMissing();
  /// Forgets the locator and everything in it (tests only).
  static void ResetForTests() { s_instance.reset(); }

  /// The instance registered for T, made first when T was declared lazily; null when T is neither
  /// registered nor declared. An instance kept as another type than T throws std::bad_any_cast.
  template <class T>
  std::shared_ptr<T> Get() {
    const ManagerInstance* found = Find(typeid(T));
    if (!found) found = CreateLazy(typeid(T));
    if (!found) return nullptr;
    return std::any_cast<std::shared_ptr<T>>(found->value);
  }
  /// Whether an instance is registered for T (a lazy T not yet requested counts as absent).
  template <class T>
  bool Has() const {
    return Find(typeid(T)) != nullptr;
  }

  /// Registers the instance under `type` unless it is empty or the type already has one.
  void AddInstance(std::type_index type, ManagerInstance instance);
  template <class T>
  void AddInstance(std::shared_ptr<T> instance) {
    AddInstance(typeid(T), ManagerInstance::Make<T>(std::move(instance)));
  }
  /// Declares a service: skipped when the declaration is missing or incomplete, or its To type already
  /// has an instance or a lazy declaration; a lazy one is kept for its first request; any other is
  /// made now and, when that gives an instance, registered under To. A failing constructor throws.
  void CreateInstance(const ManagerCreationInfo* info);
  /// Drops the type's instance.
  void RemoveInstance(std::type_index type);

  /// The registered instance of a type; null when none.
  const ManagerInstance* Find(std::type_index type) const;
  bool IsLazilyDeclared(std::type_index type) const { return _lazyManagerTable.count(type) != 0; }

 private:
  const ManagerInstance* CreateLazy(std::type_index type);

  static std::unique_ptr<Manager> s_instance;
  std::map<std::type_index, ManagerInstance> _managerTable;
  std::map<std::type_index, ManagerCreationInfo> _lazyManagerTable;
};

}  // namespace Zorvane
