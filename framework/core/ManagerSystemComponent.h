#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "framework/core/Manager.h"

namespace Zorvane {

/// A scene component that declares services to the locator and forwards the engine's lifecycle calls
/// to them: at creation it makes the locator when needed, declares its services (DeclareManagers) and
/// creates them, then calls PreInitialize; Initialize at start, Tick every frame, focus, pause and quit
/// as they come, and Dispose when destroyed, after which its declared types leave the locator. Every
/// walk goes through this component's declarations in declaration order and skips those without an
/// instance (a lazy one not yet requested).
class Manager::ManagerSystemComponent : public engine::Component {
 public:
  /// Declare T, made as a T with `args`, registered under T. Returns the stored declaration (to make it
  /// lazy); when T is already declared here, a fresh empty declaration that is not stored.
  template <class T, class... Args>
  std::shared_ptr<ManagerCreationInfo> Register(Args... args) {
    return Register<T, T>(std::move(args)...);
  }
  /// Declare TFrom, made with `args`, registered under TTo (typically an interface TFrom implements).
  template <class TFrom, class TTo, class... Args>
  std::shared_ptr<ManagerCreationInfo> Register(Args... args) {
    static_assert(std::is_convertible_v<TFrom*, TTo*>, "the service must be a TTo");
    if (IsDeclared(typeid(TTo))) return std::make_shared<ManagerCreationInfo>();
    auto info = std::make_shared<ManagerCreationInfo>(typeid(TFrom), typeid(TTo), [args...]() {
      return ManagerInstance::Make<TTo>(std::make_shared<TFrom>(args...));
    });
    _managerInfoTable.emplace_back(typeid(TTo), info);
    return info;
  }
  /// Declare T with an existing instance, registered under T at once. Nothing when T is already
  /// declared here.
  template <class T>
  void RegisterInstance(std::shared_ptr<T> instance) {
    if (IsDeclared(typeid(T))) return;
    auto info = std::make_shared<ManagerCreationInfo>(typeid(T), typeid(T), [instance]() {
      return ManagerInstance::Make<T>(instance);
    });
    _managerInfoTable.emplace_back(typeid(T), info);
    Manager::CreateIfMissing().AddInstance(typeid(T), info->Create());
  }

  /// The types this component declared, in declaration order.
  std::vector<std::type_index> DeclaredTypes() const;

 protected:
  /// Declares this component's services with Register and RegisterInstance.
  virtual void DeclareManagers() = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  bool IsDeclared(std::type_index type) const;
  /// Calls `call` on every registered instance of a declared type, in declaration order.
  template <class F>
  void Walk(F&& call);

  std::vector<std::pair<std::type_index, std::shared_ptr<ManagerCreationInfo>>> _managerInfoTable;
};

}  // namespace Zorvane
