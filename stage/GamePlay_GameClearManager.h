#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "obstacles/Queen.h"

class Btn_Option;
class GamePlay_BubbleSetter;
class GamePlay_DestroyBubble;
class GamePlay_EffectManager;
class GamePlay_ItemManager;
class GamePlay_Main;
class GamePlay_ScoreManager;
class GamePlay_ShootManager;
class PopupManager;
namespace engine {
class TextRenderer;
}

/// The goal of the stage being played (scene object "GamePlay_GameClearManager"): at each stage start
/// it reads the game mode and the goal string `pot_count`, sets the goal counters and totals and the
/// target pots of an Endless stage, and keeps the boss attack settings; during play the board, bubbles
/// and collectables move the counters. Before_ClearCheck fixes success or failure once certain and
/// Check_GameClear, once nothing flies or pops, runs one of the three end sequences (clear, zero stars,
/// failure) that lead to exactly one result popup.
class GamePlay_GameClearManager : public engine::Component {
 public:
  engine::Ref<GamePlay_Main> gamePlay_Main;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager;
  /// The options gear ("Btn_Option").
  engine::Ref<Btn_Option> btn_Option_Port;
  /// The shooter character ("Darari_Set").
  engine::ObjectRef darariAnimation_Manager;
  /// Six objects along the board's top edge ("TopBlocker", "TopBlocker_1" to "TopBlocker_5").
  engine::ObjectRef TopBlocker, TopBlocker_1, TopBlocker_2, TopBlocker_3, TopBlocker_4, TopBlocker_5;
  int ClearCondition_total = 0;
  int ClearCondition_current = 0;
  /// The HUD's goal total ("/" and the number) and achieved-goal texts (the scene may have none).
  engine::TextRenderer* ClearCondition_total_txt_Port = nullptr;
  engine::TextRenderer* ClearCondition_current_txt_Port = nullptr;
  /// Goals still to achieve; goals whose item is still on the board; goal items in flight.
  int Collect_Count = 0;
  int BeforeCollect_Count = 0;
  int FloatingCollect_Count = 0;
  int BossAttack_Mode = 0, BossAttack_Count = 0;
  /// A ball count of the end of a stage; the clear popup sets it back to 0.
  int tempBallCount = 0;
  /// Latches of the end decision.
  bool isBeforeClearCheck = false, isClearCheck = false, isOpenPopup = false;
  /// False for a target pot of an Endless stage.
  bool Pot_1_normal = true, Pot_2_normal = true, Pot_3_normal = true, Pot_4_normal = true, Pot_5_normal = true;
  /// The sprites of the five pots and the arrows over target pots (the scene may have none).
  engine::ObjectRef Pot_1, Pot_2, Pot_3, Pot_4, Pot_5;
  engine::ObjectRef Pot_Arrow_1, Pot_Arrow_2, Pot_Arrow_3, Pot_Arrow_4, Pot_Arrow_5;
  /// The goal string's entries after set-up.
  std::vector<std::string> Collect_Hole;
  engine::Ref<PopupManager> popupManager;
  engine::Ref<GamePlay_ItemManager> gamePlay_ItemManager;
  /// Where the honey-wave effect is placed, and the effect (shown by the success popup).
  engine::ObjectRef HoneywaveEffectPosition, Eff_Honeywave;
  // The debug messages' subscriptions, ended with the component.
  engine::Subscription forceClearSubscription, forceEndSubscription;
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
  /// Draws the five pots as ordinary or target pots (purple, arrow shown).
  void SetPotColor();
  /// Whether a stage record's `controller` names a game mode (1 to 5); a stage of any other value has
  /// no goal and must be refused at its start.
  static bool IsGameMode(int controller) { return controller >= 1 && controller <= 5; }
  /// A goal in flight (a bee, a honeycomb, a honey chip's piece) reached the goal picture: one goal off,
  /// the goal text and its pulse, then the end decision (`unlessPopping`: only when no pop is running).
  void GoalArrived(bool unlessPopping);
  /// Refreshes the achieved-goal count.
  void SetClearCount();
  /// The goal-reached pulse: in portrait "Eff_Collect_B" on the goal picture for 2 s (none without a
  /// goal picture), and the target-get sound.
  void TargetUI_Effect();
  /// Returns an effect to the pool after 2 s, if it is still out in the same spawn then.
  engine::Routine Effect_Despawn(engine::ObjectRef effect);
  /// The early decision: fixes STATE_SUCCESS or STATE_FAILED once the outcome is certain (the goal is
  /// judged before the shots; the score is reached at score_A <= Current_Score).
  void Before_ClearCheck();
  /// The end decision: once decided and nothing flies or pops, judges goal, score and shots again and
  /// runs the clear, zero-star or failure sequence (once per stage).
  void Check_GameClear();
  /// The boss stage's check 2.5 s after its last shot (routine "BossModeGameOverCheck_Delay").
  engine::Routine BossModeGameOverCheck_Delay();
  /// The clear's bonus shots and dropped bubbles are gone: the clear (or rate-me) popup opens 3 s later.
  void Open_SuccessPopup();
  engine::Routine Open_SuccessPopupDelay();
  /// The failed popup, 0.5 s after the request (once per stage).
  void Open_FailPopup();
  engine::Routine Open_FailPopupDelay();
  /// The five-more-bubbles offer was declined: counts the failure and opens the failed popup.
  void After_5Plus_Close();
  /// The second half of the zero-star sequence.
  void After_ZeroStar();
  /// Logs the end of a game.
  void AfterGameEnd(bool isClearLevel);
  /// Debug: the goal reached and the score at the first star; the clear follows.
  void ForceClear();
  /// Debug: one regular shot left.
  void ForceEnd();
  /// Clears the in-game leftovers (queue bubbles, booster glows, the goal entries).
  void ReSetInGame();
  /// The shooter character back to z 0 (x and y kept).
  void ReturnDarariPosition();
  /// Back to the world map.
  void MoveToLobby();

  /// Tests only: when set, receives the steps of the end sequences in order ("Darari:Finale",
  /// "Clear_RemainBubble", "LastFirecracker:3", "STATE_SUCCESS", "FailCount:0", "Popup:Failed" ...).
  static inline std::vector<std::string>* stepsForTests = nullptr;

 protected:
  void Start() override;

 private:
  void ShowTopBlockers(bool on);
  void ShowTotal();
  void ShowCurrent();
  void Step(const std::string& name);
  /// Fixes the outcome: closes the out-of-game popups, sets isBeforeClearCheck and the state.
  void Decide(bool success, const std::string& logLine);
  /// The first-star threshold and whether the score reaches it.
  float ScoreA();
  bool ScoreReached();
  int ShotsLeft();
  /// Fail count: set or moved by `delta` only while the level played is the highest cleared one.
  void TouchFailCount(bool reset, int delta);
  void MoveDarariZ(float z);
  void DarariAnimation(const char* kind);
  void QueenAnimation(Queen::Queen_AnimType type, const std::string& step);
  void ClearSequence();
  void ZeroStarSequence();
  void FailSequence();
  /// Plug and Endless: the entries cut to their second character; a ",N" entry sets the goal N.
  void ReadHoles(const std::string& pot_count);
};
