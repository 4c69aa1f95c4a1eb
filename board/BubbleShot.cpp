#include "board/Bubble.h"

void Bubble::Shoot() {}
void Bubble::ShootLogic() {}
void Bubble::FixedUpdate() { ShootLogic(); }
bool Bubble::CheckRayCast(engine::Vec2, engine::Vec2) { return false; }
void Bubble::CheckCollision(engine::Collider2D&, bool) {}
void Bubble::OnTriggerEnter2D(engine::Collider2D&) {}
void Bubble::CheckCollision_Process(engine::Collider2D&) {}
std::pair<int, int> Bubble::CheckCloseRange(engine::Vec3) const { return {-1, -1}; }
void Bubble::FireBall_End() {}
engine::Routine Bubble::DelayCollectObj(engine::Ref<Bubble>) { co_return; }
bool Bubble::CheckSpiderArround() { return false; }
void Bubble::SetSpiderArroundBubble() {}
bool Bubble::CheckSpikeArround() { return false; }
bool Bubble::CheckTornadoArround() { return false; }
Bubble* Bubble::CheckM1Arround() { return nullptr; }
bool Bubble::CheckD1Arround() { return false; }
bool Bubble::CheckHoneyChipColor(Define_GamePlay::HoneyChipColorType, Bubble*) { return false; }
void Bubble::ReturnSmokeArround() {}
bool Bubble::CheckBrokenStoneArround(std::vector<engine::Ref<Bubble>>&) { return false; }
void Bubble::SetSpikeReaction() {}
void Bubble::SetTornadoReaction() {}
void Bubble::ShowCollisionAction() {}
