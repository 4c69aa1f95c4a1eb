#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "shell/SceneManager.h"

namespace engine {
class GameObject;
}

/// The options gear (scene object "Btn_Option"). A tap fans out four child buttons over an animated
/// background: the effects switch (the child named Bgm, Btn_Option_Bgm), the music switch (the child
/// named Sound, Btn_Option_Sound), the quit button (the power child) and the notice button, which has
/// no action. Opening and folding are tween sequences of 0.8 s; taps that come meanwhile are dropped,
/// never queued. On the play screen the gear opens only in plain play with shots left, and the
/// backdrop `Black_BG` covers the play screen while the menu is open. Which screen the gear is on is the
/// scene shown (the scene manager's current scene).
///
///   state     isBtnsOn  isBtnsPlaying  a tap on the gear
///   folded    false     false          opens
///   opening   true      true           is ignored
///   open      true      false          folds
///   folding   false     true           is ignored
class Btn_Option : public engine::Component {
 public:
  /// The four child buttons.
  engine::ObjectRef btn_Option_Bgm, btn_Option_Sound, btn_Option_Power, btn_Option_Notice;
  /// The "off" marks of the effects and music children.
  engine::ObjectRef btn_Option_Bgm_Off, btn_Option_Sound_Off;
  /// Where each child sits folded and fanned out (local positions, siblings of the children).
  engine::ObjectRef hidePointForBtn_Option_Bgm, hidePointForBtn_Option_Sound, hidePointForBtn_Option_Power,
      hidePointForBtn_Option_Notice;
  engine::ObjectRef showPointForBtn_Option_Bgm, showPointForBtn_Option_Sound, showPointForBtn_Option_Power,
      showPointForBtn_Option_Notice;
  /// The background behind the fanned-out children, turned about z: 0 degrees open, 130 before it
  /// swings in, -130 once it has swung away.
  engine::ObjectRef img_Option_On_Background;
  /// The backdrop over the play screen while the menu is open (play screen only).
  engine::ObjectRef Black_BG;
  /// The menu is open (fanned out).
  bool isBtnsOn = false;
  /// An open or fold animation runs.
  bool isBtnsPlaying = false;

  /// The scene the gear and its children act in: the scene manager's current scene; in a world
  /// without a scene manager (a play scene alone), the scene that holds `obj`.
  static Wimbro2::GameStart::SceneManager::SceneType CurrentScene(const engine::GameObject& obj);
  /// Whether that scene is the play screen, where the gear obeys the play rules.
  static bool IsPlayScreen(const engine::GameObject& obj);

  /// Set-up at a stage start: on the play screen the flags are cleared; the switches show their marks;
  /// the power, effects and music children and the background are hidden (the notice child keeps
  /// its visibility).
  void Force_Start();
  /// The gear's tap (plays the show-popup sound): folds an open menu, opens a folded one. On the play
  /// screen an open menu is not folded while it animates, and a folded one opens only while the stage
  /// is ready for a shot (STATE_READY) with shots left, showing the backdrop.
  void OnClick();
  /// The animated open (ignored while animating or already open).
  void ShowOptionChildBtns();
  /// The animated fold (ignored while animating or already folded); hides the backdrop.
  void HideOptionChildBtns();
  /// Folds at once, without animation (ignored while animating): the children go to their hide points
  /// and the background to -130 degrees, all keeping their visibility; the backdrop is hidden.
  void HideOptionChildBtns_Direct();
  /// The fold's movement without its callbacks, at a stage's end (ignored while animating): the
  /// children stay shown and the gear counts as idle at once.
  void Game_Clear();
  /// The fold's movement without its callbacks, ending in MoveToLobby (ignored while animating).
  void Game_End();
  /// Opens the quit popup in its quit-the-level form, after closing every popup.
  void GameOff();
  void SetBtnsPlayingFalse();
  /// Clears the busy flag and leaves the stage for the world map through the clear manager.
  void MoveToLobby();

 private:
  enum class Fold { Animated, Silent, ToLobby };
  /// A child that the open shows and the fold hides, with its start in the sequence and its target.
  struct Timed {
    float at;
    engine::ObjectRef* child;
    engine::ObjectRef* point;
  };
  /// The music, effects and power children in the sequences' order (the notice child starts at 0).
  std::array<Timed, 3> Timeline(bool toHidePoints);
  /// Every child (the notice child too) at its hide or its show point.
  void PlaceChildren(bool atHidePoints);
  /// The shared fold: children from their show points to their hide points, background from 0 to
  /// -130 degrees.
  void StartFold(Fold kind);
};
