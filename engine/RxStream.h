#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/RxScheduler.h"
#include "engine/Subscription.h"

// A small reactive-extensions subset. A Stream<T> is cold: each Subscribe runs its producer anew,
// which sends values (OnNext) and at most one end (OnError or OnCompleted) to that subscriber.
// Everything runs on the main thread; time-based streams are driven by the current world's
// rx::Scheduler (see RxScheduler.h), never by sleeping or threads.

namespace engine::rx {

/// The value of a stream that only tells that something happened.
struct Unit {
  bool operator==(const Unit&) const = default;
};

/// What a failing stream reports.
struct Error {
  std::string message;
  int code = 0;  ///< a source-defined code (an HTTP status, for example); 0 when none
};

/// The three callbacks of one subscriber; any may be empty. A subscriber without onError has its
/// errors logged.
template <class T>
struct Observer {
  std::function<void(const T&)> onNext = {};
  std::function<void(const Error&)> onError = {};
  std::function<void()> onCompleted = {};
};

template <class T> class Stream;

namespace detail {

// One subscriber's end of a subscription: enforces the stream grammar (nothing after an end or a
// dispose), ends the upstream on an end, and releases the callbacks once none of them is running.
template <class T>
class SinkState {
 public:
  explicit SinkState(Observer<T> o) : observer_(std::move(o)) {}

  void Next(const T& v) {
    if (stopped_ || !observer_.onNext) return;
    ++depth_;
    observer_.onNext(v);
    --depth_;
    Release();
  }
  void Fail(const Error& e) {
    if (stopped_) return;
    stopped_ = true;
    ++depth_;
    if (observer_.onError)
      observer_.onError(e);
    else
      Log::Error("Unhandled stream error: " + e.message);
    --depth_;
    Finish();
  }
  void Complete() {
    if (stopped_) return;
    stopped_ = true;
    ++depth_;
    if (observer_.onCompleted) observer_.onCompleted();
    --depth_;
    Finish();
  }
  void Dispose() {
    stopped_ = true;
    Finish();
  }
  bool stopped() const { return stopped_; }
  void SetUpstream(Subscription up) {
    if (stopped_)
      up.Dispose();
    else
      upstream_ = std::move(up);
  }

 private:
  void Finish() {
    finished_ = true;
    Subscription up = std::move(upstream_);
    up.Dispose();
    Release();
  }
  void Release() {
    if (!finished_ || depth_ > 0) return;
    Observer<T> dead = std::move(observer_);
    observer_ = {};
  }

  Observer<T> observer_;
  Subscription upstream_;
  int depth_ = 0;
  bool stopped_ = false;
  bool finished_ = false;
};

}  // namespace detail

/// Where a producer sends one subscriber's values. Cheap to copy and safe to keep in callbacks: once
/// the subscriber has ended or disposed, further calls are ignored.
template <class T>
class Sink {
 public:
  void OnNext(const T& v) const {
    auto s = state_;
    s->Next(v);
  }
  void OnError(const Error& e) const {
    auto s = state_;
    s->Fail(e);
  }
  void OnCompleted() const {
    auto s = state_;
    s->Complete();
  }
  /// The subscriber has ended or disposed: a long-running producer may stop.
  bool IsStopped() const { return state_->stopped(); }

 private:
  friend class Stream<T>;
  explicit Sink(std::shared_ptr<detail::SinkState<T>> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::SinkState<T>> state_;
};

/// A cold observable sequence of T. A default-constructed stream completes at once without values.
template <class T>
class Stream {
 public:
  using value_type = T;
  /// Runs for each subscriber: sends to the sink, returns what ends the work (may be empty).
  using Producer = std::function<Subscription(Sink<T>)>;

  Stream() = default;
  explicit Stream(Producer p) {
    if (p) producer_ = std::make_shared<const Producer>(std::move(p));
  }

