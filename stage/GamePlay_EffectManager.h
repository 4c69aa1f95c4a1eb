#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Bubble;
class GamePlay_AimLine;
class GamePlay_BubbleSetter;
class GamePlay_Canon_Top;
class GamePlay_DestroyBubble;
class GamePlay_GameClearManager;
class GamePlay_ItemManager;
class GamePlay_ShootManager;

/// The pooled effects of play (scene object "GamePlay_EffectManager"): the pop of each bubble, the
/// muzzle flash, bombs, drops into pots, rainbow hits, the one glow on the cannon and the auras of a
/// ready rainbow or fireball ball. Each effect is spawned by template name from "PoolManager", placed,
/// its particles played, and returned after its lifetime by a timed routine of this component. A
/// template the pool lacks is skipped: the spawner returns nullptr. It also runs the end of a won
/// stage: the unused balls fired as a firecracker, the gate that opens the success popup once every
/// bonus ball and dropped bubble has landed, the acorn and pot score texts and the honey-chip flight.
class GamePlay_EffectManager : public engine::Component {
 public:
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_AimLine> gamePlay_AimLine;
  engine::Ref<GamePlay_ItemManager> gamePlay_ItemManager;
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::Ref<GamePlay_Canon_Top> gamePlay_Canon_Top;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// The cannon's muzzle ("Canon_Gun"; the cannon "Canon_Top" when the scene has no muzzle) and the
  /// ready-ball position ("Shoot_StartPos").
  engine::ObjectRef Canon_TopPos, Canon_ShootPos;
  /// The one glow on the cannon, while spawned.
  engine::ObjectRef LongGuideLine_Effect;
  /// The aura of a ready rainbow ball, and of a ready fireball, while spawned.
  engine::ObjectRef RainbowBubble_Spin_Effect, FireBallBubble_Effect;
  /// A rainbow pop is under way: every popped bubble shows the rainbow pop.
  bool isRainbowBubble_Destroyed = false;
  /// The glow slot of each booster button, while armed.
  engine::ObjectRef RainBow_Item_BT_Eff_Port, LongGuide_Item_BT_Eff_Port, Hammer_Item_BT_Eff_Port,
      Swatter_Item_BT_Eff_Port, FireBall_Item_BT_Eff_Port;
  /// The five booster buttons ("Item_Ranbow_BT", "Item_LongGuide_BT", "Item_Hammer_BT",
  /// "Item_Swatter_BT", "Item_FireBall_BT" when not set).
  engine::ObjectRef Item_Ranbow_BT_Port, Item_LongGuide_BT_Port, Item_Hammer_BT_Port, Item_Swatter_BT_Port,
      Item_FireBall_BT_Port;

  // ---- The end of a won stage ----
  /// The wall shown while the end sequence runs ("Endless_Wall"), the bonus-time banner
  /// ("Bonus_BubbleTime").
  engine::ObjectRef Endless_Wall, Bonus_BubbleTime;
  /// Bonus balls of the firecracker not landed yet.
  int LastBubbleCount = 0;
  /// Board bubbles dropped at the clear not landed yet.
  int LastDropBubbleCount = 0;
  /// The acorn bonus texts over pots 1, 2, 4, 5 ("Bonus_Combo_N") and their running rise and fade.
  engine::ObjectRef Bonus_Combo_1, Bonus_Combo_2, Bonus_Combo_4, Bonus_Combo_5;
  engine::TweenRef currentTween_1, currentTween_2, currentTween_4, currentTween_5;
  engine::TweenRef currentalpha_1, currentalpha_2, currentalpha_4, currentalpha_5;
  /// The score texts over pots 1 to 5 ("Pot_Score_N") and their running rise and fade.
  engine::ObjectRef Pot_Score_1, Pot_Score_2, Pot_Score_3, Pot_Score_4, Pot_Score_5;
  engine::TweenRef currentScoreTween_1, currentScoreTween_2, currentScoreTween_3, currentScoreTween_4,
      currentScoreTween_5;
  engine::TweenRef currentScorealpha_1, currentScorealpha_2, currentScorealpha_3, currentScorealpha_4,
      currentScorealpha_5;

  /// Ready for a new stage: both end counts back to 0, so a leftover of the last stage cannot open the
  /// next clear's popup early.
  void Force_Start();
  /// The end of a won stage with `count` balls left: the board dropped, aiming stopped, the ready and
  /// next bubbles returned and `count` bonus balls loaded at the cannon, fired 2 s later; with none the
  /// success popup opens at once when nothing is left to land.
  void LastFirecracker(int count);
  /// Counts one board bubble dropped at the clear.
  void AddLastDropBubbleCount();
  /// A bonus ball landed (one less to wait for), then the gate.
  void SetLastBubbleCount();
  /// A board bubble dropped at the clear landed, then the gate.
  void SetLastDropBubbleCount();
  /// The gate: in STATE_SUCCESS, once every bonus ball and dropped bubble has landed, hides the wall,
  /// shows the top blockers again and opens the success popup.
  void CheckShowPopup();
  /// The acorn bonus text over acorn 1, 2, 4 or 5 rises and fades (other numbers do nothing).
  void Bonus_ComboEffect(int BonusNum);
  /// The score text over pot 1 to 5 rises and fades (other numbers do nothing).
  void Add_PotScoreEffect(int PotNum);
  /// Starts the flight of a broken honey chip's flying piece to the goal picture (one goal on arrival).
  void StartDelay_Effect(engine::Transform& honeyChip);
  /// A broken honey chip's goal reaching the goal picture: 500 points, one goal off the counters, and the
  /// end decision once no pop is running. The flight ends here; a chip with no piece to fly (its picture
  /// missing) arrives at once, so its goal is never left in flight.
  void HoneyChipArrived();

