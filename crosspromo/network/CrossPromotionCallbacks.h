#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "crosspromo/network/AdErrorInfo.h"
#include "crosspromo/network/AdInfo.h"

namespace Zorvane::CrossPromotion::Core {

/// One multicast event of the cross-promotion SDK: handlers run in the order they were added. Each
/// handler is added under the key of the object it belongs to, and Remove(owner) takes that object's
/// handlers out again, so an object that removes before it adds is never held twice. A handler
/// removed while the event is raised is not called any more in that round; one added during a round
/// is first called in the next.
template <class... Args>
class CrossPromotionEvent {
 public:
  using Handler = std::function<void(Args...)>;

  constexpr CrossPromotionEvent() = default;
  CrossPromotionEvent(const CrossPromotionEvent&) = delete;
  CrossPromotionEvent& operator=(const CrossPromotionEvent&) = delete;

  /// Adds `handler` under `owner` (an empty handler is ignored).
  void Add(const void* owner, Handler handler) {
    if (!handler) return;
    entries_.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler), true}));
  }
  /// Removes every handler added under `owner`.
  void Remove(const void* owner) {
    std::erase_if(entries_, [owner](const std::shared_ptr<Entry>& e) {
      if (e->owner != owner) return false;
      e->active = false;
      return true;
    });
  }
  /// Calls every handler with `args`, in the order they were added. Nothing happens without one.
  void Raise(Args... args) {
    const std::vector<std::shared_ptr<Entry>> round = entries_;  // handlers may add or remove
    for (const std::shared_ptr<Entry>& e : round) {
      if (e->active) e->handler(args...);
    }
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

/// The cross-promotion SDK's static events, through which its results reach the app. Per placement
/// type: loaded (the ad and its creative are ready; also at once on a load of a type already loaded),
/// load failed, display closed (by Close or by the player) and fallback, which tells that a Show did
/// not put an ad on screen (the ratio roll failed, nothing was loaded, or the creative could not be
/// shown). A rewarded ad also tells when its display finished (it counts as watched). Handlers added
/// at any time receive the later events.
///
/// The events are initialised before any dynamic initialisation and so outlive every object that
/// subscribes to them, also at the end of the program. Main thread only.
class CrossPromotionCallbacks {
 public:
  CrossPromotionCallbacks() = delete;

  /// Each successful session reply, once the placement ratios are stored.
  static constinit inline CrossPromotionEvent<> OnInitializedEvent{};

  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnBannerLoadedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdErrorInfo&> OnBannerLoadFailedEvent{};
  static constinit inline CrossPromotionEvent<> OnBannerFallbackEvent{};

  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnInterstitialLoadedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdErrorInfo&> OnInterstitialLoadFailedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnInterstitialDisplayClosedEvent{};
  static constinit inline CrossPromotionEvent<> OnInterstitialFallbackEvent{};

  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnRewardLoadedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdErrorInfo&> OnRewardLoadFailedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnRewardDisplayFinishedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnRewardDisplayClosedEvent{};
  static constinit inline CrossPromotionEvent<> OnRewardFallbackEvent{};

  /// Tests only: drops every handler of every event.
  static void ClearForTests();
};

}  // namespace Zorvane::CrossPromotion::Core
