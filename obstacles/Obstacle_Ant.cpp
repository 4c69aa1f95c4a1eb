#include "obstacles/Obstacle_Ant.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Ant::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!Pot_Left.get()) Pot_Left = engine::ObjectRef(FindSceneObject("Pot_1"));
  if (!Pot_Right.get()) Pot_Right = engine::ObjectRef(FindSceneObject("Pot_5"));
}

void Obstacle_Ant::SetAnt_HP() {
  if (CountDown(Ant_HP)) Leave();
}

void Obstacle_Ant::DestroyObstacle() {
  AudioPlay_Manager::Ant_DisAppear();
  Ant_HP = kStartCount;
  Leave();
}

void Obstacle_Ant::Leave() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) d->isAnt = false;
  ReturnToPool();
}
