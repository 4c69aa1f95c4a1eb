#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}
class Bubble;

/// The pooled effects of play (scene object "GamePlay_EffectManager"), each spawner returning its own
/// effect. The effect pictures come with the effects catalogue; the board's calls stand already.
class GamePlay_EffectManager : public engine::Component {
 public:
  /// Bubbles of the stage-end drop counted so far.
  int LastDropBubbleCount = 0;
  /// The long guide's glow on the cannon, while spawned.
  engine::ObjectRef LongGuideLine_Effect;

  /// Counts one bubble of the stage-end drop.
  void AddLastDropBubbleCount();
  /// The cannon's fire flash.
  void CanonFireEffect();
  void LongGuideLine_Effect_Spawn();
  void LongGuideLine_Effect_DeSpawn();
  void FireBallBubble_Spawn(Bubble& bubble);
  void FireBallBubble_Despawn(Bubble& bubble);
  void RainBowBubble_Spin_Spawn(Bubble& bubble);
  void RainBowBubble_Spin_Despawn();
  void FeatherBall_Effect_Spawn(Bubble& bubble);
};
