/*
 * Runs the honeycomb goal: it handles bubbles touching it, releases it when it reaches a pot or
 * the trigger box, and flies it to the goal picture. Release moves the goal from the waiting count
 * to the floating count and takes the body out of the physics; the arrival adds the score, reports
 * the goal and restores the body for the pool. The drop flag spans the time between, shutting out
 * further contacts so that one honeycomb is counted once.
 */
#include "stage/Boss_Collect.h"

#include <string>

#include "board/Bubble.h"
#include "board/Define_GamePlay.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "obstacles/BubblePopEffect.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

using engine::GameObject;
using BubbleType = Define_GamePlay::BubbleType;

namespace {
constexpr int kArrivalScore = 500;

engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

void ToPool(GameObject* o) {
  if (!o || !ThePool().IsSpawned(*o)) return;
  // Reparented before the despawn, so the object no longer hangs under its former parent while it
  // waits in the pool.
  o->transform().SetParent(&ThePool().root().transform(), true);
  ThePool().Despawn(*o);
}

// The stage has begun: the board no longer slides in.
bool InPlay() {
  const int s = GamePlayDatas::CURRENT_STATE;
  return s != GamePlayDatas::STATE_START && s != GamePlayDatas::STATE_STARTSCROLLING;
}

}  // namespace

// Fills only empty references, so each entry point can call it without relying on Start having run
// first.
void Boss_Collect::FindParts() {
  if (!rigidBody) rigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!circle_Collider) circle_Collider = gameObject().GetComponent<engine::CircleCollider2D>();
}

void Boss_Collect::Start() {
  FindParts();
  FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
}

void Boss_Collect::Force_Start() {
  FindParts();
  // Held kinematic at the start of a stage; the arrival leaves the body dynamic, so a reused
  // honeycomb depends on this call.
  if (rigidBody) rigidBody->SetIsKinematic(true);
  isDrop = false;
}

void Boss_Collect::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isDrop) return;
  GameObject& obj = other.gameObject();
  Bubble* b = obj.GetComponent<Bubble>();
  if (!b) {
    // The pots of this scene are triggers: reaching one releases the honeycomb like the trigger box.
    const std::string& name = obj.name();
    if ((name == "Boss_Collect_TriggerBox" || name.starts_with("Hole_")) && InPlay()) Release();
    return;
  }
  if (b->isDroping) return;
  if (b->isShoot) {
    // A fireball is not used up here: it keeps its state and flies on.
    if (b->CurrentBubbleType == BubbleType::FireBall) return;
    // The shot is lost on the honeycomb: a miss, and the turn goes on as after any shot.
    AudioPlay_Manager::InGame_Play_Bubble_Destroy();
    // Must come before the shot returns to the pool, because the effect takes its place and type
    // from the shot.
    Effect_BubbleDestroyed(b->transform(), static_cast<int>(b->CurrentBubbleType));
    b->SetReadyState();
    if (GameObject* d = FindSceneObject("GamePlay_DestroyBubble")) {
      if (auto* destroy = d->GetComponent<GamePlay_DestroyBubble>()) {
        destroy->CheckObstacleCount();
        if (destroy->isAnt) destroy->Check_Ant_Obstacle();
        if (destroy->isFlybug) destroy->Check_Flybug_Obstacle();
        if (destroy->isCicada) destroy->Check_Cicada_Obstacle();
        if (destroy->isDungBeetle) destroy->Check_DungBeetle_Obstacle();
      }
    }
    if (GameObject* s = FindSceneObject("GamePlay_BubbleSetter"))
      if (auto* setter = s->GetComponent<GamePlay_BubbleSetter>()) setter->CheckBossModeChange();
    // Ending the shot broke the combo already: one lost shot is one miss.
    ToPool(&obj);
    return;
  }
  // Only a bubble with a grid position turns solid, -1 marking none, so the honeycomb collides
  // with it instead of passing through. ContactEnds makes it a trigger again.
  if (b->PosX != -1 && b->PosY != -1 && b->mCircleCollider2D) b->mCircleCollider2D->SetIsTrigger(false);
}

void Boss_Collect::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (isDrop) return;
  if (collision.gameObject().name().starts_with("Hole_") && InPlay()) Release();
}

void Boss_Collect::OnTriggerExit2D(engine::Collider2D& other) { ContactEnds(other.gameObject()); }

void Boss_Collect::OnCollisionExit2D(engine::Collision2D& collision) { ContactEnds(collision.gameObject()); }

