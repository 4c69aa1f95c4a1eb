#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/IGameEventManager.h"

namespace Zorvane::GameEvent {

/// The plain event table: one entry per event type, holding its handlers in call order. Entries are
/// never removed, only emptied.
class GameEventManager : public IGameEventManager {
 public:
  /// The handlers of one event type, in the order they are called.
  struct EventInfo {
    std::vector<std::shared_ptr<const void>> Callback;
  };

  /// Number of handlers registered for T (0 when T has no entry).
  template <class T>
  std::size_t HandlerCount() const {
    auto it = _eventTable.find(typeid(T));
    return it == _eventTable.end() ? 0 : it->second.Callback.size();
  }

 protected:
  void RegisterHandler(std::type_index type, std::shared_ptr<const void> handler) override;
  void UnregisterHandler(std::type_index type, const void* handler) override;
  void FireEvent(std::type_index type, const void* event, Invoker invoke) override;

 private:
  std::unordered_map<std::type_index, EventInfo> _eventTable;
};

}  // namespace Zorvane::GameEvent
