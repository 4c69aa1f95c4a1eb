#pragma once
#include <any>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Zorvane::DI {

/// The injection container of a scene context: instances bound by type, the settings its installers
/// give it, and whether its signal bus is installed. The game binds nothing through it.
class DiContainer {
 public:
  struct Settings {
    bool validationErrorsThrow = true;       ///< false: validation errors are logged
    bool validateOnlyNonLazyRoots = false;   ///< validation resolves only the roots that are not lazy
    bool warnOnResolveDuringInstall = true;  ///< a resolve while installing logs a warning
    bool fixedDestructionOrderAtQuit = true; ///< disposables are released in a fixed order at quit
    bool defaultSignalSettings = true;       ///< the signal bus keeps its default settings
  };

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  void InstallSignalBus() { signalBusInstalled_ = true; }
  bool signalBusInstalled() const { return signalBusInstalled_; }

  /// Binds `instance` as the T of this container (a later bind replaces it).
  template <class T>
  void Bind(std::shared_ptr<T> instance) {
    bindings_[typeid(T)] = std::move(instance);
  }
  /// The T bound here; null when none.
  template <class T>
  std::shared_ptr<T> Resolve() const {
    auto it = bindings_.find(typeid(T));
    return it == bindings_.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(it->second);
  }

 private:
  Settings settings_;
  bool signalBusInstalled_ = false;
  std::map<std::type_index, std::any> bindings_;
};

}  // namespace Zorvane::DI
