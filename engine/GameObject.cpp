/*
 * Switches an object on and off, attaches components, passes named messages to them and resolves
 * weak handles. The world does the bookkeeping: activity changes, component attachment and
 * destruction, and slot generations go through world_. Messages go to the components of one object
 * or, in a broadcast, down the active part of its subtree.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, uint32_t slot)
    : world_(&world), name_(std::move(name)), slot_(slot), transform_(*this) {}

GameObject::~GameObject() = default;

uint32_t GameObject::generation() const { return world_->GenerationOf(*this); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  world_->RefreshActivity(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The back pointer must be set before AttachComponent, since Component reaches its transform and
  // world through object_.
  ref.object_ = this;
  if (ref.drawsOnScreen()) ++renderers_;
  world_->TouchStructure();
  components_.push_back(std::move(c));
  world_->AttachComponent(*this, ref);
}

void GameObject::RemoveComponent(Component& c) { world_->DestroyComponent(c); }

bool GameObject::SendMessage(const std::string& name, const std::any& arg, SendMessageOptions opt) {
  bool received = false;
  if (activeInHierarchy_) {
    // Handlers may add components; walk by index over the components present now.
    size_t n = components_.size();
    // The second bound guards against the list shrinking while a handler runs.
    for (size_t i = 0; i < n && i < components_.size(); ++i)
      received |= components_[i]->ReceiveMessage(name, arg);
  }
  if (!received && opt == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + name + " has no receiver on '" + name_ + "'");
  return received;
}

bool GameObject::DeliverRecursive(const std::string& name, const std::any& arg) {
  if (!activeInHierarchy_) return false;
  // Asks for no receiver here, so that BroadcastMessage logs at most one error for the whole
  // subtree.
  bool received = SendMessage(name, arg, SendMessageOptions::DontRequireReceiver);
  for (Transform* c : transform_.children()) received |= c->gameObject().DeliverRecursive(name, arg);
  return received;
}

bool GameObject::BroadcastMessage(const std::string& name, const std::any& arg, SendMessageOptions opt) {
  bool received = DeliverRecursive(name, arg);
  if (!received && opt == SendMessageOptions::RequireReceiver)
    Log::Error("BroadcastMessage " + name + " has no receiver under '" + name_ + "'");
  return received;
}

ObjectRef::ObjectRef(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  world_ = obj->world_->id();
  index_ = obj->slot_;
  gen_ = obj->generation();
}

GameObject* ObjectRef::get() const {
  if (!world_) return nullptr;
  World* cur = World::Current();
  // A handle made in another world resolves to null, even if its slot and generation match here.
  if (!cur || cur->id() != world_) return nullptr;
  return cur->Resolve(index_, gen_);
}

}  // namespace engine