  /// Starts the stream for one subscriber. The subscription ends when the handle is disposed or
  /// dropped; after the stream's end, disposing is harmless.
  [[nodiscard]] Subscription Subscribe(Observer<T> observer) const {
    auto st = std::make_shared<detail::SinkState<T>>(std::move(observer));
    if (!producer_) {
      st->Complete();
      return {};
    }
    std::shared_ptr<const Producer> producer = producer_;
    st->SetUpstream((*producer)(Sink<T>(st)));
    if (st->stopped()) return {};
    return Subscription([st] { st->Dispose(); });
  }
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext) const {
    return Subscribe(Observer<T>{std::move(onNext), {}, {}});
  }
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                                       std::function<void()> onCompleted = {}) const {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
  }

  /// Each value mapped through `f`.
  template <class F>
  auto Select(F f) const {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    Stream src = *this;
    return Stream<U>([src, f](Sink<U> down) {
      return src.Subscribe(Observer<T>{[down, f](const T& v) mutable { down.OnNext(f(v)); },
                                       [down](const Error& e) { down.OnError(e); }, [down] { down.OnCompleted(); }});
    });
  }

  /// The values for which `pred` is true.
  template <class P>
  Stream Where(P pred) const {
    Stream src = *this;
    return Stream([src, pred](Sink<T> down) {
      return src.Subscribe(Observer<T>{[down, pred](const T& v) mutable {
                                         if (pred(v)) down.OnNext(v);
                                       },
                                       [down](const Error& e) { down.OnError(e); }, [down] { down.OnCompleted(); }});
    });
  }

  /// The first `count` values, then the end (at once for a count of 0 or less).
  Stream Take(int64_t count) const {
    Stream src = *this;
    return Stream([src, count](Sink<T> down) -> Subscription {
      if (count <= 0) {
        down.OnCompleted();
        return {};
      }
      auto left = std::make_shared<int64_t>(count);
      return src.Subscribe(Observer<T>{[down, left](const T& v) {
                                         if (*left <= 0) return;
                                         --*left;
                                         down.OnNext(v);
                                         if (*left == 0) down.OnCompleted();
                                       },
                                       [down](const Error& e) { down.OnError(e); }, [down] { down.OnCompleted(); }});
    });
  }

  /// The first value, then the end; an error when the stream ends without a value.
  Stream First() const {
    Stream src = *this;
    return Stream([src](Sink<T> down) {
      return src.Subscribe(Observer<T>{[down](const T& v) {
                                         down.OnNext(v);
                                         down.OnCompleted();
                                       },
                                       [down](const Error& e) { down.OnError(e); },
                                       [down] { down.OnError(Error{"First: the stream ended without a value"}); }});
    });
  }

  /// On an error, subscribes to the stream again at once; `attempts` subscriptions in all (at least
  /// one), after which the last error goes on.
  Stream Retry(int attempts) const { return RetryWith(attempts, 0.0, false, {}, TimeBase::Scaled); }
  /// As Retry(attempts), waiting `delaySeconds` on the given clock before each new attempt. `onError`
  /// (may be empty) is called with every error, the last one included.
  Stream Retry(int attempts, double delaySeconds, std::function<void(const Error&)> onError = {},
               TimeBase base = TimeBase::Scaled) const {
    return RetryWith(attempts, delaySeconds, true, std::move(onError), base);
  }

  /// Each value, and the end, `seconds` later on the given clock; an error goes on at once and drops
  /// the values still waiting.
  Stream Delay(double seconds, TimeBase base = TimeBase::Scaled) const {
    Stream src = *this;
    return Stream([src, seconds, base](Sink<T> down) -> Subscription {
      struct State {
        std::map<uint64_t, Subscription> pending;
        uint64_t next = 0;
        bool ended = false;
      };
      auto st = std::make_shared<State>();
      std::weak_ptr<State> weak = st;
      auto later = [weak, down, seconds, base](std::function<void()> fn) {
        auto s = weak.lock();
        if (!s || s->ended) return;
        Scheduler* sched = Scheduler::Current();
        if (!sched) {
          down.OnError(Error{"Delay: no current world"});
          return;
        }
        const uint64_t id = s->next++;
        Subscription timer = sched->After(seconds, base, [weak, id, fn] {
          if (auto s2 = weak.lock()) s2->pending.erase(id);
          fn();
        });
        s->pending.emplace(id, std::move(timer));
      };
      Subscription up = src.Subscribe(Observer<T>{
          [later, down](const T& v) { later([down, v] { down.OnNext(v); }); },
          [weak, down](const Error& e) {
            if (auto s = weak.lock()) {
              std::map<uint64_t, Subscription> dropped = std::move(s->pending);
              s->pending.clear();
            }
            down.OnError(e);
          },
          [later, down] { later([down] { down.OnCompleted(); }); }});
      return Subscription([st, up = std::move(up)]() mutable {
        st->ended = true;
        up.Dispose();
        std::map<uint64_t, Subscription> dropped = std::move(st->pending);
        st->pending.clear();
      });
    });
  }

