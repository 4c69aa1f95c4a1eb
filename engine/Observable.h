#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/RxListeners.h"
#include "engine/RxStream.h"
#include "engine/Subscription.h"

namespace engine {

template <class T> class ReadOnlyObservable;

namespace detail {

template <class T>
struct ObservableState {
  explicit ObservableState(T v) : value(std::move(v)) {}

  T value;
  Listeners<std::function<void(const T&)>> listeners;
  uint64_t generation = 0;
  Subscription feed;  // what drives a derived or stream-fed value

  // The caller keeps the state alive for the call.
  void Set(T v, bool force) {
    if constexpr (std::equality_comparable<T>) {
      if (!force && value == v) return;
    }
    value = std::move(v);
    Notify();
  }
  void Notify() {
    const uint64_t gen = ++generation;
    const T snapshot = value;  // what this round tells, whatever the subscribers write meanwhile
    // A subscriber that writes a new value starts a newer round that reaches everyone; this older
    // round then stops, so nobody is told the older value after the newer one.
    listeners.ForEach([&](std::function<void(const T&)>& fn) {
      fn(snapshot);
      return generation == gen;
    });
  }
};

template <class T>
Subscription SubscribeState(std::shared_ptr<ObservableState<T>> st, std::function<void(const T&)> fn) {
  if (!fn) return {};
  const uint64_t id = st->listeners.Add(std::move(fn));
  const T current = st->value;
  st->listeners.ForOne(id, [&](std::function<void(const T&)>& f) { f(current); });
  std::weak_ptr<ObservableState<T>> weak = st;
  return Subscription([weak, id] {
    if (auto s = weak.lock()) s->listeners.Remove(id);
  });
}

template <class T>
rx::Stream<T> StateStream(std::shared_ptr<ObservableState<T>> st) {
  return rx::Stream<T>([st](rx::Sink<T> sink) { return SubscribeState<T>(st, [sink](const T& v) { sink.OnNext(v); }); });
}

}  // namespace detail

/// A value that tells its subscribers when it changes (a reactive property). A new subscriber is
/// given the current value at once, then every change; setting the value it already holds (by ==)
/// tells nobody, SetValueAndForceNotify always tells. Subscribers are called synchronously, inside
/// the write, in subscription order; they may subscribe, dispose or write the value meanwhile (a
/// nested write is told to everyone at once, and the older value is not told after it).
/// Movable (subscribers stay with the moved-to value), not copyable.
template <class T>
class Observable {
 public:
  Observable(T initial = T{}) : state_(std::make_shared<State>(std::move(initial))) {}  // NOLINT: implicit
  Observable(Observable&& o) noexcept : state_(std::exchange(o.state_, Fresh())) {}
  Observable& operator=(Observable&& o) noexcept {
    if (this != &o) state_ = std::exchange(o.state_, Fresh());
    return *this;
  }
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& Value() const { return state_->value; }
  void SetValue(T v) {
    std::shared_ptr<State> st = state_;  // a subscriber may destroy this observable
    st->Set(std::move(v), false);
  }
  Observable& operator=(T v) {
    SetValue(std::move(v));
    return *this;
  }
  /// Sets the value and tells every subscriber, also when it is unchanged.
  void SetValueAndForceNotify(T v) {
    std::shared_ptr<State> st = state_;
    st->Set(std::move(v), true);
  }

  /// `fn` gets the current value now, then each change, until the subscription ends.
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> fn) const {
    return detail::SubscribeState<T>(state_, std::move(fn));
  }
  /// A stream of the current value, then each change; it never ends.
  rx::Stream<T> AsStream() const { return detail::StateStream<T>(state_); }
  ReadOnlyObservable<T> AsReadOnly() const;
  /// A read-only value that follows this one through `f` (see ReadOnlyObservable::Select).
  template <class F> auto Select(F f) const;

  size_t subscriberCount() const { return state_->listeners.size(); }

 private:
  friend class ReadOnlyObservable<T>;
  using State = detail::ObservableState<T>;
  static std::shared_ptr<State> Fresh() {
    if constexpr (std::is_default_constructible_v<T>)
      return std::make_shared<State>(T{});
    else
      return nullptr;
  }
  std::shared_ptr<State> state_;
};

/// A read-only view of an observable value: reads and subscribes only. Copies share the value. A view
/// of an Observable keeps seeing it (and keeps its last value readable after the Observable is gone);
/// a derived view (Select, ToReadOnlyObservable) follows its source for as long as the view exists.
template <class T>
class ReadOnlyObservable {
 public:
  /// A value that never changes.
  ReadOnlyObservable(T value = T{}) : state_(std::make_shared<State>(std::move(value))) {}  // NOLINT: implicit
  ReadOnlyObservable(const Observable<T>& source) : state_(source.state_) {}                // NOLINT: implicit
  /// Internal: a view of a value's shared state.
  explicit ReadOnlyObservable(std::shared_ptr<detail::ObservableState<T>> s) : state_(std::move(s)) {}

  const T& Value() const { return state_->value; }
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> fn) const {
    return detail::SubscribeState<T>(state_, std::move(fn));
  }
  rx::Stream<T> AsStream() const { return detail::StateStream<T>(state_); }

  /// A read-only value that holds f(source value) and follows the source's changes; like any
  /// observable value it tells its subscribers only when the mapped value changes. (The negation of a
  /// flag: `flag.Select([](bool b) { return !b; })`.)
  template <class F>
  auto Select(F f) const {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    auto derived = std::make_shared<detail::ObservableState<U>>(f(state_->value));
    std::weak_ptr<detail::ObservableState<U>> weak = derived;
    derived->feed = detail::SubscribeState<T>(state_, [weak, f](const T& v) mutable {
      if (auto d = weak.lock()) d->Set(f(v), false);
    });
    return ReadOnlyObservable<U>(std::move(derived));
  }

  size_t subscriberCount() const { return state_->listeners.size(); }

 private:
  using State = detail::ObservableState<T>;
  std::shared_ptr<State> state_;
};

template <class T>
ReadOnlyObservable<T> Observable<T>::AsReadOnly() const {
  return ReadOnlyObservable<T>(*this);
}

template <class T>
template <class F>
auto Observable<T>::Select(F f) const {
  return AsReadOnly().Select(std::move(f));
}

/// A read-only value that starts as `initial` and then holds each value of `stream`; the stream is
/// subscribed at once and for as long as the value (or a copy of it) exists. An error or the end
/// leaves the last value in place.
template <class T>
ReadOnlyObservable<T> ToReadOnlyObservable(const rx::Stream<T>& stream, T initial = T{}) {
  auto st = std::make_shared<detail::ObservableState<T>>(std::move(initial));
  std::weak_ptr<detail::ObservableState<T>> weak = st;
  st->feed = stream.Subscribe(rx::Observer<T>{[weak](const T& v) {
                                                if (auto s = weak.lock()) s->Set(v, false);
                                              },
                                              [](const rx::Error&) {}, {}});
  return ReadOnlyObservable<T>(std::move(st));
}

}  // namespace engine
