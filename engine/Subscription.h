#pragma once
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class CompositeSubscription;

/// The handle of one subscription (to an observable value, a message type, a stream, a timer...).
/// Move-only; Dispose() ends the subscription, and so does the destructor: keep the handle as long as
/// the subscription should live, or hand it to a component with AddTo. Disposing twice is harmless.
class Subscription {
 public:
  Subscription() = default;
  /// A subscription that runs `dispose` once when it ends. The callable may be move-only.
  template <class F>
    requires std::invocable<F&> && (!std::same_as<std::decay_t<F>, Subscription>)
  explicit Subscription(F&& dispose) {
    if constexpr (std::is_pointer_v<std::decay_t<F>> || IsFunction<std::decay_t<F>>::value) {
      if (!dispose) return;  // an empty std::function or a null pointer
    }
    action_ = std::make_unique<Action<std::decay_t<F>>>(std::forward<F>(dispose));
  }
  Subscription(Subscription&& other) noexcept : action_(std::move(other.action_)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      action_ = std::move(other.action_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  /// Ends the subscription now (its callback is not called again).
  void Dispose() {
    std::unique_ptr<ActionBase> a = std::move(action_);
    if (a) a->Run();
  }
  /// True once the handle holds nothing (disposed, moved from or empty).
  bool IsDisposed() const { return !action_; }

  /// Hands the subscription to `owner`: it ends when that component is destroyed (removed, or with
  /// its object). Use from Awake/Start or later (the component must be attached to an object); on a
  /// component that is already destroyed the subscription ends at once. The handle is left empty.
  void AddTo(Component& owner);
  /// Hands the subscription to a composite, which ends it with its others.
  void AddTo(CompositeSubscription& owner);

 private:
  template <class G> struct IsFunction : std::false_type {};
  template <class R, class... A> struct IsFunction<std::function<R(A...)>> : std::true_type {};
  struct ActionBase {
    virtual ~ActionBase() = default;
    virtual void Run() = 0;
  };
  template <class F>
  struct Action final : ActionBase {
    template <class G> explicit Action(G&& g) : f(std::forward<G>(g)) {}
    void Run() override { f(); }
    F f;
  };
  std::unique_ptr<ActionBase> action_;
};

/// Holds many subscriptions and ends them together (when cleared, disposed or destroyed).
class CompositeSubscription {
 public:
  CompositeSubscription() = default;
  CompositeSubscription(CompositeSubscription&&) noexcept = default;
  CompositeSubscription& operator=(CompositeSubscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      items_ = std::move(other.items_);
      disposed_ = other.disposed_;
    }
    return *this;
  }
  CompositeSubscription(const CompositeSubscription&) = delete;
  CompositeSubscription& operator=(const CompositeSubscription&) = delete;
  ~CompositeSubscription() { Dispose(); }

  /// Keeps `s`; once the composite is disposed, an added subscription ends at once.
  void Add(Subscription s) {
    if (disposed_) {
      s.Dispose();
      return;
    }
    if (!s.IsDisposed()) items_.push_back(std::move(s));
  }
  /// Ends every held subscription; the composite stays usable.
  void Clear() {
    std::vector<Subscription> items = std::move(items_);
    items_.clear();
    for (Subscription& s : items) s.Dispose();
  }
  /// Ends every held subscription and every one added later.
  void Dispose() {
    disposed_ = true;
    Clear();
  }
  bool IsDisposed() const { return disposed_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
  bool disposed_ = false;
};

inline void Subscription::AddTo(CompositeSubscription& owner) { owner.Add(std::move(*this)); }

}  // namespace engine
