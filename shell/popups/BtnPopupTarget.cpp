/*
 * Pops a panel in with a short squash-and-stretch sequence, from this button's click or for any
 * caller of the static PopupTarget.
 */
#include "shell/popups/BtnPopupTarget.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "shell/sound/AudioPlay_Manager.h"

void BtnPopupTarget::PopupTarget(engine::GameObject* target) {
  if (!target) return;
  engine::Transform& tr = target->transform();
  // A pop-in still running on the panel would fight the new one over the scale.
  engine::Tweens::Kill(*target);
  // Scaled to 0 before it is activated, so the panel does not flash at its old size.
  tr.SetLocalScale({0, 0, 1});
  target->SetActive(true);
  using engine::Ease;
  using engine::Tweens;
  // The sequence names the panel as its target, which lets the Kill above find it at the next
  // opening.
  Tweens::NewSequence()
      .SetTarget(*target)
      .Append(Tweens::LocalScale(tr, {1.3f, 1.3f, 1}, 0.05f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(tr, {1.2f, 1.0f, 1}, 0.1f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(tr, {1.0f, 1.1f, 1}, 0.15f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(tr, {1.0f, 1.0f, 1}, 0.2f).SetEase(Ease::InOutQuad));
}

void BtnPopupTarget::Start() {
  click_.Bind(gameObject(), [this] {
    AudioPlay_Manager::Btn_Click();
    PopupTarget(goTarget.get());
  });
}