 private:
  struct RetryState {
    Stream src;
    Sink<T> down;
    int attempts;
    double delay;
    bool delayed;
    std::function<void(const Error&)> onError;
    TimeBase base;
    int failures = 0;
    uint64_t generation = 0;
    Subscription current = {};  // the running attempt, or the wait before the next one
    bool ended = false;
  };

  static void RetryAttempt(const std::shared_ptr<RetryState>& st) {
    const uint64_t gen = ++st->generation;
    std::weak_ptr<RetryState> weak = st;
    Subscription sub = st->src.Subscribe(Observer<T>{
        [weak](const T& v) {
          if (auto s = weak.lock()) s->down.OnNext(v);
        },
        [weak](const Error& e) {
          auto s = weak.lock();
          if (!s || s->ended) return;
          if (s->onError) s->onError(e);
          if (++s->failures >= s->attempts) {
            s->ended = true;
            s->down.OnError(e);
            return;
          }
          if (!s->delayed) {
            RetryAttempt(s);
            return;
          }
          Scheduler* sched = Scheduler::Current();
          if (!sched) {
            s->ended = true;
            s->down.OnError(Error{"Retry: no current world"});
            return;
          }
          ++s->generation;  // the failed attempt's handle must not replace the wait below
          s->current = sched->After(s->delay, s->base, [weak] {
            auto s2 = weak.lock();
            if (s2 && !s2->ended) RetryAttempt(s2);
          });
        },
        [weak] {
          if (auto s = weak.lock()) s->down.OnCompleted();
        }});
    // A nested attempt (the stream failed while subscribing) has already stored its own handle.
    if (st->generation == gen) st->current = std::move(sub);
  }

  Stream RetryWith(int attempts, double delay, bool delayed, std::function<void(const Error&)> onError,
                   TimeBase base) const {
    Stream src = *this;
    return Stream([src, attempts, delay, delayed, onError, base](Sink<T> down) {
      auto st = std::make_shared<RetryState>(
          RetryState{src, down, attempts < 1 ? 1 : attempts, delay, delayed, onError, base});
      RetryAttempt(st);
      return Subscription([st] {
        st->ended = true;
        st->current.Dispose();
      });
    });
  }

  std::shared_ptr<const Producer> producer_;
};

/// The values "completion" streams carry: one Unit, then the end.
using Completion = Stream<Unit>;

/// A stream made by a producer (see Stream::Producer). A producer returning nothing is accepted too.
template <class T, class F>
Stream<T> Create(F producer) {
  if constexpr (std::is_convertible_v<std::invoke_result_t<F&, Sink<T>>, Subscription>) {
    return Stream<T>(typename Stream<T>::Producer(std::move(producer)));
  } else {
    return Stream<T>([producer](Sink<T> sink) mutable -> Subscription {
      producer(sink);
      return {};
    });
  }
}

