#pragma once
// The eating step the beetle and the scorpion share: a bubble falling from the board that touches
// one of them is taken out of the fall and goes back to the pool, uncounted for score.
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/GamePlay_GameClearManager.h"

namespace BubbleEater {

/// The bubble of the other party when it is one falling from the board, else nullptr.
inline Bubble* FallingBubble(engine::Collision2D& collision) {
  Bubble* b = collision.gameObject().GetComponent<Bubble>();
  return b && b->isDroping ? b : nullptr;
}

/// Takes the bubble out of the fall (kinematic, a trigger), books it as a bubble gone from play unless
/// it is the last of its shot or drop, and readies it for reuse.
inline void TakeOut(Bubble& b) {
  b.isDroping = false;
  if (b.Bubble_rigidbody2D) b.Bubble_rigidbody2D->SetIsKinematic(true);
  if (b.mCircleCollider2D) b.mCircleCollider2D->SetIsTrigger(true);
  if (!b.isLastBubble && !b.isLastDropBubble) {
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless)
      if (engine::GameObject* o = FindSceneObject("GamePlay_GameClearManager"))
        if (auto* clear = o->GetComponent<GamePlay_GameClearManager>()) clear->BeforeCollect_Count += 1;
    GamePlayDatas::DestroyBubble_Count -= 1;
    b.CheckCurrentDestroyBallCount();
    b.CheckEndlessBubbleCount(100);  // no pot
  }
  if (b.obstacle_Img) b.obstacle_Img->gameObject().SetActive(true);
  b.bubble_Score = b.STANDARD_SCORE;
  if (engine::GameObject* board = b.Bubbles_Transform.get()) b.transform().SetParent(&board->transform());
  b.isLastBubble = false;
  b.isLastDropBubble = false;
  if (b.mCircleCollider2D) b.mCircleCollider2D->SetRadius(Bubble::kLandedRadius);
}

/// Gives the bubble back to the pool.
inline void Return(Bubble& b) {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  if (pool.IsSpawned(b.gameObject())) pool.Despawn(b.gameObject());
}

/// Switches the insect's own collider off or on.
inline void SetCollider(engine::GameObject& insect, bool on) {
  if (auto* c = insect.GetComponent<engine::CircleCollider2D>()) c->SetEnabled(on);
}

}  // namespace BubbleEater
