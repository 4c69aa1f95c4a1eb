/*
 * Ties one handler to an object's control and remembers the control and handler id, so that
 * exactly this handler can be removed later.
 */
#include "shell/popups/UIClick.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"

void UIClick::Bind(engine::GameObject& object, std::function<void()> onClick) {
  // Rebinding drops the earlier handler first; otherwise its id would be overwritten and lost.
  Unbind();
  engine::UIControl* control = object.GetComponent<engine::UIControl>();
  if (!control) return;
  control_ = engine::Ref<engine::UIControl>(control);
  id_ = control->onClick.Add(std::move(onClick));
}

void UIClick::Unbind() {
  if (engine::UIControl* control = control_.get(); control && id_ >= 0) control->onClick.Remove(id_);
  control_.reset();
  id_ = -1;
}
