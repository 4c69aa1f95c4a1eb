#include "obstacles/Obstacle_Scorpion.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "obstacles/BubblePopEffect.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Scorpion::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!Pot_Right.get()) Pot_Right = engine::ObjectRef(FindSceneObject("Scorpion_Pos_R"));
  if (!Pot_Left.get()) Pot_Left = engine::ObjectRef(FindSceneObject("Scorpion_Pos_L"));
  Move_Tweener.Kill();
  Move_Tweener.reset();
  isMoving = false;
  if (engine::GameObject* right = Pot_Right.get()) {
    engine::Vec3 p = right->transform().position();
    transform().SetPosition({p.x + 0.03f, p.y + 0.89f, p.z - 5});
    RightMovePos = p.x + 0.03f;
  }
  if (engine::GameObject* left = Pot_Left.get()) LeftMovePos = left->transform().position().x - 0.03f;
  AudioPlay_Manager::Scorpion_Appear();
}

void Obstacle_Scorpion::KillLeave() {
  AudioPlay_Manager::Scorpion_DisAppear();
  Move_Tweener.Kill();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Scorpion::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  Scorpion_HP = kStartCount;
  ReturnToPool();
}

void Obstacle_Scorpion::DestroyImmidiate() {
  Scorpion_HP = kStartCount;
  ReturnToPool();
}

void Obstacle_Scorpion::Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type) {
  BubblePopEffect::Show(bubble, type);
}
