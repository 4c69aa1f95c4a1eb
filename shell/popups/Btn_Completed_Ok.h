#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class TextRenderer;
}
namespace Wimbro2::GameStart {
class SceneManager;
}

/// The main button of the stage-clear popup ("Btn_Completed_Ok"), which also handles the popup's close
/// button. It reads "Next" and plays the next level in place (through the interstitial decision), or
/// "OK" on the last level and goes back to the world map.
class Btn_Completed_Ok : public engine::Component {
 public:
  /// The scene manager (looked up when first needed).
  engine::Ref<Wimbro2::GameStart::SceneManager> sceneManager;
  /// The button's label (set by the template).
  engine::Ref<engine::TextRenderer> textBtnOk;

  /// The level played is the last stage (at least MapDataManager's MaxLevel).
  bool IsMaxLevel() const;
  /// The button: the world map on the last level, else every popup closed and the next level.
  void OnClick();
  /// The popup's close button: the world map.
  void OnClose();
  /// Closes every popup and switches to the world map.
  void MoveToWorldMap();
  /// Runs Delay_NextLevel. The routine belongs to a helper object of the button's own that stays active
  /// while the popup is hidden, and ends when the button is destroyed.
  void MoveToNextLevel();
  /// Sets the next level and counts the play, then 0.5 s later asks for the interstitial decision with
  /// StartNextLevel as the action.
  engine::Routine Delay_NextLevel();
  /// Restarts the play scene's stage controller in place on the level set.
  void StartNextLevel();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Wimbro2::GameStart::SceneManager* Scenes();
  engine::Component* RoutineHost();

  /// The helper object that runs Delay_NextLevel (made on first use).
  engine::ObjectRef routineHost_;
};
