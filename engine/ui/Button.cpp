/*
 * Builds a clickable control from a sprite, a text and a UI control, and keeps their look in step
 * with one set of fields. Awake finds or adds the parts and records their colours; the setters
 * then change a field and call Apply, which pushes the state to the parts.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

void Button::Awake() {
  GameObject& obj = gameObject();
  auto* sr = obj.GetComponent<SpriteRenderer>();
  if (!sr) sr = &obj.AddComponent<SpriteRenderer>();
  sprite_ = sr;
  spriteColor_ = sr->color();
  if (spriteName_.empty()) spriteName_ = sr->spriteName();
  auto* ctl = obj.GetComponent<UIControl>();
  if (!ctl) ctl = &obj.AddComponent<UIControl>();
  control_ = ctl;
  Transform* labelChild = transform().Find("Label");
  GameObject& labelObj = labelChild ? labelChild->gameObject() : world().CreateObject("Label", &obj);
  auto* tr = labelObj.GetComponent<TextRenderer>();
  if (!tr) tr = &labelObj.AddComponent<TextRenderer>();
  text_ = tr;
  labelColor_ = tr->color();
  if (label_.empty()) label_ = tr->text();
  ctl->onClick.Add([this] {
    if (interactable_) onClick.Invoke();
  });
  Apply();
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  Apply();
}

void Button::SetSprite(std::string_view name) {
  spriteName_ = std::string(name);
  Apply();
}

void Button::SetLabel(std::string_view text) {
  label_ = std::string(text);
  Apply();
}

// A part whose reference is empty is skipped, so a setter called before Awake just stores its
// value. Tinting starts from the recorded colour, so repeated calls don't darken it further: a red
// of 0.8 greys to 0.44, alpha unchanged.
void Button::Apply() {
  auto look = [this](Color base) {
    return interactable_ ? base : Color{base.r * kGreyed.r, base.g * kGreyed.g, base.b * kGreyed.b, base.a};
  };
  if (auto* sr = sprite_.get()) {
    if (sr->spriteName() != spriteName_ && !spriteName_.empty()) sr->SetSprite(spriteName_);
    sr->SetColor(look(spriteColor_));
  }
  if (auto* tr = text_.get()) {
    tr->SetText(label_);
    tr->SetColor(look(labelColor_));
  }
  if (auto* ctl = control_.get()) ctl->SetInteractable(interactable_);
}

}  // namespace engine
