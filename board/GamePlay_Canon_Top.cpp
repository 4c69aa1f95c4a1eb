#include "board/GamePlay_Canon_Top.h"

#include "board/GamePlay_AimLine.h"

void GamePlay_Canon_Top::Awake() {}
void GamePlay_Canon_Top::Update() {}
void GamePlay_Canon_Top::SeeArrow() {}
void GamePlay_Canon_Top::Shoot_AimReady() {}
void GamePlay_Canon_Top::Force_Start() {}
void GamePlay_Canon_Top::Shoot_AimInit() {}
void GamePlay_Canon_Top::SetStinkBug_Aim() {}
void GamePlay_Canon_Top::After_Hammer() {}
engine::Routine GamePlay_Canon_Top::HammerDelay() { co_return; }
float GamePlay_Canon_Top::AimAngle() const { return 0; }
bool GamePlay_Canon_Top::ControlHit() const { return false; }
void GamePlay_Canon_Top::StopDrawing() {}
void GamePlay_Canon_Top::StartDrawing() {}

void _AimPlay::Start() {}
