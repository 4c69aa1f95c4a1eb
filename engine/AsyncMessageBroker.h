#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/RxChannels.h"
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
    channels_.ForEach<M>([&](std::function<rx::Completion(const M&)>& fn) { answers.push_back(fn(message)); });
    return rx::WhenAll(std::move(answers));
  }

  /// `fn` answers every message of type T published from now on, until the subscription ends.
  template <class T>
  [[nodiscard]] Subscription Subscribe(std::function<rx::Completion(const T&)> fn) {
    return channels_.Add<std::decay_t<T>>(std::move(fn));
  }

  template <class T>
  size_t receiverCount() const {
    return channels_.Count<std::decay_t<T>>();
  }

 private:
  detail::TypedChannels<rx::Completion> channels_;
};

}  // namespace engine
