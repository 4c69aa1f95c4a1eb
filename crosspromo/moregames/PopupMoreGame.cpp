/*
 * Opening and closing each publish a message and wait for its receivers to complete: the first
 * completion sets shown_, the second deactivates the popup. Without a "Content" child nothing is
 * published, so shown_ stays false.
 */
#include "crosspromo/moregames/PopupMoreGame.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace TP::MoreGame::UIScript {

engine::AsyncMessageBroker& PopupMoreGame::AsyncMessageBroker() {
  static engine::AsyncMessageBroker broker;
  return broker;
}

engine::Transform* PopupMoreGame::Content() const {
  for (engine::Transform* child : transform().children())
    if (child->gameObject().name() == "Content") return child;
  return nullptr;
}

void PopupMoreGame::OnEnable() {
  // Cleared before publishing, because the completion callback sets it and a later reset could
  // overwrite that.
  shown_ = false;
  // Drawn above its siblings.
  transform().SetAsLastSibling();
  engine::Transform* content = Content();
  if (!content) return;
  showing_ = AsyncMessageBroker().PublishAsync(MsgOnShow{&transform(), content}).Subscribe(
      [](const engine::rx::Unit&) {}, {}, [this] { shown_ = true; });
}

void PopupMoreGame::OnDisable() {
  // Only the opening's handle is replaced; the callback held by hiding_ can itself lead here
  // through SetActive.
  showing_ = {};
  shown_ = false;
}

void PopupMoreGame::Close() {
  engine::Transform* content = Content();
  if (!content) {
    gameObject().SetActive(false);
    return;
  }
  hiding_ = AsyncMessageBroker().PublishAsync(MsgOnHide{&transform(), content}).Subscribe(
      [](const engine::rx::Unit&) {}, {}, [this] { gameObject().SetActive(false); });
}

}  // namespace TP::MoreGame::UIScript
