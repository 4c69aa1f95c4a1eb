/*
 * Assembles popup panels from scene objects: TitledPanel makes the root, and the other helpers
 * hang texts and buttons under it. A picture takes the name of its object, and titles, labels and
 * the close button sit at z -0.1, in front of what they belong to. The close-button helpers must
 * get the size the panel was built with, or the button misses the corner.
 */
#include "shell/popups/PopupPanel.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/Btn_Popups_Common_Close.h"

using engine::GameObject;

namespace popup_panel {

// The title sits 0.7 below the top edge: the default height 3.2 gives y = 1.6 - 0.7 = 0.9.
GameObject& TitledPanel(engine::World& w, const std::string& name, const std::string& title, engine::Vec2 size) {
  GameObject& o = w.CreateObject(name);
  o.AddComponent<engine::SpriteRenderer>(name).SetDrawSize(size);
  o.AddComponent<engine::UIControl>(size);
  AddText(o, "Title", title, {0, size.y / 2 - 0.7f, -0.1f}, 0.5f);
  return o;
}

engine::TextRenderer& AddText(GameObject& parent, const std::string& name, const std::string& text, engine::Vec3 localPos,
                              float characterSize, engine::Color color) {
  GameObject& t = parent.world().CreateObject(name, &parent);
  t.transform().SetLocalPosition(localPos);
  return t.AddComponent<engine::TextRenderer>(text, characterSize, color);
}

GameObject& AddButton(GameObject& parent, const std::string& name, const std::string& label, engine::Vec3 localPos,
                      engine::Vec2 size, std::function<void()> click) {
  GameObject& b = parent.world().CreateObject(name, &parent);
  b.transform().SetLocalPosition(localPos);
  b.AddComponent<engine::SpriteRenderer>(name).SetDrawSize(size);
  b.AddComponent<engine::UIControl>(size).onClick.Add(std::move(click));
  AddText(b, "Text", label, {0, 0.02f, -0.1f}, 0.3f, engine::Color::White());
  return b;
}

// The corner is measured from the panel's centre: 4.8 by 3.2 puts the button at (2.1, 1.3). Its
// touch circle of radius 0.3 matches the 0.6 picture.
GameObject& AddCloseButton(GameObject& panel, std::function<void()> click, engine::Vec2 panelSize) {
  GameObject& close = panel.world().CreateObject("Btn_Close", &panel);
  close.transform().SetLocalPosition({panelSize.x / 2 - 0.3f, panelSize.y / 2 - 0.3f, -0.1f});
  close.AddComponent<engine::SpriteRenderer>("Btn_Close").SetDrawSize({0.6f, 0.6f});
  auto& control = close.AddComponent<engine::UIControl>();
  control.SetCircle(0.3f);
  control.onClick.Add(std::move(click));
  return close;
}

GameObject& AddCommonCloseButton(GameObject& panel, engine::Vec2 panelSize) {
  GameObject& close = AddCloseButton(panel, {}, panelSize);
  auto& handler = close.AddComponent<Btn_Popups_Common_Close>();
  auto* control = close.GetComponent<engine::UIControl>();
  // The handler needs the button object first, so AddCloseButton got an empty click, which is
  // cleared before the real one is added.
  control->onClick.Clear();
  control->onClick.Add([&handler] { handler.OnClick(); });
  return close;
}

}  // namespace popup_panel
