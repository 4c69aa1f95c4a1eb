/*
 * Flies a freed bee to the goal picture and scores it on arrival. A routine handles the waiting
 * and first growth, then a chain of tweens takes over, each completion starting the next step
 * until the arrival pays out and returns the pooled objects.
 */
#include "stage/Bee_Bubble.h"

#include <string>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Tween.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

namespace {
constexpr int kArrivalScore = 500;

void ToPool(engine::GameObject* o) {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  // An object that is empty or already back in the pool is left alone, so a repeated return does
  // nothing.
  if (!o || !pool.IsSpawned(*o)) return;
  o->transform().SetParent(&pool.root().transform());
  pool.Despawn(*o);
}
}  // namespace

void Bee_Bubble::MoveTo_TargetUI(int type) {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  // Any other type spawns no sparkle, and the flight goes on without one.
  if (type >= 1 && type <= 3) {
    const std::string name = "Eff_Collect_A_" + std::to_string(type);
    Bee_Effect = engine::ObjectRef(pool.HasTemplate(name) ? pool.Spawn(name) : nullptr);
  }
  if (engine::GameObject* eff = Bee_Effect.get()) {
    engine::Vec3 p = transform().position();
    eff->transform().SetPosition({p.x, p.y, p.z - 20});
  }
  StartRoutine("Flight", Flight());
}

engine::Routine Bee_Bubble::Flight() {
  AudioPlay_Manager::InGame_Play_Get_Bee();
  co_await engine::Seconds(0.4);
  engine::Tweens::LocalScale(transform(), {1.5f, 1.5f, 1.5f}, 0.2f).SetEase(engine::Ease::Linear);
  co_await engine::Seconds(1.0);
  engine::Vec3 p = transform().position();
  // Set at 1.4 s, just before the last leg; the goal's depth is lowered by the same 210.
  transform().SetPosition({p.x, p.y, -210});
  Start_Scale_Increase();
}

void Bee_Bubble::Start_Scale_Increase() {
  // Without a goal picture in the scene the bee grows and shrinks where it is.
  if (engine::GameObject* goal = FindSceneObject("Goal_Img_Port")) {
    engine::Vec3 g = goal->transform().position();
    engine::Tweens::Move(transform(), {g.x, g.y, g.z - 210}, 0.4f).SetEase(engine::Ease::Linear);
  }
  // Growing and shrinking take 0.2 s each, together the 0.4 s of the move, so the bee vanishes as
  // it reaches the goal.
  engine::Tweens::LocalScale(transform(), {2, 2, 2}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([this] {
    Tween_Scale();
  });
}

void Bee_Bubble::Tween_Scale() {
  engine::Tweens::LocalScale(transform(), {0, 0, 0}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([this] {
    Tween_End();
  });
}

void Bee_Bubble::Tween_End() {
  if (GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager"))
    score->AddScore(kArrivalScore);
  if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager"))
    clear->GoalArrived(true);
  // The sparkle goes back and its reference is emptied before the bee itself, so a reused bee does
  // not hold an old sparkle.
  ToPool(Bee_Effect.get());
  Bee_Effect.reset();
  ToPool(&gameObject());
}
