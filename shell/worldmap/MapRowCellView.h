#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class TextRenderer;
}  // namespace engine

/// One level button of the world map's grid. It shows its level's number, a background (normal, or
/// boss for a Boss stage), the icon of the stage's goal and the stars the player has earned there. A
/// level can be played when it is level 1 or the level before it has earned at least one star; a
/// level beyond the next one to clear shows neither background nor a usable button. A click on a
/// playable level makes it the current stage and asks the ad manager for its interstitial decision,
/// whose action then switches to the play scene.
class MapRowCellView : public engine::Component {
 public:
  /// The prefix of the button object's name; the level's number follows ("Btn_Level_12").
  static constexpr const char* kButtonPrefix = "Btn_Level_";

  /// The level shown; 0 until the button is first filled.
  int Level = 0;
  /// The button's whole content; hidden for a level beyond the last stage.
  engine::ObjectRef continer;
  /// The clickable button; its object carries the level's name.
  engine::Ref<engine::Button> btnPlay;
  /// Shows Level (the button's label).
  engine::Ref<engine::TextRenderer> textLevel;
  /// The star marks for 1, 2 and 3 stars; at most one is shown.
  std::array<engine::ObjectRef, 3> goStar;
  /// The two backgrounds.
  engine::ObjectRef imgBoss, imgNormal;
  /// The goal icons.
  engine::ObjectRef imgIcon1, imgIcon2, imgIcon3, imgIcon4, imgIcon5;

  /// Shows `level`: the button object is renamed after it, the content is shown only for a level up
  /// to the stage count (MapDataManager::MaxLevel), then InvalidView.
  void SetData(int level);
  /// Redraws the button for Level: the number; the background and goal icon from the stage record's
  /// `controller` (none without a record); the stars from the player's result; the button usable
  /// exactly when UserDataManager::PossiblePlayLevel(Level), and with no background while the level
  /// lies beyond the next one to clear (GID + 1).
  void InvalidView();
  /// The button's click: nothing for a level that cannot be played; otherwise
  /// GamePlayDatas::SetLevel(Level), GamePlayCount + 1, and Advertisement::Msg::ConditionInterstitial
  /// published with the level and LoadGamePlayAfterInterstitial as its action.
  void OnClick();
  /// Switches to the play scene through the scene manager; nothing without one.
  static void LoadGamePlayAfterInterstitial();

 protected:
  /// Subscribes OnClick to the button's clicks.
  void Start() override;
  /// A button that has a level refreshes itself each time it is enabled again.
  void OnEnable() override;

 private:
  bool subscribed_ = false;
};
