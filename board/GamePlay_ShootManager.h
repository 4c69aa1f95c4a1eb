#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/Define_GamePlay.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class TextRenderer;
class Transform;
}  // namespace engine

class Bubble;
class GamePlay_AimLine;
class GamePlay_BubbleSetter;
class GamePlay_Canon_Top;
class GamePlay_DestroyBubble;
class GamePlay_EffectManager;
class GamePlay_GameClearManager;
class GamePlay_ItemManager;
class DarariAnimation_Manager;
class QueenAnimation_Manager;
class Tutorial_Manager;

/// The shot queue (scene object "GamePlay_ShootManager"): the player's supply of balls and the two
/// bubbles beside the cannon, the ready bubble (fired next, in the ready slot) and the next bubble
/// (in the next slot, swappable). It draws new queue bubbles from the stage's colour shares with at
/// most two alike in a row, narrows the draw to the colours left on the board, refills after each
/// shot, moves the next bubble into the cannon, swaps the two and shows the ball count.
///
/// Balls left are `ballCount` + `Ball_Count_Kathy` everywhere in play.
class GamePlay_ShootManager : public engine::Component {
 public:
  using BubbleType = Define_GamePlay::BubbleType;

  // ---- references, found by scene object name at level start where empty ----
  engine::Ref<GamePlay_AimLine> gamePlay_AimLine;
  engine::Ref<GamePlay_Canon_Top> gamePlay_Canon_Top;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<DarariAnimation_Manager> darariAnimation_Manager;
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::Ref<GamePlay_ItemManager> gamePlay_ItemManager;
  /// The boss queen of a boss stage (spawned at level start).
  engine::Ref<QueenAnimation_Manager> queenAnimation_Manager;
  /// Set by a tutorial; forgotten at every level start.
  engine::Ref<Tutorial_Manager> tutorial_Manager;

  // ---- the queue ----
  /// The ready slot ("Shoot_StartPos"): parent of the ready bubble, at the cannon's mouth.
  engine::ObjectRef ShootStartPos_Transform;
  /// The next slot ("Shoot_ReadyPos"): parent of the next bubble.
  engine::ObjectRef ShootReadyPos_Transform;
  /// The swap pivot ("Rotation_Pos"), halfway between the two slots.
  engine::ObjectRef Rotation_Pos;
  engine::Ref<Bubble> mReadyBubble;
  engine::Ref<Bubble> mChangeBubble;
  /// The bubble fired last (set by the shot).
  engine::Ref<Bubble> beforeReadyBubble;
  BubbleType CurrentReadyBubbleType = BubbleType::None;
  int ballCount = 0;
  /// Extra balls of a friend character, spent before ballCount; nothing adds to them yet.
  int Ball_Count_Kathy = 0;
  /// The count on screen, and the friend's extra as "(+n)".
  engine::TextRenderer* Ball_Count_Text = nullptr;
  engine::TextRenderer* Ball_Count_Kathy_Text = nullptr;
  /// The aim line is being drawn (set by the cannon).
  bool isDrawAimLine = false;
  /// A queue movement (refill or swap) is running.
  bool isChanging = false;
  /// Boss mode: shots counted toward the queen's next attack (her gauge).
  int Shooting_Count = 0;
  /// Run limit of the colour draw.
  int Before_Color = 0;
  int MakeSameBubbleCount = 0;
  /// Only one plain colour is left on the board: the run limit is off.
  bool isOnlyOneColor = false;
  /// The remaining-colour update has just rebuilt the queue.
  bool isRemainChange = false;
  /// The level's first pair has not been made yet.
  bool isFirstMake = false;
  /// A dung beetle's run is under way: no step of the queue returns the state to ready meanwhile.
  bool isDungBeetle_Start = false;
  /// x of the side walls for the flying shot (world units).
  float Aim_Area = 2.85f;

  int Ball_Count() const { return ballCount; }
  /// `ballCount` + `Ball_Count_Kathy`.
  int BallsLeft() const { return ballCount + Ball_Count_Kathy; }

  /// Level start: references, the queen of a boss stage, Init, the cannon's start, the stage's balls,
  /// both slots.
  void Force_Start();
  /// Empties the queue and the counters.
  void Init();
  /// The boss queen beside the shooter, taken from the pool at a Boss stage's start.
  void SpawnQueen();
  /// Builds both slots anew.
  void FirstReadyBubble();
  /// Refills the next slot after the queue moved on.
  void ReadyBubble();
  /// A template name drawn from the colour shares (at most two alike in a row).
  std::string MakeShootBubble();
  /// `name`, or a colour drawn from the colours on the board when three or fewer are left.
  std::string Changing_mChangebubble(std::string name);
  /// The colour shares become equal shares of the colours left on the board; a queue bubble of a
  /// colour no longer there is replaced.
  void CheckRemainBubble_Change();
  /// "Green_Bubble" 1 ... "Yellow_Bubble" 4, anything else None.
  static BubbleType GetBubbleType(const std::string& name);
  /// Spends a ball for a fired bubble of `kind` and shows the count.
  void SetBallCountText(BubbleType kind);
  void SetFriendsBallCountText();

