#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/RxListeners.h"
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
    auto ch = Find<std::decay_t<T>>();
    if (!ch) return;  // held for the round: a receiver may destroy the broker
    ch->receivers.ForEach([&](std::function<void(const std::decay_t<T>&)>& fn) { fn(message); });
  }

  /// `fn` gets every message of type T published from now on, until the subscription ends.
  template <class T>
  [[nodiscard]] Subscription Receive(std::function<void(const T&)> fn) {
    using M = std::decay_t<T>;
    if (!fn) return {};
    auto ch = Find<M>();
    if (!ch) {
      ch = std::make_shared<Channel<M>>();
      channels_[typeid(M)] = ch;
    }
    const uint64_t id = ch->receivers.Add(std::move(fn));
    std::weak_ptr<Channel<M>> weak = ch;
    return Subscription([weak, id] {
      if (auto c = weak.lock()) c->receivers.Remove(id);
    });
  }

  /// Receivers of type T now (for tests and diagnostics).
  template <class T>
  size_t receiverCount() const {
    auto ch = Find<std::decay_t<T>>();
    return ch ? ch->receivers.size() : 0;
  }

 private:
  struct ChannelBase {
    virtual ~ChannelBase() = default;
  };
  template <class M>
  struct Channel final : ChannelBase {
    detail::Listeners<std::function<void(const M&)>> receivers;
  };
  template <class M>
  std::shared_ptr<Channel<M>> Find() const {
    auto it = channels_.find(typeid(M));
    return it == channels_.end() ? nullptr : std::static_pointer_cast<Channel<M>>(it->second);
  }

  std::unordered_map<std::type_index, std::shared_ptr<ChannelBase>> channels_;
};

}  // namespace engine
