/*
 * Forwards tween calls to a TweenSystem, which holds the state of the tweens, while the handles
 * carry only ids. The factories take the current world's system, pack the end value into floats
 * and, for generic values, wrap the typed getter and setter so that they work on floats too.
 * Handle methods instead look up the system of the world recorded in the handle, and give a
 * neutral answer when there is none. The static calls that kill or count tweens use the current
 * world's system only if it exists.
 */
#include "engine/Tween.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenSystem.h"

namespace engine {
namespace {
using Kind = TweenSystem::Kind;

// Gets the system that will own a new tween. Without a current world it logs an error and returns
// null, and the factories then return a default handle with world id 0.
TweenSystem* SystemForNew() {
  World* w = World::Current();
  if (!w) {
    Log::Error("Tween: there is no world to run it");
    return nullptr;
  }
  return &TweenSystem::Of(*w);
}

// Lays the end value out as x, y, z for CreateTransform. The array is local, so the pointer passed
// on is valid only during that call.
Tween MakeTransform(Kind kind, Transform& tr, Vec3 to, float duration, RotateMode mode = RotateMode::Fast) {
  TweenSystem* s = SystemForNew();
  if (!s) return {};
  float v[3] = {to.x, to.y, to.z};
  return s->CreateTransform(kind, tr, v, duration, mode);
}

// A single-axis end value travels in the first slot whichever axis it is for; only `kind` tells
// the axis. MoveY to 3 passes {3, 0, 0} with Kind::PosY.
Tween MakeAxis(Kind kind, Transform& tr, float to, float duration, RotateMode mode = RotateMode::Fast) {
  return MakeTransform(kind, tr, {to, 0, 0}, duration, mode);
}
}  // namespace

// ---- handles ----

#define BS_TWEEN_SYSTEM(...)                           \
  TweenSystem* s = TweenSystem::ForHandle(world_);     \
  if (!s) return __VA_ARGS__;

// BS_TWEEN_SYSTEM declares `s` and returns its argument early when the handle's world has no
// system, so the call after it needs no check. The lookup goes by world_, so a handle reaches its
// own world even while another one is current.
bool TweenRef::IsActive() const { BS_TWEEN_SYSTEM(false) return s->IsActive(*this); }
bool TweenRef::IsPlaying() const { BS_TWEEN_SYSTEM(false) return s->IsPlaying(*this); }
void TweenRef::Kill(bool complete) const { BS_TWEEN_SYSTEM() s->Kill(*this, complete); }
void TweenRef::Pause() const { BS_TWEEN_SYSTEM() s->Pause(*this); }
void TweenRef::Play() const { BS_TWEEN_SYSTEM() s->Play(*this); }
float TweenRef::Elapsed() const { BS_TWEEN_SYSTEM(0.0f) return s->Elapsed(*this); }

// The setters can be const because they change the tween inside the system, not the ids in the
// handle; copies of a handle therefore configure the same tween.
void TweenRef::DoSetEase(Ease e) const { BS_TWEEN_SYSTEM() s->SetEase(*this, e); }
void TweenRef::DoSetDelay(float seconds) const { BS_TWEEN_SYSTEM() s->SetDelay(*this, seconds); }
void TweenRef::DoSetLoops(int loops, LoopType type) const { BS_TWEEN_SYSTEM() s->SetLoops(*this, loops, type); }
void TweenRef::DoSetRelative(bool relative) const { BS_TWEEN_SYSTEM() s->SetRelative(*this, relative); }
void TweenRef::DoSetId(int id) const { BS_TWEEN_SYSTEM() s->SetId(*this, id); }
void TweenRef::DoSetId(std::string id) const { BS_TWEEN_SYSTEM() s->SetId(*this, std::move(id)); }
void TweenRef::DoSetTarget(GameObject* target) const { BS_TWEEN_SYSTEM() s->SetTarget(*this, target); }
void TweenRef::DoSetTargetComponent(Component* target) const { BS_TWEEN_SYSTEM() s->SetTarget(*this, target); }
void TweenRef::DoSetUpdate(bool unscaled) const { BS_TWEEN_SYSTEM() s->SetUpdate(*this, unscaled); }
// The callback setters share SetCallback and differ only in the event they pass.
void TweenRef::DoOnStart(std::function<void()> fn) const {
  BS_TWEEN_SYSTEM() s->SetCallback(*this, TweenSystem::Event::Start, std::move(fn));
}
void TweenRef::DoOnUpdate(std::function<void()> fn) const {
  BS_TWEEN_SYSTEM() s->SetCallback(*this, TweenSystem::Event::Update, std::move(fn));
}
void TweenRef::DoOnComplete(std::function<void()> fn) const {
  BS_TWEEN_SYSTEM() s->SetCallback(*this, TweenSystem::Event::Complete, std::move(fn));
}
void TweenRef::DoOnKill(std::function<void()> fn) const {
  BS_TWEEN_SYSTEM() s->SetCallback(*this, TweenSystem::Event::Kill, std::move(fn));
}

// The builder methods each pass one item to AddToSequence as type, tween, time and callback,
// leaving what the type does not use null, 0 or empty. Without a system the item is dropped, yet
// the sequence is still returned so that a chain can go on.
Sequence& Sequence::Append(const Tween& t) {
  if (TweenSystem* s = TweenSystem::ForHandle(world_)) s->AddToSequence(*this, TweenSystem::ItemType::Append, &t, 0, {});
  return *this;
}
// Here `time` is a place on the sequence's timeline; Append and Join pass 0 and let the item type
// decide the place.
Sequence& Sequence::Insert(float time, const Tween& t) {
  if (TweenSystem* s = TweenSystem::ForHandle(world_)) s->AddToSequence(*this, TweenSystem::ItemType::Insert, &t, time, {});
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  if (TweenSystem* s = TweenSystem::ForHandle(world_)) s->AddToSequence(*this, TweenSystem::ItemType::Join, &t, 0, {});
  return *this;
}
// There is no tween to pass, and the time argument carries the length of the gap instead of a
// start time.
Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSystem* s = TweenSystem::ForHandle(world_))
    s->AddToSequence(*this, TweenSystem::ItemType::Interval, nullptr, seconds, {});
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenSystem* s = TweenSystem::ForHandle(world_))
    s->AddToSequence(*this, TweenSystem::ItemType::Callback, nullptr, 0, std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (TweenSystem* s = TweenSystem::ForHandle(world_))
    s->AddToSequence(*this, TweenSystem::ItemType::InsertCallback, nullptr, time, std::move(fn));
  return *this;
}