  // ---- Timed effects ----
  /// The pop of the bubble in board cell (posX, posY), by kind (fireball pop, rainbow pop, colour,
  /// wooden, stone, hard stone); 1 s (a hard stone's crack 0.2 s at scale 0.85).
  engine::GameObject* Effect_BubbleDestroyed(int posX, int posY, int bubbleType);
  /// The template of the pop effect Effect_BubbleDestroyed shows now for `bubbleType`.
  std::string BubbleDestroyedTemplate(int bubbleType);
  /// The muzzle flash "Eff_Cannon_P" at the muzzle with its rotation, 0.8 s.
  engine::GameObject* CanonFireEffect();
  /// "Bomb_Boom" at a popped bomb or feather ball, 1 s.
  engine::GameObject* BombEffect(engine::Transform& bubble);
  /// "Eff_Drop" above a pot named "Hole_1" to "Hole_5" (nothing for any other name), 1 s.
  engine::GameObject* Effect_BubbleInHole(engine::Transform& pot);
  /// "Eff_Rainbow_big" where a rainbow ball hits, 0.8 s.
  engine::GameObject* RainBowBubble_Destroy_Effect(engine::Transform& pos);
  /// Returns an acorn's hit effect to the pool after 2 s.
  void Despawn_BonusEffect(engine::Transform& effect);
  /// The hammer's strike "NewHoneyDipper" just below `obj`, 1 s.
  engine::GameObject* Hammer_Effect(engine::Transform& obj);
  /// The swatter's sweep "Eff_Obstacle_Eliminato" over the board; 2 s later the swatter use ends.
  engine::GameObject* Swatter_Effect_Spawn();

  // ---- Booster-button glows (arm: one glow on the button; disarm: the glow returned) ----
  void RainBow_Item_BT_Using();
  void RainBow_Item_BT_Used();
  void LongGuide_Item_BT_Using();
  void LongGuide_Item_BT_Used();
  void Hammer_Item_BT_Using();
  void Hammer_Item_BT_Used();
  void Swatter_Item_BT_Using();
  void Swatter_Item_BT_Used();
  /// Arms the fireball button's glow only while the ready ball is a fireball.
  void FireBall_Item_BT_Using();
  void FireBall_Item_BT_Used();

  // ---- The cannon's glow ----
  /// The glow of the ready ball's kind on the cannon (none while a dung beetle is about).
  engine::GameObject* LongGuideLine_Effect_Spawn();
  /// Returns the cannon's glow.
  void LongGuideLine_Effect_DeSpawn();
  /// The rainbow, fireball (only for a ready fireball) and feather glows on the cannon.
  engine::GameObject* RainBowBubble_Effect_Spawn();
  engine::GameObject* FireBubble_Effect_Spawn();
  engine::GameObject* FeatherBall_Effect_Spawn(Bubble& bubble);
  /// The bomb's glow on the cannon.
  engine::GameObject* Bomb_Effect_Spawn();

  // ---- Ready-ball auras ----
  /// The spinning aura "Eff_Rainbow_turn" beside a ready rainbow ball (once).
  engine::GameObject* RainBowBubble_Spin_Spawn(Bubble& bubble);
  void RainBowBubble_Spin_Despawn();
  void RainBowBubble_Changing_Spin_Despawn() { RainBowBubble_Spin_Despawn(); }
  /// The fireball aura "Fireball" on a ready fireball (once), with the ball's own glow switched on.
  engine::GameObject* FireBallBubble_Spawn(Bubble& bubble);
  /// Returns the fireball aura.
  void FireBallBubble_Despawn(Bubble& bubble);

  /// Returns `effect` to the pool after `time` seconds (its particles stopped first), if it is still
  /// out in the same spawn then.
  engine::Routine ResetItem(engine::ObjectRef effect, float time);
  /// Returns `effect` to the pool after `time` seconds without touching its particles.
  engine::Routine AnimatorResetItem(engine::ObjectRef effect, float time);

  /// Registers the placeholder templates of the play's effects on "PoolManager" (those missing).
  static void RegisterTemplates();
  /// Adds the play scene step "stage.effects.templates" (order 160) that registers them.
  static void AddTemplateStep();

 protected:
  void Awake() override;

 private:
  Bubble* ReadyBubble();
  engine::GameObject* SpawnTimed(const std::string& name, engine::Vec3 position, float lifetime,
                                 engine::Transform* parent = nullptr);
  engine::GameObject* SpawnCannonGlow(const std::string& name, bool stopOld);
  void ArmButton(engine::ObjectRef& slot, const std::string& name, engine::ObjectRef& button);
  void FindScene();
  void FindEndObjects();
  engine::Routine Fire_FireCracker(std::vector<engine::ObjectRef> balls);
  engine::Routine ResetItem_Swatter(engine::ObjectRef effect, float time);
  engine::Routine HoneyChipFlight(engine::ObjectRef chip);
  void RiseText(engine::ObjectRef& text, engine::TweenRef& rise, engine::TweenRef& fade, float fromY, float toY,
                float duration);
};
