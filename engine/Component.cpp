/*
 * Handles a component's enabled flag and its named messages, leaving the hook calls to the world.
 * Handlers live in messages_, one per name, so registering a name again replaces the earlier
 * handler, in either form.
 */
#include "engine/Component.h"

#include <atomic>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextSerial{1};
}

Component::Component() : serial_(gNextSerial++) {}
Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
  // object_ is null until GameObject::Attach sets it, for example while the constructor runs.
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  // Called even when the object is inactive, where the flag changes but no activation call
  // follows.
  if (object_) object_->world().TouchStructure();
  if (!object_ || !object_->activeInHierarchy()) return;
  if (on)
    object_->world().ActivateComponent(*this);
  else
    object_->world().DeactivateComponent(*this);
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
  messages_[std::move(name)] = [h = std::move(handler)](const std::any&) { h(); };
}
void Component::OnMessage(std::string name, std::function<void(const std::any&)> handler) {
  messages_[std::move(name)] = std::move(handler);
}

bool Component::ReceiveMessage(const std::string& name, const std::any& arg) {
  if (destroyed_) return false;
  auto it = messages_.find(name);
  if (it == messages_.end()) return false;
  auto handler = it->second;  // the handler may re-register itself
  handler(arg);
  return true;
}

}  // namespace engine