#undef BS_TWEEN_SYSTEM

// ---- Tweens ----

Tween Tweens::LocalMove(Transform& tr, Vec3 to, float d) { return MakeTransform(Kind::LocalPos, tr, to, d); }
Tween Tweens::Move(Transform& tr, Vec3 to, float d) { return MakeTransform(Kind::Pos, tr, to, d); }
Tween Tweens::LocalMoveX(Transform& tr, float to, float d) { return MakeAxis(Kind::LocalPosX, tr, to, d); }
Tween Tweens::LocalMoveY(Transform& tr, float to, float d) { return MakeAxis(Kind::LocalPosY, tr, to, d); }
Tween Tweens::LocalMoveZ(Transform& tr, float to, float d) { return MakeAxis(Kind::LocalPosZ, tr, to, d); }
Tween Tweens::MoveX(Transform& tr, float to, float d) { return MakeAxis(Kind::PosX, tr, to, d); }
Tween Tweens::MoveY(Transform& tr, float to, float d) { return MakeAxis(Kind::PosY, tr, to, d); }
Tween Tweens::MoveZ(Transform& tr, float to, float d) { return MakeAxis(Kind::PosZ, tr, to, d); }
Tween Tweens::LocalScale(Transform& tr, Vec3 to, float d) { return MakeTransform(Kind::LocalScale, tr, to, d); }
// Only the two rotation tweens hand a mode on; the other axis tweens leave it at Fast.
Tween Tweens::LocalRotateZ(Transform& tr, float to, float d, RotateMode mode) {
  return MakeAxis(Kind::LocalEulerZ, tr, to, d, mode);
}
Tween Tweens::RotateZ(Transform& tr, float to, float d, RotateMode mode) {
  return MakeAxis(Kind::EulerZ, tr, to, d, mode);
}

// Adapts a float getter and setter to one-element arrays. `&to` points at this function's own
// parameter, so it is valid only until the return. The callables move into the lambdas, and
// whatever they refer to must outlive the tween.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  TweenSystem* s = SystemForNew();
  if (!s) return {};
  return s->CreateGeneric(
      Kind::Float, 1, [g = std::move(get)](float* out) { out[0] = g(); },
      [st = std::move(set)](const float* v) { st(v[0]); }, &to, duration);
}

