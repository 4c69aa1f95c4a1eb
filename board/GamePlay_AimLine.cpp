#include "board/GamePlay_AimLine.h"

#include "board/Bubble.h"

void GamePlay_AimLine::Awake() {}
void GamePlay_AimLine::Update() {}
void GamePlay_AimLine::Force_Start() {}
void GamePlay_AimLine::Init() {}
void GamePlay_AimLine::FirstDrawGuideLine() {}
void GamePlay_AimLine::DrawGuideLine() {}
void GamePlay_AimLine::DeleteGuideLine() {}
Bubble* GamePlay_AimLine::CollisionCheckBetweenBubblesAndDot(const engine::Transform&) const { return nullptr; }
int GamePlay_AimLine::ModeFor(Define_GamePlay::BubbleType) { return 6; }
const char* GamePlay_AimLine::TemplateFor(int) { return "Aim_RainBow"; }
