#include "stage/GamePlay_EffectManager.h"

void GamePlay_EffectManager::AddLastDropBubbleCount() { ++LastDropBubbleCount; }
void GamePlay_EffectManager::CanonFireEffect() {}
void GamePlay_EffectManager::LongGuideLine_Effect_Spawn() {}
void GamePlay_EffectManager::LongGuideLine_Effect_DeSpawn() {}
void GamePlay_EffectManager::FireBallBubble_Spawn(Bubble&) {}
void GamePlay_EffectManager::FireBallBubble_Despawn(Bubble&) {}
void GamePlay_EffectManager::RainBowBubble_Spin_Spawn(Bubble&) {}
void GamePlay_EffectManager::RainBowBubble_Spin_Despawn() {}
void GamePlay_EffectManager::FeatherBall_Effect_Spawn(Bubble&) {}
