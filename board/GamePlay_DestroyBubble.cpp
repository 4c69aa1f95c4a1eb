#include "board/GamePlay_DestroyBubble.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"

using BubbleType = Define_GamePlay::BubbleType;

void GamePlay_DestroyBubble::Start() { Force_Start(); }

void GamePlay_DestroyBubble::Force_Start() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  // The score manager is looked up here too once the scoring is in the scene.
  FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager");
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
}

void GamePlay_DestroyBubble::ResetToPool(Bubble& b) {
  b.CurrentBubbleType = BubbleType::None;
  b.CurrentObstacleType = Define_GamePlay::ObstacleType::None;
  b.CurrentCollectType = Define_GamePlay::CollectType::None;
  b.CurrentPlugType = Define_GamePlay::PlugType::None;
  b.CurrentHoneyChipType = Define_GamePlay::HoneyChipType::None;
  b.CurrentClusterType = Define_GamePlay::ClusterType::None;
  b.FindHoneyChipColor = Define_GamePlay::HoneyChipColorType::None;
  b.isCluster = false;
  b.PosX = b.PosY = -1;
  b.bubble_Score = b.STANDARD_SCORE;
  b.isShoot = b.isTriggerChecking = false;
  b.isDroping = false;
  b.ReleaseOverlays();
  if (auto* col = b.mCircleCollider2D) {
    col->SetIsTrigger(true);
    // A shot keeps its flight radius, a falling bubble its falling one: neither carries into the next use.
    col->SetRadius(Bubble::kLandedRadius);
  }
  if (auto* body = b.Bubble_rigidbody2D) body->SetIsKinematic(true);
  b.transform().SetLocalScale({0.65f, 0.65f, 1});
  if (auto* img = b.obstacle_Img) img->gameObject().SetActive(true);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  if (pool.IsSpawned(b.gameObject())) pool.Despawn(b.gameObject());
}

void GamePlay_DestroyBubble::ResetBubble(int posX, int posY) {
  engine::Ref<Bubble>* cell = GamePlayDatas::Bubble_Tile.At(posX, posY);
  if (!cell) return;
  Bubble* b = cell->get();
  cell->reset();
  if (!b) return;
  ResetToPool(*b);
}

void GamePlay_DestroyBubble::DestroyBubble(Bubble&, std::vector<engine::Ref<Bubble>>) {}

void GamePlay_DestroyBubble::CheckRemainBubbleColorCount() {
  bubbleTypeList.clear();
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      const Bubble* b = board.At(x, y)->get();
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      BubbleType t = b->CurrentBubbleType;
      if (t < BubbleType::Green_Bubble || t > BubbleType::Yellow_Bubble) continue;
      bool known = false;
      for (BubbleType k : bubbleTypeList) known = known || k == t;
      if (!known) bubbleTypeList.push_back(t);
    }
}

// The riders' turn and the crystals' change come with the obstacle counts.
void GamePlay_DestroyBubble::CheckObstacleCount() {}

// Each insect's turn comes with its behaviour; the flags already say which ones are on the field.
void GamePlay_DestroyBubble::Check_Ant_Obstacle() {}
void GamePlay_DestroyBubble::Check_Flybug_Obstacle() {}
void GamePlay_DestroyBubble::Check_Cicada_Obstacle() {}
void GamePlay_DestroyBubble::Check_DungBeetle_Obstacle() {}

void GamePlay_DestroyBubble::FieldInsectsTurn() {
  Check_Ant_Obstacle();
  Check_Flybug_Obstacle();
  Check_Cicada_Obstacle();
  Check_DungBeetle_Obstacle();
}