/// A one-value stream over a callback-style operation (an HTTP request, for example). For each
/// subscriber, `start(onResult, onFailure)` is called; onResult(v) sends v and the end, onFailure(e)
/// the error. Calls after the subscriber has gone are ignored. `start` may return a Subscription that
/// cancels the operation.
template <class T, class F>
Stream<T> FromCallback(F start) {
  return Stream<T>([start](Sink<T> sink) mutable -> Subscription {
    std::function<void(const T&)> onResult = [sink](const T& v) {
      sink.OnNext(v);
      sink.OnCompleted();
    };
    std::function<void(const Error&)> onFailure = [sink](const Error& e) { sink.OnError(e); };
    if constexpr (std::is_convertible_v<std::invoke_result_t<F&, std::function<void(const T&)>,
                                                             std::function<void(const Error&)>>,
                                        Subscription>) {
      return start(std::move(onResult), std::move(onFailure));
    } else {
      start(std::move(onResult), std::move(onFailure));
      return {};
    }
  });
}

/// One value, then the end.
template <class T>
Stream<std::decay_t<T>> Return(T value) {
  using V = std::decay_t<T>;
  return Stream<V>([value](Sink<V> sink) -> Subscription {
    sink.OnNext(value);
    sink.OnCompleted();
    return {};
  });
}

/// The end at once, without values.
template <class T>
Stream<T> Empty() {
  return Stream<T>();
}

/// The error at once.
template <class T>
Stream<T> Throw(Error e) {
  return Stream<T>([e](Sink<T> sink) -> Subscription {
    sink.OnError(e);
    return {};
  });
}

/// One Unit and the end once every stream has ended (at once for none); the first error goes on and
/// ends the others.
template <class T>
Completion WhenAll(std::vector<Stream<T>> streams) {
  return Completion([streams](Sink<Unit> down) -> Subscription {
    if (streams.empty()) {
      down.OnNext(Unit{});
      down.OnCompleted();
      return {};
    }
    struct State {
      size_t left = 0;
      std::vector<Subscription> subs;
    };
    auto st = std::make_shared<State>();
    st->left = streams.size();
    std::weak_ptr<State> weak = st;
    for (const Stream<T>& s : streams) {
      Subscription sub = s.Subscribe(Observer<T>{{}, [down](const Error& e) { down.OnError(e); },
                                                 [down, weak] {
                                                   auto p = weak.lock();
                                                   if (!p || --p->left > 0) return;
                                                   down.OnNext(Unit{});
                                                   down.OnCompleted();
                                                 }});
      st->subs.push_back(std::move(sub));
      if (down.IsStopped()) break;
    }
    return Subscription([st] {
      std::vector<Subscription> subs = std::move(st->subs);
      st->subs.clear();
    });
  });
}

/// One Unit `seconds` from the subscription on the given clock, then the end.
inline Completion Timer(double seconds, TimeBase base = TimeBase::Scaled) {
  return Completion([seconds, base](Sink<Unit> down) -> Subscription {
    Scheduler* sched = Scheduler::Current();
    if (!sched) {
      down.OnError(Error{"Timer: no current world"});
      return {};
    }
    return sched->After(seconds, base, [down] {
      down.OnNext(Unit{});
      down.OnCompleted();
    });
  });
}

/// 0, 1, 2, ... every `period` seconds from the subscription on the given clock; never ends.
inline Stream<int64_t> Interval(double period, TimeBase base = TimeBase::Scaled) {
  return Stream<int64_t>([period, base](Sink<int64_t> down) -> Subscription {
    Scheduler* sched = Scheduler::Current();
    if (!sched) {
      down.OnError(Error{"Interval: no current world"});
      return {};
    }
    return sched->Every(period, base, [down, n = int64_t{0}]() mutable { down.OnNext(n++); });
  });
}

/// One Unit `frames` frames after the subscription (see Scheduler), then the end.
inline Completion TimerFrame(int64_t frames) {
  return Completion([frames](Sink<Unit> down) -> Subscription {
    Scheduler* sched = Scheduler::Current();
    if (!sched) {
      down.OnError(Error{"TimerFrame: no current world"});
      return {};
    }
    return sched->AfterFrames(frames, [down] {
      down.OnNext(Unit{});
      down.OnCompleted();
    });
  });
}

/// One Unit in the next frame, then the end.
inline Completion NextFrame() { return TimerFrame(1); }

}  // namespace engine::rx
