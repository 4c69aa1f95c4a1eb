#pragma once
// The boss queen beside the shooter on a Boss stage ("Queen_Effect_Set" from the pool "PoolManager"):
// one of four animations at a time, a gauge of five lamps that fills with the player's shots and the
// icon of the insect her attack brings. An attack shows for a second, then the queen returns to her
// default animation.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/Queen.h"

namespace engine {
class Pool;
class SpriteRenderer;
class World;
}  // namespace engine
class GamePlay_GameClearManager;

class QueenAnimation_Manager : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Queen_Effect_Set";

  engine::ObjectRef Anim_Default, Anim_Success, Anim_Fail, Anim_Attack;
  engine::ObjectRef Gauge_1, Gauge_2, Gauge_3, Gauge_4, Gauge_5;
  engine::ObjectRef Aurora_1, Aurora_2, Aurora_3, Aurora_4, Aurora_5;
  int GaugeCount = 0;
  int AttackMode = 0;
  Queen::Queen_AnimType CurrentQueenAnimType = Queen::Queen_AnimType::Default;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<engine::SpriteRenderer> Attack_Mode_Img;

  /// Reset at a Boss stage's start: the default animation, an empty gauge, the attack-mode icon.
  void Force_Start();
  /// Lamps 1 to `count` lit and lamp `count` highlighted, for 0 to 5; other counts are only stored.
  void SetGauge(int count);
  /// Shows exactly one animation; an attack also plays the swing and returns to default after 1 s
  /// unless the stage has ended meanwhile.
  void SetAnimation(Queen::Queen_AnimType type);
  /// Shows the icon of the stage's attack mode (hidden for mode 0; a mode outside 0 to 19 keeps it).
  void SetAttackMode();

  /// The icon sprite of an attack mode 1 to 19 (modes 18 and 19 share the dragonfly); empty otherwise.
  static const char* AttackIconName(int mode);
  /// Registers "Queen_Effect_Set" in `pool` (the pool "PoolManager" of the play scene), once.
  static void RegisterTemplate(engine::Pool& pool);

 private:
  engine::Routine ReturnToDefault();
  engine::ObjectRef* Lamp(int i);
  engine::ObjectRef* Aurora(int i);
};
