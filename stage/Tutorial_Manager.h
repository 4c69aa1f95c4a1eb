#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

class GamePlay_DestroyBubble;
class GamePlay_EffectManager;
class GamePlay_ItemManager;
class GamePlay_Main;
class GamePlay_ShootManager;

/// The in-game tutorials (on the template "Tutorial_Set", spawned once by the stage controller): at a
/// stage start it picks at most one tutorial for the level, shows its panel over a dimmer and marks it
/// seen. Booster tutorials grant one piece, raise the booster's button in front of the dimmer, point a
/// hand at it and close when the player performs the taught action.
class Tutorial_Manager : public engine::Component {
 public:
  // Panels ("tutorial_<level>", pages "tutorial_<level>_step1" / "_step2").
  engine::ObjectRef tutorial_1, tutorial_2, tutorial_3, tutorial_4, tutorial_5, tutorial_5_step1, tutorial_5_step2,
      tutorial_6, tutorial_6_step1, tutorial_6_step2, tutorial_8_pre, tutorial_8, tutorial_8_step1, tutorial_8_step2,
      tutorial_10, tutorial_11, tutorial_12, tutorial_16, tutorial_21, tutorial_22, tutorial_22_step1,
      tutorial_22_step2, tutorial_26, tutorial_26_step1, tutorial_26_step2, tutorial_31, tutorial_41, tutorial_51,
      tutorial_61, tutorial_61_step1, tutorial_61_step2, tutorial_71, tutorial_81, tutorial_91, tutorial_111,
      tutorial_131, tutorial_151, tutorial_171, tutorial_191, tutorial_211, tutorial_231, tutorial_251, tutorial_271,
      tutorial_291, tutorial_292, tutorial_296, tutorial_311, tutorial_331, tutorial_351, tutorial_371, tutorial_391,
      tutorial_411_1, tutorial_411_2, tutorial_431, tutorial_451, tutorial_WimbroFriends;
  // Touch hints.
  engine::ObjectRef Tutorial_Hole_8, Tutorial_Hole_12, Tutorial_Touch_3, Tutorial_Touch_6, Tutorial_Touch_6_Sub,
      Tutorial_Touch_6_Sub_Pos, Tutorial_Touch_8, Tutorial_Touch_12, Tutorial_Touch_22_1st, Tutorial_Touch_22_2st,
      Tutorial_Touch_22_Sub_Pos, Tutorial_Touch_26;
  engine::Ref<GamePlay_Main> gamePlay_Main;
  /// The dimmer: a full-screen control that swallows touches.
  engine::ObjectRef Black_BG;
  /// The stage's level number (the stage record's gid), read at every Force_Start.
  int gameLevel = 0;
  /// A tutorial panel is up.
  bool isTutorialViewing = false;
  /// Cleared by Force_Start on level 8 to allow the swatter panel.
  bool is8TutorialpreView = true;
  /// The OK click guard.
  bool isClick = false;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_ItemManager> gamePlay_ItemManager;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;

  /// Chooses and opens the stage's tutorial.
  void Force_Start();
  /// The panels' OK (and the taught actions of levels 3, 6, 12 and 26).
  void Click_OK_BT();
  /// A pop-out completed for `panels`.
  void SetActiveFalsePopup(const std::vector<engine::ObjectRef>& panels);
  /// Places the level's touch hint.
  void SetTutorialTouchPoint(int level);
  void SetTouchPointStart();
  void Tutorial_HoleSetting();
  /// Hides the current level's hint.
  void SetTutorialTouchPointOff();
  /// The level-8 swatter panel, after the first fly.
  void Tutorial_After8_View();
  void Tutorial_After8_ClickOk();
  void SetHoneyChipAfterTutorial();
  void SetHoneyChipAfterTutorial_After();
  void Popup_Close_Tutorial5();
  void Popup_Close_Tutorial6();
  void Popup_Close_Tutorial8();
  void Popup_Close_Tutorial22();
  void Popup_Close_Tutorial26();
  void Popup_Close_Tutorial61();
  void Popup_Close_Tutorial411();
  void Close_BlackBG();
  /// Clears the seen flags of every tutorial level (nothing calls it).
  void SetNewInit();

  /// The panels active now, by object name (the dump).
  std::vector<std::string> ActivePanelNames() const;

 private:
  engine::Routine Delayland(int item, int orientation);
  engine::Routine delayOKtime();

  /// Opens the tutorial of a level of the chain (its panels, its extra work, its seen flag).
  void Open(int level);
  /// Showing: the viewing flag, the dimmer, the panels switched on and the pop-in of `popTarget`.
  void Show(std::initializer_list<engine::ObjectRef> panels, const engine::ObjectRef& popTarget,
            std::function<void(Tutorial_Manager&)> done = {}, const engine::ObjectRef& settle = {});
  /// A plain close: the dimmer off, the pop-out, the viewing flag down at once.
  void PlainClose(const engine::ObjectRef& panel);
  /// Hides whatever an earlier stage left up and resets the click guard.
  void ClearLeftovers();
  /// The panel "tutorial_<level>" of a one-panel tutorial, or nullptr.
  const engine::ObjectRef* SinglePanelOf(int level) const;
  /// The booster button of item 1 (Rainbow) to 5 (Fireball), from the effects.
  engine::ObjectRef BoosterButton(int item);
  /// One more of booster `item` in the user record (saved), the counts redrawn, the booster
  /// manager's link set.
  void GrantBooster(int item);
  /// GamePlay_Main::Portrait_UI is active.
  bool IsPortraitUI() const;
  /// Switches the dimmer's touch box on or off.
  void SetDimmerTouchable(bool on);
  /// The click guard: false while a click of the last 0.55 s holds it, else takes it.
  bool TakeClick();
};
