#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/RxChannels.h"
#include "engine/Subscription.h"

namespace engine {

/// Delivers messages by their exact type: Publish<T> reaches every Receive<T> of the same broker,
/// synchronously and in subscription order (not receivers of other types, base classes included).
/// Receivers may be added or removed while a message is delivered: one added then first gets the next
/// message, one removed is not called again. Default() is the process-wide broker; other instances
/// are private brokers, isolated from it and from each other. Main thread only.
class MessageBroker {
 public:
  MessageBroker();
  ~MessageBroker();
  MessageBroker(const MessageBroker&) = delete;
  MessageBroker& operator=(const MessageBroker&) = delete;

  /// The process-wide broker.
  static MessageBroker& Default();

  template <class T>
  void Publish(const T& message) {
    using M = std::decay_t<T>;
    channels_.ForEach<M>([&](std::function<void(const M&)>& fn) { fn(message); });
  }

  /// `fn` gets every message of type T published from now on, until the subscription ends.
  template <class T>
  [[nodiscard]] Subscription Receive(std::function<void(const T&)> fn) {
    return channels_.Add<std::decay_t<T>>(std::move(fn));
  }

  /// Receivers of type T now (for tests and diagnostics).
  template <class T>
  size_t receiverCount() const {
    return channels_.Count<std::decay_t<T>>();
  }

 private:
  detail::TypedChannels<void> channels_;
};

}  // namespace engine
