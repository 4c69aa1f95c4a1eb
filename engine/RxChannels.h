#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/RxListeners.h"
#include "engine/Subscription.h"

namespace engine::detail {

/// Receivers kept by exact message type, each type's receivers in subscription order; a receiver of M
/// is a std::function<R(const M&)>. The brokers deliver through it. Main thread only.
template <class R>
class TypedChannels {
 public:
  template <class M>
  using Handler = std::function<R(const M&)>;

  /// Adds `fn` for messages of type M until the subscription ends; nothing for an empty function.
  template <class M>
  [[nodiscard]] Subscription Add(Handler<M> fn) {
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

  /// Calls `visit(handler)` for every receiver of M. The channel is held for the round, so a receiver
  /// may end subscriptions, add receivers or destroy the owner of these channels meanwhile.
  template <class M, class Visit>
  void ForEach(Visit&& visit) const {
    if (auto ch = Find<M>()) ch->receivers.ForEach([&](Handler<M>& fn) { visit(fn); });
  }

  template <class M>
  size_t Count() const {
    auto ch = Find<M>();
    return ch ? ch->receivers.size() : 0;
  }

 private:
  struct ChannelBase {
    virtual ~ChannelBase() = default;
  };
  template <class M>
  struct Channel final : ChannelBase {
    Listeners<Handler<M>> receivers;
  };
  template <class M>
  std::shared_ptr<Channel<M>> Find() const {
    auto it = channels_.find(typeid(M));
    return it == channels_.end() ? nullptr : std::static_pointer_cast<Channel<M>>(it->second);
  }

  std::unordered_map<std::type_index, std::shared_ptr<ChannelBase>> channels_;
};

}  // namespace engine::detail
