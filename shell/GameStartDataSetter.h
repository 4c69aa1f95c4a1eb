#pragma once
#include "engine/Component.h"

/// Sets the start-up data after the splash and saves it when the app quits (scene object
/// "GameStartDataSetter"). No state of its own.
class GameStartDataSetter : public engine::Component {
 public:
  /// SetGameStartData.
  void Force_Start();
  /// The failure counter back to 0; logs the headmost stage of the player's progress.
  void SetGameStartData();
  /// Once start-up has completed: saves the user record; before that nothing.
  void SaveGameStartData();
};
