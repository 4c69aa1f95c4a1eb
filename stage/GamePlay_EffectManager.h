#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Bubble;
class GamePlay_BubbleSetter;
class GamePlay_Canon_Top;
class GamePlay_DestroyBubble;
class GamePlay_ShootManager;

/// The pooled effects of play (scene object "GamePlay_EffectManager"): the pop of each bubble, the
/// muzzle flash, bombs, drops into pots, rainbow hits, the one glow on the cannon and the auras of a
/// ready rainbow or fireball ball. Each effect is spawned by template name from "PoolManager", placed,
/// its particles played, and returned after its lifetime by a timed routine of this component. A
/// template the pool lacks is skipped: the spawner returns nullptr.
class GamePlay_EffectManager : public engine::Component {
 public:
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
  /// Bubbles of the stage-end drop counted so far.
  int LastDropBubbleCount = 0;

  /// Bubbles of the last shot's bonus still in flight (the end of a cleared stage counts them).
  int LastBubbleCount = 0;
  /// Counts one bubble of the stage-end drop.
  void AddLastDropBubbleCount();
  /// A bonus bubble of the stage end landed; a bubble of the stage-end drop landed. The success
  /// sequence's gate on both counts comes with the end of a stage.
  void SetLastBubbleCount();
  void SetLastDropBubbleCount();
  /// The score text over pot 1 to 5 and the bonus text over acorn 1, 2, 4 or 5 rise and fade; they
  /// belong to the HUD, which shows them once it joins the game (other numbers do nothing).
  void Add_PotScoreEffect(int PotNum);
  void Bonus_ComboEffect(int BonusNum);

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

  // ---- The cannon's glow ----
  /// The glow of the ready ball's kind on the cannon (none while a dung beetle is about).
  engine::GameObject* LongGuideLine_Effect_Spawn();
  /// Returns the cannon's glow.
  void LongGuideLine_Effect_DeSpawn();
  /// The rainbow, fireball (only for a ready fireball) and feather glows on the cannon.
  engine::GameObject* RainBowBubble_Effect_Spawn();
  engine::GameObject* FireBubble_Effect_Spawn();
  engine::GameObject* FeatherBall_Effect_Spawn(Bubble& bubble);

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
  void FindScene();
};
