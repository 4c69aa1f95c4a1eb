#pragma once
#include <functional>
#include <optional>
#include <typeindex>

#include "framework/core/ManagerInstance.h"

namespace Zorvane {

/// The declaration of a service: the type to make (`From`), the type it is registered under (`To`),
/// how to make it (the From constructor bound to its arguments) and whether it is made only at its
/// first request.
class ManagerCreationInfo {
 public:
  /// Makes the instance (the From constructor with its arguments); may give no instance.
  using Factory = std::function<ManagerInstance()>;

  /// An empty declaration: no types, no factory, not lazy.
  ManagerCreationInfo() = default;
  ManagerCreationInfo(std::type_index from, std::type_index to, Factory parameters)
      : From(from), To(to), Parameters(std::move(parameters)), Lazy(false) {}

  std::optional<std::type_index> From;
  std::optional<std::type_index> To;
  /// The constructor arguments, bound into the factory that makes From with them.
  Factory Parameters;
  bool Lazy = false;

  /// Made at its first request (Manager::Get) rather than when its component declares it.
  ManagerCreationInfo& SetLazy(bool lazy) {
    Lazy = lazy;
    return *this;
  }
  /// Makes the instance; no instance when there is no factory.
  ManagerInstance Create() const { return Parameters ? Parameters() : ManagerInstance{}; }
};

}  // namespace Zorvane
