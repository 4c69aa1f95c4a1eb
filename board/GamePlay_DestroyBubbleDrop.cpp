#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/Obstacle_Spider.h"
#include "stage/Bee_Bubble.h"
#include "stage/GamePlay_GameClearManager.h"

using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;

namespace {

engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

bool IsFallingKind(const Bubble& b) {
  const BubbleType t = b.CurrentBubbleType;
  if (t >= BubbleType::Green_Bubble && t <= BubbleType::Yellow_Bubble) return true;
  if (t == BubbleType::M1 || t == BubbleType::FeatherBall) return true;
  if (t >= BubbleType::O41 && t <= BubbleType::O46) return true;
  if (t == BubbleType::Spider || t == BubbleType::Spider_Arround || t == BubbleType::Larva) return true;
  return b.CurrentObstacleType == ObstacleType::O47 || b.CurrentObstacleType == ObstacleType::O48;
}

bool IsBee(BubbleType t) { return t >= BubbleType::Q1 && t <= BubbleType::Q4; }

// The bee's flight variant: 1 for Q1, 2 for Q2, 3 for the others.
int BeeVariant(BubbleType t) { return t == BubbleType::Q1 ? 1 : t == BubbleType::Q2 ? 2 : 3; }

// A running wobble of the bubble stops and its scale goes back.
void StopWobble(Bubble& b) {
  if (!b.collisionTween_position.IsActive() && !b.collisionTween_scale.IsActive()) return;
  b.collisionTween_position.Kill();
  b.collisionTween_scale.Kill();
  b.transform().SetLocalScale({0.65f, 0.65f, 1});
}

// Kinds, honey-chip colour and cluster flag as a bubble leaving the board has them.
void ClearKinds(Bubble& b) {
  b.CurrentBubbleType = BubbleType::None;
  b.CurrentObstacleType = ObstacleType::None;
  b.CurrentHoneyChipType = Define_GamePlay::HoneyChipType::None;
  b.CurrentClusterType = Define_GamePlay::ClusterType::None;
  b.CurrentCollectType = Define_GamePlay::CollectType::None;
  b.CurrentPlugType = Define_GamePlay::PlugType::None;
  b.FindHoneyChipColor = Define_GamePlay::HoneyChipColorType::None;
  b.BeforeBubbleType = BubbleType::None;
  b.isCluster = false;
}

void EmptyCell(Bubble& b) {
  if (engine::Ref<Bubble>* cell = GamePlayDatas::Bubble_Tile.At(b.PosX, b.PosY))
    if (cell->get() == &b) cell->reset();
  b.PosX = b.PosY = -1;
}

// Hands the bubble to the physics: it falls towards the pots from where it is.
void Release(Bubble& b) {
  EmptyCell(b);
  ClearKinds(b);
  if (auto* col = b.mCircleCollider2D) {
    col->SetIsTrigger(false);
    col->SetRadius(Bubble::kFallingRadius);
  }
  if (auto* body = b.Bubble_rigidbody2D) body->SetIsKinematic(false);
  b.isDroping = true;
  engine::GameObject* holder = b.DropingBubbles_Transform.get();
  if (!holder) holder = FindSceneObject("DropingBubble_Set");
  if (holder) b.transform().SetParent(&holder->transform());
  if (engine::GameObject* spider = b.Spider_Transform.get()) {
    spider->transform().SetParent(nullptr);
    if (auto* s = spider->GetComponent<Obstacle_Spider>()) s->SetSpiderDied_Anim();
  }
  b.Spider_Transform.reset();
}

// The bee of a bee bubble leaves for the goal picture.
void FreeBee(Bubble& b, BubbleType kind, GamePlay_GameClearManager* clear) {
  engine::GameObject* goal = b.Bee_Anim_Goal.get();
  for (engine::ObjectRef* bee : {&b.Bee_Anim, &b.Bee_Anim_Goal, &b.Bee_Bubble})
    if (engine::GameObject* o = bee->get()) o->transform().SetParent(nullptr);
  if (goal) goal->SetActive(true);
  for (engine::ObjectRef* bee : {&b.Bee_Bubble, &b.Bee_Anim})
    if (engine::GameObject* o = bee->get(); o && ThePool().IsSpawned(*o)) ThePool().Despawn(*o);
  b.Bee_Anim.reset();
  b.Bee_Bubble.reset();
  b.Bee_Anim_Goal.reset();
  if (clear) {
    clear->BeforeCollect_Count -= 1;
    clear->FloatingCollect_Count += 1;
    clear->Before_ClearCheck();
  }
  if (Bee_Bubble* flight = goal ? goal->GetComponent<Bee_Bubble>() : nullptr) flight->MoveTo_TargetUI(BeeVariant(kind));
}

// A collect bubble leaves the board without falling.
void RemoveCollect(Bubble& b) {
  GamePlayDatas::DestroyBubble_Count -= 1;
  EmptyCell(b);
  ClearKinds(b);
  if (auto* col = b.mCircleCollider2D) col->SetIsTrigger(true);
  if (auto* img = b.obstacle_Img) img->SetEnabled(true);
  if (auto* img = b.BubbleImg) img->SetEnabled(true);
  if (ThePool().IsSpawned(b.gameObject())) ThePool().Despawn(b.gameObject());
}

}  // namespace

