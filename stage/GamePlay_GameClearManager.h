#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class GamePlay_BubbleSetter;
class GamePlay_Main;
class GamePlay_ShootManager;

/// The goal of the stage being played (scene object "GamePlay_GameClearManager"): at each stage start
/// it reads the game mode and the goal string `pot_count`, sets the goal counters and totals and the
/// target pots of an Endless stage, and keeps the boss attack settings; during play the board, bubbles
/// and collectables move the counters. The end decision (Before_ClearCheck, Check_GameClear) and the
/// HUD pictures come with the end of a stage; until then the checks decide nothing.
class GamePlay_GameClearManager : public engine::Component {
 public:
  engine::Ref<GamePlay_Main> gamePlay_Main;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  /// Six objects along the board's top edge ("TopBlocker", "TopBlocker_1" to "TopBlocker_5").
  engine::ObjectRef TopBlocker, TopBlocker_1, TopBlocker_2, TopBlocker_3, TopBlocker_4, TopBlocker_5;
  int ClearCondition_total = 0;
  int ClearCondition_current = 0;
  /// Goals still to achieve; goals whose item is still on the board; goal items in flight.
  int Collect_Count = 0;
  int BeforeCollect_Count = 0;
  int FloatingCollect_Count = 0;
  int BossAttack_Mode = 0, BossAttack_Count = 0;
  /// Latches of the end decision.
  bool isBeforeClearCheck = false, isClearCheck = false, isOpenPopup = false;
  /// False for a target pot of an Endless stage.
  bool Pot_1_normal = true, Pot_2_normal = true, Pot_3_normal = true, Pot_4_normal = true, Pot_5_normal = true;
  /// The goal string's entries after set-up.
  std::vector<std::string> Collect_Hole;
  /// The HUD's goal picture, where collectables fly (none in a scene without a HUD).
  engine::ObjectRef Goal_Img_Port;

  /// The goal set-up of a stage (run by the board builder while it parses, and by the stage
  /// controller after the shot queue).
  void Force_Start();
  /// The per-mode set-up of Force_Start.
  void SetGameMode();
  /// Goal total of a boss stage, after each honeycomb placed.
  void SetBossGameMode();
  /// Goal total of a honey-chip stage, after each chip placed.
  void SetHoneyChipGameMode();
  /// Refreshes the achieved-goal count.
  void SetClearCount();
  /// The goal-reached pulse: in portrait "Eff_Collect_B" on the goal picture for 2 s (none without a
  /// goal picture), and the target-get sound.
  void TargetUI_Effect();
  /// Returns an effect to the pool after 2 s, if it is still out in the same spawn then.
  engine::Routine Effect_Despawn(engine::ObjectRef effect);
  /// The early end decision (clear or fail fixed once certain).
  void Before_ClearCheck();
  /// The end decision proper.
  void Check_GameClear();
  /// Back to the world map.
  void MoveToLobby();

 private:
  void ShowTopBlockers(bool on);
  /// Plug and Endless: the entries cut to their second character; a ",N" entry sets the goal N.
  void ReadHoles(const std::string& pot_count);
};