// The getter, the setter and `v` must agree on the order x, y, z and on the count 3, since the
// system is handed bare floats.
Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
  TweenSystem* s = SystemForNew();
  if (!s) return {};
  float v[3] = {to.x, to.y, to.z};
  return s->CreateGeneric(
      Kind::Vec3, 3,
      [g = std::move(get)](float* out) {
        Vec3 p = g();
        out[0] = p.x; out[1] = p.y; out[2] = p.z;
      },
      [st = std::move(set)](const float* p) { st({p[0], p[1], p[2]}); }, v, duration);
}

// The same scheme with four floats, in the order r, g, b, a in all three places.
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  TweenSystem* s = SystemForNew();
  if (!s) return {};
  float v[4] = {to.r, to.g, to.b, to.a};
  return s->CreateGeneric(
      Kind::Color, 4,
      [g = std::move(get)](float* out) {
        Color c = g();
        out[0] = c.r; out[1] = c.g; out[2] = c.b; out[3] = c.a;
      },
      [st = std::move(set)](const float* c) { st({c[0], c[1], c[2], c[3]}); }, v, duration);
}

// SetTarget returns a reference to the temporary handle made by To; returning by value copies the
// handle before that temporary is gone.
Tween Tweens::ColorTo(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float duration) {
  return To(std::move(get), std::move(set), to, duration).SetTarget(target);
}

Tween Tweens::ColorTo(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float duration) {
  return To(std::move(get), std::move(set), to, duration).SetTarget(target);
}

namespace {
// Tweens the alpha as a single float. Both lambdas need the getter, one to read the alpha and one
// to fetch the current colour before a write, so they share one object, and a getter with state of
// its own is not split into two copies. Fading (1, 0, 0, 1) to alpha 0 writes (1, 0, 0, 0.5) at
// the value 0.5; if the colour has turned blue meanwhile, the write keeps the blue.
Tween MakeFade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
  TweenSystem* s = SystemForNew();
  if (!s) return {};
  auto shared = std::make_shared<std::function<Color()>>(std::move(get));
  return s->CreateGeneric(
      Kind::Float, 1, [shared](float* out) { out[0] = (*shared)().a; },
      [shared, st = std::move(set)](const float* v) {
        Color c = (*shared)();
        c.a = v[0];
        st(c);
      },
      &alpha, duration);
}
}  // namespace

Tween Tweens::FadeTo(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                     float duration) {
  return MakeFade(std::move(get), std::move(set), alpha, duration).SetTarget(target);
}

Tween Tweens::FadeTo(Component& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                     float duration) {
  return MakeFade(std::move(get), std::move(set), alpha, duration).SetTarget(target);
}

Sequence Tweens::NewSequence() {
  TweenSystem* s = SystemForNew();
  if (!s) return {};
  return s->CreateSequence();
}

namespace {
// Looks up the current world's system without logging, since having no world or no system simply
// means there are no tweens to act on. Callers must handle null.
TweenSystem* Existing() {
  World* w = World::Current();
  return w ? w->GetSystem<TweenSystem>() : nullptr;
}
}  // namespace

// Without a system the count is 0, the same answer as when no tween has this id.
int Tweens::Kill(int id, bool complete) {
  TweenSystem* s = Existing();
  return s ? s->KillById(id, complete) : 0;
}
int Tweens::Kill(std::string_view id, bool complete) {
  TweenSystem* s = Existing();
  return s ? s->KillById(id, complete) : 0;
}
int Tweens::Kill(GameObject& target, bool complete) {
  TweenSystem* s = Existing();
  return s ? s->KillTarget(target, complete) : 0;
}
int Tweens::KillAll(bool complete) {
  TweenSystem* s = Existing();
  return s ? s->KillAll(complete) : 0;
}
// The null check comes first, so a missing system answers false and is never dereferenced.
bool Tweens::IsTweening(const GameObject& target) {
  TweenSystem* s = Existing();
  return s && s->IsTweening(target);
}
int Tweens::ActiveCount() {
  TweenSystem* s = Existing();
  return s ? s->activeCount() : 0;
}

}  // namespace engine