  // ---- moves ----
  /// Fires the ready bubble.
  void Shoot_Bubble();
  /// Moves the next bubble into the cannon (0.2 s).
  void MoveToShootPoint();
  void MoveToShootPoint_Complete();
  /// The swap control's pressed and released handlers.
  void Changing_Bubble_Down();
  void Changing_Bubble_Up();
  /// Whether the swap control is refused now (no pair, an item ball ready, aiming, one ball left).
  bool IsChangeRefused() const;
  void Change_Bubble();
  void Chage_Bubble_Complete();
  /// Turn the ready bubble into an item ball (boosters).
  void MakeFireBall();
  void MakeRainbowBall();
  /// A colour bubble waits in the next slot behind an item ball with one ball left.
  void ReadyBubble_LastRainBow();
  void ReadyBubble_LastRainBow_ForItemUse() { ReadyBubble_LastRainBow(); }
  /// Rebuilds the queue after extra moves.
  void plusMoveReadyBubble();

  using BubbleList = std::vector<engine::Ref<Bubble>>;

  // ---- the boss queen's attack ----
  /// A shot of a Boss stage: counted, and the queen's gauge shows the count.
  void BossMode_ShootCount();
  /// End of a Boss turn: with no balls left the count and gauge empty; after the fifth counted shot the
  /// queen attacks (STATE_BOSSATTACK until the last projectile's reset; at once when nothing changed).
  void Check_BossMode_ShootingCount();
  /// Plain bubbles with nothing on them, on a cell and not falling, in the rows from ViewBubbleCount
  /// above the lowest occupied row down.
  BubbleList BossAttackCandidates();
  /// Changes up to BossAttack_Count of `candidates`, each at most once: a new colour in mode 0, the
  /// marker of the mode otherwise; a projectile flies to each.
  void ChangeBubble_BossMode(BubbleList candidates);
  /// A plain colour drawn among the three others; any other kind unchanged.
  static BubbleType CheckChangeBubbleColor(BubbleType kind);
  /// The projectile of `bubble`'s colour from the queen to the bubble (0.3 s).
  void Queen_Attack_Effect(Bubble& bubble, int mode);
  /// A projectile arrived: the bubble shows its change, the attack effect shows, the reset follows.
  void Queen_Attack_Effect_End(engine::Ref<Bubble> bubble, engine::GameObject* projectile, engine::GameObject* gauge);

  // ---- the stink bug's forced shots ----
  /// After a refill while a stink bug holds the cannon: the next forced shot is scheduled, or the
  /// cannon given back once its shots are spent.
  void ScheduleStinkBugShot();

 protected:
  void Awake() override;

 private:
  /// Spawns a queue bubble of template `name` and sets it up in `slot`.
  Bubble* MakeQueueBubble(const std::string& name, engine::ObjectRef& slot, bool ready);
  /// Returns a queue bubble to the pool (when it is still a spawned, unfired queue bubble) and forgets it.
  void ReturnQueueBubble(engine::Ref<Bubble>& bubble);
  /// While a dung beetle is active, the queue bubbles (the ready one only with `readyToo`) show "Bubble_Dung".
  void ApplyDungSprite(bool readyToo = true);
  engine::Routine LateClearCheck();
  engine::Routine ChangeBubbleEffectReset(engine::ObjectRef effect);
  engine::Routine Queen_Reset(engine::ObjectRef gaugeEffect);
  /// The attack's turn is handed back: the clear check, then STATE_READY unless the stage ended or a
  /// dung beetle's run holds it.
  void FinishBossAttack();
  engine::Routine Delay_StinkBug();
  engine::Routine Shoot_LastStink();
  bool FindReferences();

  /// The end decision, reached through the board builder.
  GamePlay_GameClearManager* ClearManager();
  /// Before_ClearCheck, then Check_GameClear.
  void ClearCheck();
  /// The state becomes STATE_READY unless it is one of `unless` or a dung beetle's run is under way.
  void ReturnToReady(std::initializer_list<int> unless);
  /// The long guide is on.
  bool LongGuideOn() const;
  /// Which plain colours (kinds 1 to 4, indexed by kind) the board's active bubbles hold.
  static std::array<bool, 5> ColoursOnBoard();
  /// Whether a draw from the shares can give nothing but `colour` (the Yellow remainder aside).
  static bool OnlyDrawableColour(int colour);

  /// The character's `Bubbles5` look, kept here while the character is not in the scene.
  bool bubbles5Shown_ = false;
  /// The remaining-colour update is running (its refills must not start it again).
  bool inRemainUpdate_ = false;
  /// The running refill and swap movements.
  engine::TweenRef moveTween_, swapTween_;
};
