#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

/// One global event of an outside SDK: handlers run in the order they were added. Each handler is added
/// under the key of the object it belongs to, and Remove(owner) takes that object's handlers out again,
/// so an object that removes before it adds is never held twice. A handler removed while the event is
/// raised is not called any more in that round; one added during a round is first called in the next.
/// Constant-initialised, so an event that is a static member exists before any other static and is
/// still there when the objects that leave it go at exit.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  constexpr SdkEvent() = default;
  SdkEvent(const SdkEvent&) = delete;
  SdkEvent& operator=(const SdkEvent&) = delete;

  /// Adds `handler` under `owner` (an empty handler is ignored).
  void Add(const void* owner, Handler handler) {
    if (handler) entries_.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler), true}));
  }
  /// Removes every handler added under `owner`.
  void Remove(const void* owner) {
    std::erase_if(entries_, [owner](const std::shared_ptr<Entry>& e) {
      if (e->owner != owner) return false;
      e->active = false;
      return true;
    });
  }
  /// Calls every handler with `args`.
  void Raise(Args... args) {
    const std::vector<std::shared_ptr<Entry>> round = entries_;
    for (const std::shared_ptr<Entry>& e : round)
      if (e->active) e->handler(args...);
  }
  /// The number of handlers held.
  std::size_t Count() const { return entries_.size(); }
  /// The number of handlers held under `owner`.
  std::size_t Count(const void* owner) const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->owner == owner ? 1 : 0;
    return n;
  }
  /// Drops every handler.
  void Clear() {
    for (auto& e : entries_) e->active = false;
    entries_.clear();
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
    bool active;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
