/*
 * Builds the world map's leave dialog under the map root and leaves it hidden. Four stacked
 * buttons and a close button each get a component that carries their behaviour, and a separate
 * Back-key object is pointed at the same panel.
 */
#include "shell/popups/PopupExit.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/popups/BtnAndroidBack.h"
#include "shell/popups/BtnCloseTarget.h"
#include "shell/popups/BtnLeave.h"
#include "shell/popups/PopupPanel.h"

using engine::GameObject;
using engine::Vec2;

namespace popup_exit {
namespace {
// In front of the map's bars and gear (the shared popups lie further in front still).
constexpr float kPanelZ = -300.0f;
constexpr Vec2 kSize{4.8f, 5.4f};
constexpr Vec2 kButton{3.4f, 0.62f};
constexpr float kFirstButtonY = 1.2f;
// With four rows this gives y 1.2, 0.4, -0.4 and -1.2, a column centred on the panel, and leaves
// 0.18 between buttons 0.62 high.
constexpr float kButtonStep = 0.8f;
}  // namespace

GameObject& Build(GameObject& mapRoot) {
  engine::World& w = mapRoot.world();
  GameObject& panel = popup_panel::TitledPanel(w, "Popup_Exit", "Exit Game", kSize);
  panel.transform().SetParent(&mapRoot.transform(), false);
  panel.transform().SetLocalPosition({0, 0, kPanelZ});
  // The blind behind the panel takes the touches meant for the map under it.
  GameObject& blind = w.CreateObject("Img_Popup_Blind", &panel);
  blind.transform().SetLocalPosition({0, 0, 5});
  blind.AddComponent<engine::SpriteRenderer>("Img_Popup_Blind").SetDrawSize(popup_panel::kScreen);
  blind.AddComponent<engine::UIControl>(popup_panel::kScreen);

  struct Row {
    const char* name;
    const char* label;
  };
  const Row rows[] = {{"Btn_Quit", "Quit"}, {"Btn_MoreGame", "More Games"}, {"Btn_Privacy", "Privacy"}, {"Btn_Share", "Share"}};
  for (int i = 0; i < 4; ++i) {
    GameObject& b = popup_panel::AddButton(panel, rows[i].name, rows[i].label,
                                           {0, kFirstButtonY - kButtonStep * static_cast<float>(i), -0.1f}, kButton, {});
    // Pairs components with buttons by index, so the cases must follow the order of rows; a fifth
    // row would also need the loop bound raised.
    switch (i) {
      case 0: b.AddComponent<BtnExit>(); break;
      case 1: b.AddComponent<BtnMoreGame>(); break;
      case 2: b.AddComponent<BtnPrivacy>(); break;
      default: b.AddComponent<BtnShare>(); break;
    }
  }
  GameObject& close = popup_panel::AddCloseButton(panel, {}, kSize);
  close.AddComponent<BtnCloseTarget>().goTarget = engine::ObjectRef(&panel);
  panel.SetActive(false);

  // A child of the map root rather than of the panel: the panel is inactive while closed, and an
  // object inside it would be inactive too.
  GameObject& back = w.CreateObject("Btn_AndroidBack", &mapRoot);
  back.AddComponent<BtnAndroidBack>().goTarget = engine::ObjectRef(&panel);
  return panel;
}

}  // namespace popup_exit
