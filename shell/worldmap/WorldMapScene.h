#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

/// The world-map scene "WorldMap": its camera "MainCamera2d", a backdrop, the level grid in a list view
/// ("Scroller", driven by MapScrollerController) with its row template, a top bar holding the honey
/// counter "Text_Honey" (TextHonetQty), the free-honey button "Btn_FreeHoney" with its ads-on marker
/// "Img_Ads_On" (NoadsIconVisible) and the options gear "Btn_Option", a bottom strip "Bottom_Bar" with
/// its controls' group "Bottom_Controls" (lifted above the banner by ReplacementForBanner), and the
/// honey coins' "EffectManager", under the root "WorldMap" that carries `WorldMap`. The bars lie
/// in front of the list and take the touches that land on them: the list draws a row that reaches past
/// its viewport whole, and the bars cover what lies beyond the viewport's edges.
class WorldMapScene {
 public:
  static constexpr const char* kName = "WorldMap";
  /// The list view's row template: a MapCellView of four level buttons.
  static constexpr const char* kRowTemplate = "MapCellView";
  /// Registers the scene with the current world's scene facility.
  static void Register();
  /// Fills the scene's root.
  static void Build(engine::GameObject& root);
  /// Builds one row of the grid (inactive, to be placed by the list view): four MapRowCellView level
  /// buttons, each "continer" holding the button "Btn_Level_<level>" with its label, the normal and
  /// boss backgrounds "Img_Normal" and "Img_Boss", the goal icons "Img_Icon1" to "Img_Icon5" and the
  /// star marks "Img_Star_1" to "Img_Star_3". Sizes are in screen pixels, the list view's units.
  static engine::GameObject& BuildMapCellView(engine::World& world);
};