bool GamePlay_DestroyBubble::ChangeFloatingBubbles() {
  bool result = false;
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  BubbleGrid& board = GamePlayDatas::Bubble_Tile;

  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip) {
    for (engine::Ref<Bubble>& entry : HoneychipList) {
      Bubble* listed = entry.get();
      if (!listed || listed->PosX == -1 || listed->PosY == -1) continue;
      StopWobble(*listed);
      engine::Ref<Bubble>* cell = board.At(listed->PosX, listed->PosY);
      Bubble* b = cell ? cell->get() : nullptr;
      if (!b || b->isDroping || !IsFallingKind(*b)) continue;
      GamePlayDatas::DestroyBubble_Count += 1;
      Release(*b);
      result = true;
    }
    HoneychipList.clear();
  }

  floatingBubbleList.clear();
  if (GamePlay_SameBubbleFinder* finder = FindIfEmpty(gamePlay_SameBubbleFinder, "GamePlay_SameBubbleFinder"))
    finder->FindFloatingBubble();
  if (floatingBubbleList.empty()) return result;

  const int found = static_cast<int>(floatingBubbleList.size());
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless && clear) clear->BeforeCollect_Count -= found;
  GamePlayDatas::DestroyBubble_Count += found;

  // The list is taken so that a nested call during the releases starts from an empty one.
  std::vector<engine::Ref<Bubble>> floating;
  floating.swap(floatingBubbleList);
  for (engine::Ref<Bubble>& entry : floating) {
    Bubble* b = entry.get();
    if (b) StopWobble(*b);
    if (!b || b->PosX == -1 || b->PosY == -1) {
      // A bubble reset since the search: its own count comes off, and every cell still holding a
      // reset bubble is emptied.
      GamePlayDatas::DestroyBubble_Count -= 1;
      for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
          engine::Ref<Bubble>& cell = *board.At(x, y);
          if (Bubble* c = cell.get(); c && (c->PosX == -1 || c->PosY == -1)) cell.reset();
        }
      if (b && ThePool().IsSpawned(b->gameObject())) ThePool().Despawn(b->gameObject());
      continue;
    }
    engine::Ref<Bubble>* cell = board.At(b->PosX, b->PosY);
    if (!cell || !cell->get()) continue;

    const BubbleType kind = b->CurrentBubbleType;
    const BubbleType kept = b->BeforeBubbleType;
    // The collect kinds come first, the kept one too: a webbed bee bubble frees its bee instead of
    // falling with it.
    if (IsBee(kind)) {
      FreeBee(*b, kind, clear);
      RemoveCollect(*b);
    } else if (kind == BubbleType::D1) {
      RemoveCollect(*b);
    } else if (IsBee(kept)) {
      FreeBee(*b, kept, clear);
      RemoveCollect(*b);
    } else if (kept == BubbleType::D1) {
      RemoveCollect(*b);
    } else if (IsFallingKind(*b)) {
      Release(*b);
    } else {
      // It stays in its cell and is not on its way out.
      GamePlayDatas::DestroyBubble_Count -= 1;
    }
  }
  return true;
}
