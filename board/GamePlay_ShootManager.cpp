#include "board/GamePlay_ShootManager.h"

#include "board/Bubble.h"

void GamePlay_ShootManager::Awake() {}
void GamePlay_ShootManager::Force_Start() {}
void GamePlay_ShootManager::Init() {}
void GamePlay_ShootManager::FirstReadyBubble() {}
void GamePlay_ShootManager::ReadyBubble() {}
std::string GamePlay_ShootManager::MakeShootBubble() { return "Yellow_Bubble"; }
std::string GamePlay_ShootManager::Changing_mChangebubble(std::string name) { return name; }
void GamePlay_ShootManager::CheckRemainBubble_Change() {}
GamePlay_ShootManager::BubbleType GamePlay_ShootManager::GetBubbleType(const std::string&) { return BubbleType::None; }
void GamePlay_ShootManager::SetBallCountText(BubbleType) {}
void GamePlay_ShootManager::SetFriendsBallCountText() {}
void GamePlay_ShootManager::Shoot_Bubble() {}
void GamePlay_ShootManager::MoveToShootPoint() {}
void GamePlay_ShootManager::MoveToShootPoint_Complete() {}
void GamePlay_ShootManager::Changing_Bubble_Down() {}
void GamePlay_ShootManager::Changing_Bubble_Up() {}
bool GamePlay_ShootManager::IsChangeRefused() const { return true; }
void GamePlay_ShootManager::Change_Bubble() {}
void GamePlay_ShootManager::Chage_Bubble_Complete() {}
void GamePlay_ShootManager::MakeFireBall() {}
void GamePlay_ShootManager::MakeRainbowBall() {}
void GamePlay_ShootManager::ReadyBubble_LastRainBow() {}
void GamePlay_ShootManager::plusMoveReadyBubble() {}
void GamePlay_ShootManager::Check_BossMode_ShootingCount() {}
Bubble* GamePlay_ShootManager::MakeQueueBubble(const std::string&, engine::ObjectRef&, bool) { return nullptr; }
void GamePlay_ShootManager::ReturnQueueBubble(engine::Ref<Bubble>&) {}
void GamePlay_ShootManager::ApplyDungSprite() {}
engine::Routine GamePlay_ShootManager::LateClearCheck() { co_return; }
bool GamePlay_ShootManager::FindReferences() { return false; }
