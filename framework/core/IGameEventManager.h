#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Zorvane::GameEvent {

/// A handler of events of type T. Handlers are told apart by identity (the shared object), so the same
/// handler can be registered and unregistered again; make them with MakeHandler.
template <class T>
using EventHandler = std::shared_ptr<const std::function<void(const T&)>>;

/// Wraps a callable as an event handler of T.
template <class T, class F>
EventHandler<T> MakeHandler(F&& fn) {
  return std::make_shared<const std::function<void(const T&)>>(std::forward<F>(fn));
}

/// A table of typed events: handlers register for an event type and are called when an event of that
/// type is fired. The type is the one the caller names, not the run-time type of the event object.
class IGameEventManager {
 public:
  virtual ~IGameEventManager() = default;

  /// Adds `handler` for events of T, at the end of the list; one already registered is moved to the
  /// end, so it is called once per event. A null or empty handler is ignored.
  template <class T>
  void RegisterEvent(const EventHandler<T>& handler) {
    if (handler && *handler) RegisterHandler(typeid(T), handler);
  }
  /// Removes `handler` from the handlers of T. A null handler is ignored.
  template <class T>
  void UnregisterEvent(const EventHandler<T>& handler) {
    if (handler) UnregisterHandler(typeid(T), handler.get());
  }
  /// Calls the handlers of T in list order with `event`; nothing when T has none. Handlers registered
  /// or unregistered meanwhile count from the next fire on.
  template <class T>
  void Fire(const T& event) {
    FireEvent(typeid(T), &event, &Invoke<T>);
  }

 protected:
  /// Calls a stored handler (a std::function<void(const T&)>) with an event of its type.
  using Invoker = void (*)(const void* handler, const void* event);

  virtual void RegisterHandler(std::type_index type, std::shared_ptr<const void> handler) = 0;
  virtual void UnregisterHandler(std::type_index type, const void* handler) = 0;
  virtual void FireEvent(std::type_index type, const void* event, Invoker invoke) = 0;

 private:
  template <class T>
  static void Invoke(const void* handler, const void* event) {
    (*static_cast<const std::function<void(const T&)>*>(handler))(*static_cast<const T*>(event));
  }
};

}  // namespace Zorvane::GameEvent
