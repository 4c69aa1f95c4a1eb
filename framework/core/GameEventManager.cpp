/*
 * Stores type-erased handlers per event type and calls them through the invoker supplied with each
 * fire, which restores the real types.
 */
#include "framework/core/GameEventManager.h"

#include <algorithm>

namespace Zorvane::GameEvent {

namespace {
void RemoveFrom(std::vector<std::shared_ptr<const void>>& list, const void* handler) {
  list.erase(std::remove_if(list.begin(), list.end(), [handler](const auto& h) { return h.get() == handler; }),
             list.end());
}
}  // namespace

void GameEventManager::RegisterHandler(std::type_index type, std::shared_ptr<const void> handler) {
  auto& list = _eventTable[type].Callback;
  // Removing first avoids a double entry: with A, B listed, registering A again gives B, A.
  RemoveFrom(list, handler.get());
  list.push_back(std::move(handler));
}

void GameEventManager::UnregisterHandler(std::type_index type, const void* handler) {
  RemoveFrom(_eventTable[type].Callback, handler);
}

void GameEventManager::FireEvent(std::type_index type, const void* event, Invoker invoke) {
  // Uses find, so firing an event nobody registered for adds no entry to the table.
  auto it = _eventTable.find(type);
  if (it == _eventTable.end() || it->second.Callback.empty()) return;
  // A copy: handlers that register or unregister during the fire change the list for the next fire.
  const auto handlers = it->second.Callback;
  // The copied shared pointers keep a handler alive even if it is unregistered during this loop.
  for (const auto& handler : handlers) invoke(handler.get(), event);
}

}  // namespace Zorvane::GameEvent
