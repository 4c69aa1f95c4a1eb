#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Observable.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class Camera;
class TextRenderer;
}  // namespace engine
namespace Tarvello::LocalData {
struct JSON_Exchange_Honey_Root;
}
class Bubble;
class DarariAnimation_Manager;
class GamePlay_AimLine;
class GamePlay_Canon_Top;
class GamePlay_DestroyBubble;
class GamePlay_EffectManager;
class GamePlay_GameClearManager;
class GamePlay_ScoreManager;
class GamePlay_ShootManager;
class InGame_PopupItem;
class Tutorial_Manager;

/// Booster table ids (the SPEC_ITEM keys).
enum class eGamePlayItem : int { LongGuide = 7, Hammer = 8, Rainbow = 9, Swatter = 10, Add5Bubble = 11, Fireball = 13 };

/// The rewards of the retry wheel.
enum class EnumSpinReward : int {
  None = 0,
  More5Moves = 1,
  More15Moves = 2,
  LongguideLine = 3,
  RainbowBubble = 4,
  HoneyDipper = 5,
  FireBall = 6,
};

/// The five boosters of the play screen (scene object "GamePlay_ItemManager"): which buttons are
/// unlocked, the owned counts shown on them, using, arming and cancelling a booster, the hammer's tap,
/// the swatter's sweep, extra moves, and the purchase of boosters and five more bubbles with honey.
class GamePlay_ItemManager : public engine::Component {
 public:
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_AimLine> gamePlay_AimLine;
  engine::Ref<GamePlay_Canon_Top> gamePlay_Canon_Top;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;
  engine::Ref<InGame_PopupItem> inGame_PopupItem;
  /// The 2D UI camera ("MainCamera2d"): rays for the hammer's tap.
  engine::Ref<engine::Camera> mainCamera2d;
  /// Set by a tutorial that teaches a booster.
  engine::Ref<Tutorial_Manager> tutorial_Manager;
  /// The parent of the free insects, and the parent of the five booster buttons.
  engine::ObjectRef Obstacle_Set, Item_Port_Set;
  /// The dark layer shown while the hammer waits for its target.
  engine::ObjectRef Hammer_BlackBG;
  /// The bubbles raised above the dark layer.
  std::vector<engine::Ref<Bubble>> Hammer_Bubbles;

  bool isUsingFireball = false, isUsingRainbow = false, isUsingLongGuide = false, isUsingHammer = false,
       isUsingSwatter = false;
  bool isAvailable_Rainbow = false, isAvailable_LongGuide = false, isAvailable_Hammer = false,
       isAvailable_Swatter = false, isAvailable_Fireball = false;
  /// The count texts of the five buttons, and the add badges shown instead of a count of 0.
  engine::Ref<engine::TextRenderer> txt_RainbowCount_Port, txt_LongGuideCount_Port, txt_HammerCount_Port,
      txt_SwatterCount_Port, txt_FireballCount_Port;
  engine::ObjectRef Add_Rainbow_Port, Add_LongGuide_Port, Add_Hammer_Port, Add_Swatter_Port, Add_Fireball_Port;

  /// The component on "GamePlay_ItemManager", or nullptr.
  static GamePlay_ItemManager* FindInstance();

  /// Level start: references, unlocks, counts, every booster disarmed.
  void Force_Start();
  /// The button handlers (also called after a purchase).
  void UseItem_Rainbow();
  void UseItem_LongGuide();
  void UseItem_Hammer();
  void UseItem_Swatter();
  void UseItem_Fireball();
  void CancelItem_Rainbow();
  void CancelItem_Fireball();
  void CancelItem_Hammer();
  /// Cancels an armed rainbow or fireball (the quit popup, before the player leaves the stage).
  void CancelSelectedItem();
  /// Refreshes the counts and badges of the unlocked buttons.
  void SetItemCountText();
  /// The swatter's availability (polled every second by the stage controller).
  void FindObstacle_SwatterSetting();
  /// Extra moves from the retry wheel: 15 for More15Moves, else 5.
  void AddMoreMoveItem(EnumSpinReward type);
  /// The hammer's tap: each frame while armed and not yet striking.
  void Play_Hammer();
  /// The swatter's sweep, 0.5 s after its use (routine "Play_Swatter").
  engine::Routine Play_Swatter();
  /// Effects of the armed rainbow and fireball buttons end.
  void FireBall_Item_BT_Used();
  void RainBow_Item_BT_Used();
  /// The hammer's targets: every board bubble but the goal, dipper and honey-chip kinds the hammer
  /// cannot take (Q1-Q4, D1, T1, T3) is kept in Hammer_Bubbles and raised to local z -25, in front of
  /// the dark layer.
  void LiftHammerTargets();
  /// The raised bubbles back at their board depth (honey chips -1, the others 0); the list emptied.
  void LowerHammerTargets();
  /// Whether the hammer can take a bubble of this kind.
  static bool IsHammerTarget(int bubbleType);

  // ---- Purchase with honey ----
  /// Takes `honey` and hands a local result record for `cnt` of item `type` to Item_Buy_Result.
  void BuyItem(int type, int cnt, int honey);
  /// The result step of a purchase ("1", "0" or "-1").
  void Item_Buy_Result(const Tarvello::LocalData::JSON_Exchange_Honey_Root& record);
  /// Opens the five-more-bubbles page (the clear manager, when the balls ran out).
  void Buy_Item_Plus5Bubbles();
  /// Returns the extra-moves effect to the pool after 5 seconds.
  engine::Routine ResetPlus5_bubbleEffect(engine::ObjectRef effect);
  /// Tests only: when set, the result code a purchase hands to Item_Buy_Result in place of "1", as a
  /// failed exchange would answer.
  static inline const char* resultCodeForTests = nullptr;

 protected:
  void Update() override;

 private:
  /// The character cheers (Finale), and 2 s later shows Default or Bubbles5 by the balls left.
  void Cheer();
  engine::Routine ReturnDarariAnim();
  /// Goals still to reach on the board (BeforeCollect_Count - FloatingCollect_Count).
  int GoalsLeft();
  /// The score is still below the first star.
  bool BelowFirstStar();
  /// A tutorial that teaches a booster is showing on `level`.
  bool TutorialShowing(int level) const;
  /// A tutorial that teaches a booster is showing on a level above `level`.
  bool TutorialShowingAbove(int level) const;
  /// A stink bug holds the cannon.
  bool StinkBugHolds();
  /// Opens the purchase page of the booster `name`.
  void Buy(const std::string& name);
  /// The owned count drops by one (or grows by one for a refund), the record is saved and the buttons
  /// are refreshed.
  void ChangeOwned(engine::Observable<int32_t>& count, int by);
  /// The shared cancel of an armed rainbow ball or fireball.
  void CancelItemBall(bool fireball);
  /// The board bubble under a world point (the nearest centre when several colliders hold it).
  static Bubble* BoardBubbleAt(engine::Vec2 point);
  /// Finds the scene references that are still empty.
  void FindReferences();

  /// A press came while the hammer was armed: only the release of such a press strikes (the release of
  /// the tap that armed or bought the hammer does not).
  bool hammerPressed_ = false;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager_;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager_;
  engine::Ref<DarariAnimation_Manager> darariAnimation_Manager_;
  /// The extra-moves step shared by a bought five more and the retry wheel's reward: `moves` more balls
  /// with the effect `effect`, the music back by the combo, the queue rebuilt, the clear check, play
  /// resumed; the character shows Bubbles5 (always when `fiveLeftFace`, else below 6 balls).
  void AddMoves(int moves, const char* effect, bool fiveLeftFace);
};