// Both kinds of exit lead here, since the bubble's collider may be a trigger or solid when they
// part. Dropping bubbles keep their collider as it is.
void Boss_Collect::ContactEnds(GameObject& other) {
  if (isDrop) return;
  Bubble* b = other.GetComponent<Bubble>();
  if (b && !b->isDroping && b->mCircleCollider2D) b->mCircleCollider2D->SetIsTrigger(true);
}

void Boss_Collect::Release() {
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  if (clear) {
    // The two counts change together, leaving their sum the same, and before the checks below.
    clear->BeforeCollect_Count -= 1;
    clear->FloatingCollect_Count += 1;
    clear->Before_ClearCheck();
    clear->SetClearCount();
  }
  FindParts();
  if (rigidBody) {
    // Without gravity, velocity or dynamic motion the body cannot pull against the tweens that now
    // move the transform.
    rigidBody->SetGravityScale(0);
    rigidBody->SetIsKinematic(true);
    rigidBody->SetVelocity({0, 0});
  }
  if (circle_Collider) circle_Collider->SetIsTrigger(true);
  isDrop = true;
  MoveTo_TargetUI();
}

void Boss_Collect::MoveTo_TargetUI() {
  engine::Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y, p.z - 100});
  StartRoutine("Flight", Flight());
}

void Boss_Collect::Boss_Collect_Shake() {
  // An even number of yoyo loops ends the shake at the angle it began with.
  engine::Tweens::LocalRotateZ(transform(), 60, 0.1f).SetEase(engine::Ease::Linear).SetLoops(4, engine::LoopType::Yoyo);
}

// Timeline from release: growth and shake from 0, the second growth and the move at 0.8 s, the
// shrink at 1.0 s, the arrival at 1.2 s. The 0.4 s move therefore ends together with the shrink.
engine::Routine Boss_Collect::Flight() {
  engine::Tweens::LocalScale(transform(), {1.5f, 1.5f, 1.5f}, 0.4f).SetEase(engine::Ease::Linear);
  Boss_Collect_Shake();
  co_await engine::Seconds(0.8);
  engine::Tweens::LocalScale(transform(), {2, 2, 2}, 0.2f).SetEase(engine::Ease::Linear);
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  // The clear manager's own reference comes first; the search by name is the fallback when the
  // manager or its reference is missing.
  GameObject* goal = clear ? clear->Goal_Img_Port.get() : nullptr;
  if (!goal) goal = FindSceneObject("Goal_Img_Port");
  // Without a goal picture the honeycomb grows and shrinks where it is.
  if (goal) {
    engine::Vec3 g = goal->transform().position();
    engine::Tweens::Move(transform(), {g.x, g.y, g.z - 200}, 0.4f).SetEase(engine::Ease::Linear);
  }
  co_await engine::Seconds(0.2);
  engine::Tweens::LocalScale(transform(), {0, 0, 0}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([this] {
    Tween_End();
  });
}

void Boss_Collect::Tween_End() {
  if (GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager"))
    score->AddScore(kArrivalScore);
  // Undoes what Release and the flight changed, flag, body, collider and scale, so that the next
  // use does not start at scale zero or deaf to contacts.
  isDrop = false;
  FindParts();
  if (rigidBody) {
    rigidBody->SetIsKinematic(false);
    rigidBody->SetGravityScale(1);
  }
  if (circle_Collider) circle_Collider->SetIsTrigger(false);
  transform().SetLocalScale({1, 1, 1});
  if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager"))
    clear->GoalArrived(false);
  ToPool(&gameObject());
}

void Boss_Collect::Effect_BubbleDestroyed(engine::Transform& at, int bubbleType) {
  const char* name = BubblePopEffect::TemplateFor(static_cast<BubbleType>(bubbleType));
  // A bubble type whose template is not in the pool simply pops without an effect.
  if (!ThePool().HasTemplate(name)) return;
  engine::Vec3 p = at.position();
  GameObject* eff = ThePool().Spawn(name, {p.x, p.y, p.z - 10});
  if (!eff) return;
  eff->transform().SetLocalScale({1, 1, 1});
  if (auto* particles = eff->GetComponentInChildren<engine::ParticleEmitter>()) particles->Play();
  // The timer runs on the honeycomb, not on the shot, which goes back to the pool in the same
  // call.
  StartRoutine("ResetItem", ResetItem(engine::ObjectRef(eff), 1.0f));
}

engine::Routine Boss_Collect::ResetItem(engine::ObjectRef effect, float time) {
  co_await engine::Seconds(time);
  // The effect may be gone after the wait, so the reference is resolved only now.
  GameObject* o = effect.get();
  if (!o) co_return;
  if (auto* particles = o->GetComponentInChildren<engine::ParticleEmitter>()) particles->Stop();
  ToPool(o);
}
