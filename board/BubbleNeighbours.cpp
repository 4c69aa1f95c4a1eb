#include "board/Bubble.h"

// ---- Neighbour finders: they find nothing until the landing's reactions are built ----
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
