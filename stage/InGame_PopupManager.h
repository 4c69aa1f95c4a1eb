#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class TextRenderer;
}
class GamePlay_GameClearManager;
class GamePlay_Main;

/// The goal card of a stage start (scene object "Popup_GameMode"): over a dimmed screen a card pops
/// up with the stage's goal in one sentence, stays 2 s and shrinks away; then the in-game music and
/// the level's tutorial start and the in-game popup state becomes NONE, so that play can begin.
class InGame_PopupManager : public engine::Component {
 public:
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_Main> gamePlay_Main;
  /// One card per game mode.
  engine::ObjectRef Popup_PlugMode, Popup_CollectMode, Popup_EndlessMode, Popup_BossMode, Popup_HoneyChipMode;
  /// The text items that receive the goal sentence (Endless writes to the Collect text, HoneyChip to
  /// the Boss text).
  engine::Ref<engine::TextRenderer> PlugMode_Text, CollectMode_Text, BossMode_Text;
  /// The card background, whose scale is animated, and the dimming backdrop.
  engine::ObjectRef Popup_BG;
  engine::ObjectRef Black_BG;

  /// Opens the card of the current stage's game mode (a mode without a card opens nothing, logged).
  void Force_Start();
  /// The opening animation ended: shows `card` with its sentence and starts closing it.
  void Show_TargetAnimation(engine::ObjectRef card);
  /// Waits 2 s, hides `card` and shrinks the background away.
  engine::Routine Popup_Close(engine::ObjectRef card);
  /// The closing animation ended: in-game music, the level's tutorial, popup state NONE.
  void Popup_Close_End();

  /// The goal sentence of `mode` for the goal count `count` ("Knockdown 12 Bees"); "" for no mode.
  static std::string GoalSentence(int mode, int count);

 private:
  /// The card of `mode`, empty for a mode outside 1 to 5.
  engine::ObjectRef CardOf(int mode) const;
};
