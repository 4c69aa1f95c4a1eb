#include "engine/Subscription.h"

#include <unordered_map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {

/// Ends the subscriptions handed to components with AddTo. An object's destruction ends its
/// components' subscriptions at once (before their OnDestroy); a component removed on its own is
/// noticed at the next update, late update or end of frame, before its memory is released.
class SubscriptionOwners final : public System {
 public:
  static constexpr int kOrder = 350;

  void Add(Component& c, Subscription s) {
    owned_[&c.gameObject()].push_back(Entry{&c, c.serial(), std::move(s)});
    ++count_;
  }

  void OnObjectDestroyed(GameObject& obj) override {
    auto it = owned_.find(&obj);
    if (it == owned_.end()) return;
    std::vector<Entry> entries = std::move(it->second);
    owned_.erase(it);
    count_ -= entries.size();
    for (Entry& e : entries) e.sub.Dispose();  // may destroy further objects: the map is settled
  }
  void OnUpdate() override { Sweep(); }
  void OnLateUpdate() override { Sweep(); }
  void OnEndOfFrame() override { Sweep(); }

 private:
  struct Entry {
    const Component* component;  // compared, never followed
    uint64_t serial;
    Subscription sub;
  };

  // An entry's object is alive: its destruction removes its entries at once.
  static bool Alive(const GameObject& obj, const Entry& e) {
    for (const auto& c : obj.components())
      if (c.get() == e.component) return c->serial() == e.serial && !c->isDestroyed();
    return false;
  }

  void Sweep() {
    if (count_ == 0) return;
    std::vector<Subscription> ended;
    for (auto it = owned_.begin(); it != owned_.end();) {
      std::vector<Entry>& list = it->second;
      for (size_t i = 0; i < list.size();) {
        if (Alive(*it->first, list[i])) {
          ++i;
          continue;
        }
        ended.push_back(std::move(list[i].sub));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        --count_;
      }
      it = list.empty() ? owned_.erase(it) : std::next(it);
    }
    for (Subscription& s : ended) s.Dispose();
  }

  std::unordered_map<const GameObject*, std::vector<Entry>> owned_;
  size_t count_ = 0;
};

}  // namespace

void Subscription::AddTo(Component& owner) {
  if (IsDisposed()) return;
  GameObject& obj = owner.gameObject();
  if (owner.isDestroyed() || obj.isDestroyed()) {
    Dispose();
    return;
  }
  World& world = obj.world();
  auto* owners = world.GetSystem<SubscriptionOwners>();
  if (!owners) owners = &world.AddSystem<SubscriptionOwners>(SubscriptionOwners::kOrder);
  owners->Add(owner, std::move(*this));
}

}  // namespace engine
