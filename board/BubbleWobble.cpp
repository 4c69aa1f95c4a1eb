// The springy wobble of a landing.
#include "board/Bubble.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "board/SpringPhysicsManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

// The share of the flight direction, or of the distance between two cells, a bubble is pushed by.
constexpr float kPushShare = 0.125f;
// Seconds of each step of the wobble, and its (motionless) count.
constexpr float kStepSeconds = 0.1f;
constexpr float kElasticCount = 2;

bool IsPlainColour(Define_GamePlay::BubbleType t) {
  return t >= Define_GamePlay::BubbleType::Green_Bubble && t <= Define_GamePlay::BubbleType::Yellow_Bubble;
}

}  // namespace

void Bubble::ShowCollisionAction() {
  for (const GameUtils::Cell& c : GameUtils::Neighbours(PosX, PosY)) SetAroundCollisionBall(c.x, c.y);
  SetAroundCollisionBall(PosX, PosY);
}

void Bubble::SetAroundCollisionBall(int x, int y) {
  Bubble* b = AtCell(x, y);
  if (!b || !IsPlainColour(b->CurrentBubbleType)) return;
  if (!mSpringPhysicsManager) mSpringPhysicsManager = engine::ObjectRef(FindSceneObject(SpringPhysicsManager::kName));
  engine::GameObject* managerObj = mSpringPhysicsManager.get();
  auto* manager = managerObj ? managerObj->GetComponent<SpringPhysicsManager>() : nullptr;
  if (!manager) return;

  const bool isSelf = x == PosX && y == PosY;
  engine::Vec3 push;
  if (isSelf) {
    push = bubbleShoot_lDirection * kPushShare;
  } else {
    engine::Transform& own = mTransform ? *mTransform : transform();
    engine::Transform& other = b->mTransform ? *b->mTransform : b->transform();
    push = (other.localPosition() - own.localPosition()) * kPushShare;
  }
  manager->AddForce(b->TweenCount, *b, push, kStepSeconds, kElasticCount, isSelf);
}
