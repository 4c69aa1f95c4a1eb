#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
class TextRenderer;
}  // namespace engine

/// Building blocks of the popup templates: a panel that takes the touches landing on it, its title,
/// texts and buttons. Positions are local to the panel (world units; +y up, a smaller z nearer).
namespace popup_panel {

inline constexpr engine::Vec2 kScreen{6.4f, 9.6f};
inline constexpr engine::Vec2 kPanel{4.8f, 3.2f};
inline constexpr engine::Color kInk{0.35f, 0.2f, 0.05f, 1};
/// The taller panel with two buttons side by side near its bottom: their size, height and distance
/// from the middle.
inline constexpr engine::Vec2 kTallPanel{4.8f, 4.6f};
inline constexpr engine::Vec2 kButton{1.9f, 0.7f};
inline constexpr float kButtonsY = -1.6f;
inline constexpr float kButtonsX = 1.15f;

/// A panel object `name` showing the picture `name` at `size`, with its title "Title" in front.
engine::GameObject& TitledPanel(engine::World& w, const std::string& name, const std::string& title,
                                engine::Vec2 size = kPanel);
/// A text object under `parent`.
engine::TextRenderer& AddText(engine::GameObject& parent, const std::string& name, const std::string& text,
                              engine::Vec3 localPos, float characterSize = 0.3f, engine::Color color = kInk);
/// A button `name` (picture of the same name, a label "Text" in front) under `parent`; `click` runs when
/// it is tapped.
engine::GameObject& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              engine::Vec3 localPos, engine::Vec2 size, std::function<void()> click);
/// The round close button "Btn_Close" at the panel's top right corner; `click` runs when it is tapped.
engine::GameObject& AddCloseButton(engine::GameObject& panel, std::function<void()> click, engine::Vec2 panelSize = kPanel);
/// The same with the shared close handler (Btn_Popups_Common_Close) on it.
engine::GameObject& AddCommonCloseButton(engine::GameObject& panel, engine::Vec2 panelSize = kPanel);

}  // namespace popup_panel
