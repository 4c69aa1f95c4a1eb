#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/RxStream.h"
#include "engine/Subject.h"

namespace engine {

template <class K, class V>
struct DictionaryAddEvent {
  K Key;
  V Value;
};
template <class K, class V>
struct DictionaryRemoveEvent {
  K Key;
  V Value;
};
template <class K, class V>
struct DictionaryReplaceEvent {
  K Key;
  V OldValue;
  V NewValue;
};

/// A dictionary that tells its subscribers of each change: ObserveAdd (a new key), ObserveRemove
/// (a key removed), ObserveReplace (a present key set again, also to an equal value), ObserveReset
/// (Clear) and ObserveCountChanged (the new count after an add, a remove, or a clear of a non-empty
/// dictionary). Events are sent synchronously after the change; handlers may change the dictionary.
/// `Map` is the storage: std::map (ordered by key, the default) or std::unordered_map (see
/// ObservableHashDictionary). Movable, not copyable.
template <class K, class V, class Map = std::map<K, V>>
class ObservableDictionary {
 public:
  using AddEvent = DictionaryAddEvent<K, V>;
  using RemoveEvent = DictionaryRemoveEvent<K, V>;
  using ReplaceEvent = DictionaryReplaceEvent<K, V>;
  using const_iterator = typename Map::const_iterator;

  ObservableDictionary() = default;
  ObservableDictionary(ObservableDictionary&&) noexcept = default;
  ObservableDictionary& operator=(ObservableDictionary&&) noexcept = default;
  ObservableDictionary(const ObservableDictionary&) = delete;
  ObservableDictionary& operator=(const ObservableDictionary&) = delete;

  /// Adds a new key; a key already present is an error (logged, nothing changes, false).
  bool Add(const K& key, V value) {
    auto [it, added] = map_.try_emplace(key, value);
    if (!added) {
      Log::Error("ObservableDictionary::Add: the key is already present");
      return false;
    }
    add_.OnNext(AddEvent{key, std::move(value)});
    countChanged_.OnNext(static_cast<int>(map_.size()));
    return true;
  }
  /// Sets a key: replaces a present one (ObserveReplace) or adds a new one (ObserveAdd).
  void Set(const K& key, V value) {
    auto it = map_.find(key);
    if (it == map_.end()) {
      Add(key, std::move(value));
      return;
    }
    V old = std::exchange(it->second, value);
    replace_.OnNext(ReplaceEvent{key, std::move(old), std::move(value)});
  }
  /// Removes a key; false when it was absent.
  bool Remove(const K& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return false;
    RemoveEvent e{it->first, std::move(it->second)};  // `key` may refer to the erased entry
    map_.erase(it);
    remove_.OnNext(e);
    countChanged_.OnNext(static_cast<int>(map_.size()));
    return true;
  }
  /// Removes every key: one ObserveReset, then ObserveCountChanged when there were keys.
  void Clear() {
    const size_t before = map_.size();
    map_.clear();
    reset_.OnNext(rx::Unit{});
    if (before > 0) countChanged_.OnNext(0);
  }

  /// Writing through `dict[key] = value` is Set; reading a missing key logs an error.
  class Slot {
   public:
    Slot& operator=(V value) {
      dict_.Set(key_, std::move(value));
      return *this;
    }
    operator const V&() const { return dict_.at(key_); }  // NOLINT: implicit read
   private:
    friend class ObservableDictionary;
    Slot(ObservableDictionary& d, K k) : dict_(d), key_(std::move(k)) {}
    ObservableDictionary& dict_;
    K key_;
  };
  Slot operator[](const K& key) { return Slot(*this, key); }

  /// The value of a present key; for a missing key an error is logged and a default value returned.
  const V& at(const K& key) const {
    auto it = map_.find(key);
    if (it != map_.end()) return it->second;
    Log::Error("ObservableDictionary: no such key");
    static const V missing{};
    return missing;
  }
  /// The value of a key, or nullptr when it is absent (valid until the next change).
  const V* Find(const K& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  bool ContainsKey(const K& key) const { return map_.find(key) != map_.end(); }
  size_t Count() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  const Map& items() const { return map_; }

  rx::Stream<AddEvent> ObserveAdd() const { return add_.AsStream(); }
  rx::Stream<RemoveEvent> ObserveRemove() const { return remove_.AsStream(); }
  rx::Stream<ReplaceEvent> ObserveReplace() const { return replace_.AsStream(); }
  rx::Stream<rx::Unit> ObserveReset() const { return reset_.AsStream(); }
  rx::Stream<int> ObserveCountChanged() const { return countChanged_.AsStream(); }

 private:
  Map map_;
  Subject<AddEvent> add_;
  Subject<RemoveEvent> remove_;
  Subject<ReplaceEvent> replace_;
  Subject<rx::Unit> reset_;
  Subject<int> countChanged_;
};

/// An observable dictionary over a hash map (no key order).
template <class K, class V>
using ObservableHashDictionary = ObservableDictionary<K, V, std::unordered_map<K, V>>;

}  // namespace engine
