#pragma once
#include <any>
#include <memory>
#include <type_traits>

#include "framework/core/IApplicationFocus.h"
#include "framework/core/IApplicationPause.h"
#include "framework/core/IApplicationQuit.h"
#include "framework/core/IDisposable.h"
#include "framework/core/IInitializable.h"
#include "framework/core/IPreInitializable.h"
#include "framework/core/ITick.h"

namespace Zorvane {

/// A service instance as the locator keeps it: the shared object under the type it is registered as,
/// and the lifecycle interfaces its concrete class implements (null where it does not).
struct ManagerInstance {
  std::any value;  ///< a std::shared_ptr<T> of the type it was made as; empty for no instance
  IPreInitializable* preInitializable = nullptr;
  IInitializable* initializable = nullptr;
  ITick* tick = nullptr;
  IApplicationFocus* applicationFocus = nullptr;
  IApplicationPause* applicationPause = nullptr;
  IApplicationQuit* applicationQuit = nullptr;
  IDisposable* disposable = nullptr;

  bool empty() const { return !value.has_value(); }

  /// Keeps `object` as a `TAs`; the lifecycle interfaces are found on its run-time class.
  template <class TAs, class TConcrete>
  static ManagerInstance Make(std::shared_ptr<TConcrete> object) {
    ManagerInstance made;
    if (!object) return made;
    TConcrete* raw = object.get();
    made.preInitializable = As<IPreInitializable>(raw);
    made.initializable = As<IInitializable>(raw);
    made.tick = As<ITick>(raw);
    made.applicationFocus = As<IApplicationFocus>(raw);
    made.applicationPause = As<IApplicationPause>(raw);
    made.applicationQuit = As<IApplicationQuit>(raw);
    made.disposable = As<IDisposable>(raw);
    made.value = std::shared_ptr<TAs>(std::move(object));
    return made;
  }

 private:
  template <class I, class C>
  static I* As(C* object) {
    if constexpr (std::is_base_of_v<I, C>) {
      return object;
    } else if constexpr (std::is_polymorphic_v<C>) {
      return dynamic_cast<I*>(object);
    } else {
      return nullptr;
    }
  }
};

}  // namespace Zorvane
