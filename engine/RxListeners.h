#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::detail {

/// An ordered list of callbacks that may gain or lose members while it is being called: a callback
/// added during a call round is first called in the next round, a removed one is not called again,
/// even later in the same round. The owner keeps the list alive for the length of a round.
template <class Fn>
class Listeners {
 public:
  uint64_t Add(Fn fn) {
    entries_.push_back(std::make_shared<Entry>(nextId_++, std::move(fn)));
    ++active_;
    return entries_.back()->id;
  }

  void Remove(uint64_t id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->id != id) continue;
      if (!entries_[i]->active) return;
      entries_[i]->active = false;
      --active_;
      if (depth_ > 0) {
        dirty_ = true;  // a round is running: the callback may be the one being called
        return;
      }
      std::shared_ptr<Entry> dead = std::move(entries_[i]);  // destroyed once the list is settled
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }

  void Clear() {
    for (auto& e : entries_) e->active = false;
    active_ = 0;
    if (depth_ > 0) {
      dirty_ = true;
      return;
    }
    std::vector<std::shared_ptr<Entry>> dead = std::move(entries_);
    entries_.clear();
  }

  size_t size() const { return active_; }
  bool empty() const { return active_ == 0; }

  /// Calls visit(fn) for each member present when the round began and still present. When visit
  /// returns a bool, false ends the round early.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      std::shared_ptr<Entry> e = entries_[i];  // entries_ may grow (and move) during the call
      if (!e->active) continue;
      if constexpr (std::is_same_v<decltype(visit(e->fn)), bool>) {
        if (!visit(e->fn)) break;
      } else {
        visit(e->fn);
      }
    }
    Leave();
  }

  /// Calls visit(fn) for one member, with the same safety as a round.
  template <class Visit>
  void ForOne(uint64_t id, Visit&& visit) {
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->id != id) continue;
      std::shared_ptr<Entry> e = entries_[i];
      if (e->active) visit(e->fn);
      break;
    }
    Leave();
  }

 private:
  struct Entry {
    Entry(uint64_t i, Fn f) : id(i), fn(std::move(f)) {}
    uint64_t id;
    Fn fn;
    bool active = true;
  };

  void Leave() {
    if (--depth_ > 0 || !dirty_) return;
    dirty_ = false;
    std::vector<std::shared_ptr<Entry>> kept;
    kept.reserve(entries_.size());
    for (auto& e : entries_)
      if (e->active) kept.push_back(std::move(e));
    // Released callbacks are destroyed here, outside any call of theirs.
    std::vector<std::shared_ptr<Entry>> released = std::move(entries_);
    entries_ = std::move(kept);
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  size_t active_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine::detail
