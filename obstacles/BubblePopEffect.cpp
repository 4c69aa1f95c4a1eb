/*
 * Plays a pooled particle effect where a bubble pops, with the template chosen by bubble type.
 * Show spawns the object, starts its particles and runs ReturnLater on the object's own component.
 * After a fixed wait that routine stops the particles and hands the object back to the pool.
 */
#include "obstacles/BubblePopEffect.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/render/ParticleEmitter.h"

using BubbleType = Define_GamePlay::BubbleType;

namespace {
engine::Pool& ThePool() { return engine::Pools::Get("PoolManager"); }
}  // namespace

const char* BubblePopEffect::TemplateFor(BubbleType type) {
  switch (type) {
    case BubbleType::Green_Bubble: return "Eff_Bubble_G";
    case BubbleType::Purple_Bubble: return "Eff_Bubble_P";
    case BubbleType::Red_Bubble: return "Eff_Bubble_R";
    case BubbleType::FireBall:
    case BubbleType::RainBowBall: return "Eff_Rainbow_one";
    // Types without a case of their own share this effect.
    default: return "Eff_Bubble_Y";
  }
}

void BubblePopEffect::Show(engine::Transform& bubble, BubbleType type) {
  engine::Pool& pool = ThePool();
  const char* name = TemplateFor(type);
  if (!pool.HasTemplate(name)) return;
  engine::Vec3 p = bubble.position();
  engine::GameObject* eff = pool.Spawn(name, {p.x, p.y, p.z - 10});
  if (!eff) return;
  eff->transform().SetLocalScale({1, 1, 1});
  if (auto* particles = eff->GetComponentInChildren<engine::ParticleEmitter>()) particles->Play();
  BubblePopEffect* self = eff->GetComponent<BubblePopEffect>();
  // A reused pool object may already carry the component, so it is added only when absent.
  if (!self) self = &eff->AddComponent<BubblePopEffect>();
  self->StartRoutine("ReturnLater", self->ReturnLater());
}

engine::Routine BubblePopEffect::ReturnLater() {
  co_await engine::Seconds(kLifeTime);
  if (auto* particles = gameObject().GetComponentInChildren<engine::ParticleEmitter>()) particles->Stop();
  engine::Pool& pool = ThePool();
  // The object may have gone back to the pool during the wait; despawning is then skipped.
  if (!pool.IsSpawned(gameObject())) co_return;
  transform().SetParent(&pool.root().transform());
  pool.Despawn(gameObject());
}
