#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/RxListeners.h"
#include "engine/RxStream.h"
#include "engine/Subscription.h"

namespace engine {

/// A hot source that its owner drives: OnNext sends a value to every current subscriber, OnError or
/// OnCompleted ends it for all (later calls are ignored; a subscriber arriving after the end gets the
/// end at once). Subscribers may come and go while it sends. Movable, not copyable; AsStream gives a
/// stream over it that stays valid when the subject is moved or gone (a gone subject sends nothing).
template <class T>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) {}
  Subject(Subject&& o) noexcept : state_(std::exchange(o.state_, std::make_shared<State>())) {}
  Subject& operator=(Subject&& o) noexcept {
    if (this != &o) state_ = std::exchange(o.state_, std::make_shared<State>());
    return *this;
  }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& v) {
    std::shared_ptr<State> st = state_;  // a subscriber may destroy the subject
    if (st->ended) return;
    st->sinks.ForEach([&](rx::Sink<T>& s) { s.OnNext(v); });
  }
  void OnError(const rx::Error& e) {
    std::shared_ptr<State> st = state_;
    if (st->ended) return;
    st->ended = true;
    st->error = e;
    st->sinks.ForEach([&](rx::Sink<T>& s) { s.OnError(e); });
    st->sinks.Clear();
  }
  void OnCompleted() {
    std::shared_ptr<State> st = state_;
    if (st->ended) return;
    st->ended = true;
    st->sinks.ForEach([](rx::Sink<T>& s) { s.OnCompleted(); });
    st->sinks.Clear();
  }

  [[nodiscard]] Subscription Subscribe(rx::Observer<T> observer) const { return AsStream().Subscribe(std::move(observer)); }
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext) const {
    return AsStream().Subscribe(std::move(onNext));
  }
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void(const rx::Error&)> onError,
                                       std::function<void()> onCompleted = {}) const {
    return AsStream().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
  }

  /// A stream of the values sent after each subscription.
  rx::Stream<T> AsStream() const {
    std::weak_ptr<State> weak = state_;
    return rx::Stream<T>([weak](rx::Sink<T> sink) -> Subscription {
      auto st = weak.lock();
      if (!st) return {};
      if (st->ended) {
        if (st->error)
          sink.OnError(*st->error);
        else
          sink.OnCompleted();
        return {};
      }
      const uint64_t id = st->sinks.Add(sink);
      return Subscription([weak, id] {
        if (auto s = weak.lock()) s->sinks.Remove(id);
      });
    });
  }

  bool HasObservers() const { return !state_->sinks.empty(); }
  bool IsEnded() const { return state_->ended; }

 private:
  struct State {
    detail::Listeners<rx::Sink<T>> sinks;
    bool ended = false;
    std::optional<rx::Error> error;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
