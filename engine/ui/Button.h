#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

/// A touchable button: a sprite on its object, a label on a child "Label" and a UIControl sized to the
/// sprite. While not interactable the sprite and the label are drawn greyed and a tap clicks nothing
/// (the button still blocks the touch); the greyed look is the colours found at Awake times kGreyed. `onClick` runs on every click of an interactable button.
class Button : public Component {
 public:
  static constexpr Color kGreyed{0.55f, 0.55f, 0.55f, 1};

  Button() = default;
  explicit Button(std::string_view spriteName, std::string_view label = {})
      : spriteName_(spriteName), label_(label) {}

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);

  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(std::string_view name);
  const std::string& label() const { return label_; }
  void SetLabel(std::string_view text);

  SpriteRenderer* sprite() const { return sprite_.get(); }
  TextRenderer* labelText() const { return text_.get(); }
  UIControl* control() const { return control_.get(); }

  UIEvent onClick;

 protected:
  void Awake() override;

 private:
  void Apply();

  std::string spriteName_;
  std::string label_;
  bool interactable_ = true;
  Ref<SpriteRenderer> sprite_;
  Ref<TextRenderer> text_;
  Ref<UIControl> control_;
  Color spriteColor_ = Color::White();  // the colours of the interactable look
  Color labelColor_ = Color::White();
};

}  // namespace engine
