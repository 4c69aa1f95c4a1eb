#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Btn_Option;
class GamePlay_AimLine;
class GamePlay_BubbleSetter;
class GamePlay_ComboManager;
class GamePlay_GameClearManager;
class GamePlay_ItemManager;
class InGame_PopupManager;
class GamePlay_ScoreManager;
class GamePlay_ShootManager;
class GameScale;
class DarariAnimation_Manager;
class Background_Manager;
class GamePlay_UIManager;
class Tutorial_Manager;

/// The screen orientations the layout knows.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The play scene's root component (on "GamePlay"): the entry of every stage. Its Force_Start warms
/// the effect pool once per run, resets the stage state and starts every in-game manager in one fixed
/// order; around that it polls the swatter booster once a second, handles the back key during play and
/// lays the play screen out.
class GamePlay_Main : public engine::Component {
 public:
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_ItemManager> gamePlay_ItemManager;
  engine::Ref<GamePlay_AimLine> gamePlay_AimLine;
  engine::Ref<GamePlay_ComboManager> gamePlay_ComboManager;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager;
  engine::Ref<GameScale> gameScale;
  engine::Ref<InGame_PopupManager> inGame_PopupManager;
  engine::Ref<DarariAnimation_Manager> darariAnimation_Manager;
  engine::Ref<GamePlay_UIManager> gamePlay_UIManager;
  engine::Ref<Background_Manager> background_Manager;
  /// The tutorials, spawned from "Tutorial_Set" the first time a stage needs them and kept.
  engine::Ref<Tutorial_Manager> tutorial_Manager;
  /// Parent of falling bubbles ("DropingBubble_Set").
  engine::ObjectRef DropingBubbles_Transform;
  /// Root of the portrait HUD.
  engine::ObjectRef Portrait_UI;
  /// The options gear ("Btn_Option").
  engine::Ref<Btn_Option> Option_Port;
  /// The play screen's top bar ("Top_UI", found at the stage start); the popup manager moves it to
  /// local z -120 when the honey store opens or closes in play.
  engine::ObjectRef topBar;

  /// Starts a stage (sent by name by the scene switcher; called directly by a retry or next level).
  void Force_Start();
  void Force_Start_Main();
  /// The pool warm-up of the first stage start of a run.
  void Start_PreLoading();
  void PreLoading(const std::string& eff_name);
  void SetUI_Orientation(ScreenOrientation currentOrientation);
  /// The screen's orientation now, in the play screen's terms.
  static ScreenOrientation CurrentOrientation();
  /// The swatter poll (routine "Swatter_ItemIconSet").
  engine::Routine Swatter_ItemIconSet();
  void Swatter_ItemIconSet_Start();
  /// Called by the goal card when it has closed.
  void GetTutorial_Object();
  /// Run by the end sequence just before a result popup.
  void Force_End();
  void MoveToLobby();
  /// Clears the falling bubbles.
  void RemoveRemainBubbles();
  /// Tests only: when set, receives the scene-object name of each manager whose Force_Start the stage
  /// start calls, in call order.
  static inline std::vector<std::string>* startOrderForTests = nullptr;
  /// The swatter polls run so far in this run (tests).
  int SwatterPollCount() const { return swatterPolls_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// The back key during play.
  void HandleBackKey();
  void FindManagers();

  int swatterPolls_ = 0;
};
