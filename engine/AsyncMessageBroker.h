#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/RxListeners.h"
#include "engine/RxStream.h"
#include "engine/Subscription.h"

namespace engine {

/// A message broker whose receivers answer with a completion (an rx::Completion, a stream that ends
/// when the receiver is done; rx::Timer(0.5) answers "done in half a second"). PublishAsync<T> calls
/// every receiver of exactly T at once, in subscription order, and returns a completion that sends
/// one Unit and ends once every receiver's completion has ended (at once when there is no receiver);
/// a receiver's error goes on as the error of the whole. The receivers' completions run when the
/// returned completion is subscribed, so subscribe to it (and keep the subscription) to wait.
/// Default() is the process-wide broker; other instances are private. Main thread only.
class AsyncMessageBroker {
 public:
  AsyncMessageBroker();
  ~AsyncMessageBroker();
  AsyncMessageBroker(const AsyncMessageBroker&) = delete;
  AsyncMessageBroker& operator=(const AsyncMessageBroker&) = delete;

  /// The process-wide asynchronous broker.
  static AsyncMessageBroker& Default();

  template <class T>
  rx::Completion PublishAsync(const T& message) {
    using M = std::decay_t<T>;
    std::vector<rx::Completion> answers;
    if (auto ch = Find<M>())  // held for the round: a receiver may destroy the broker
      ch->receivers.ForEach([&](std::function<rx::Completion(const M&)>& fn) { answers.push_back(fn(message)); });
    return rx::WhenAll(std::move(answers));
  }

  /// `fn` answers every message of type T published from now on, until the subscription ends.
  template <class T>
  [[nodiscard]] Subscription Subscribe(std::function<rx::Completion(const T&)> fn) {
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
    detail::Listeners<std::function<rx::Completion(const M&)>> receivers;
  };
  template <class M>
  std::shared_ptr<Channel<M>> Find() const {
    auto it = channels_.find(typeid(M));
    return it == channels_.end() ? nullptr : std::static_pointer_cast<Channel<M>>(it->second);
  }

  std::unordered_map<std::type_index, std::shared_ptr<ChannelBase>> channels_;
};

}  // namespace engine
