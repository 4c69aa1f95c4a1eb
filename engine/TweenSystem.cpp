/*
 * Animates values over a world's clock, either as single tweens or as steps of a sequence. Records
 * sit in reusable slots, and a handle carries index and generation, so it goes stale once its
 * record ends. On a frame, OnUpdate passes the running top-level records to Advance, which turns
 * clock time into tween time; GotoTime splits that into loop passes and RenderLoop writes the
 * values or, for a sequence, goes through RenderChildren back into GotoTime for the steps. User
 * callbacks may run anywhere on that path and kill or create tweens, so ended records are queued
 * in pendingFree_ and wiped by Flush once busy_ is back to zero.
 */
#include "engine/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// Slack for comparing times, so that a time short of a boundary by rounding alone still counts as
// having reached it.
constexpr double kTol = TweenSystem::kTimeTolerance;

bool IsRotation(TweenSystem::Kind k) {
  return k == TweenSystem::Kind::LocalEulerZ || k == TweenSystem::Kind::EulerZ;
}

// The shortest signed turn from `from` to `to`, in (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign of its first operand, so d lies within (-360, 360) and one correction is
  // enough. From 350 to 10: d is -340, then 20. From 0 to -180: d becomes 180, as the range leaves
  // out -180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// Keeps the public entry points from freeing records while callbacks may still be on the stack.
struct BusyScope {
  // A count and not a flag: a Kill made inside a callback nests in the scope of OnUpdate, and its
  // own Flush must still see the outer scope as open.
  int& n;
  explicit BusyScope(int& c) : n(c) { ++n; }
  ~BusyScope() { --n; }
};
}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

TweenSystem::~TweenSystem() {
  busy_ = 1;  // no callback runs while the records go
  records_.clear();
}

TweenSystem& TweenSystem::Of(World& world) {
  if (auto* s = world.GetSystem<TweenSystem>()) return *s;
  return world.AddSystem<TweenSystem>(kOrder, world);
}

// Looks in the current world alone, so a handle that outlives its world, or comes from another
// one, resolves to null.
TweenSystem* TweenSystem::ForHandle(uint32_t worldId) {
  if (worldId == 0) return nullptr;
  World* w = World::Current();
  if (!w || w->id() != worldId) return nullptr;
  return w->GetSystem<TweenSystem>();
}

// ---- records ----

uint32_t TweenSystem::Allocate(Kind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    // Records are allocated one by one, so a Record& held across a callback stays valid when that
    // callback makes tweens and the vector grows.
    records_.push_back(std::make_unique<Record>());
  }
  Record& r = At(index);
  // The generation outlives the wipe below. If it restarted, an old handle to this slot could
  // match the new tween.
  uint32_t gen = r.gen;
  r = Record{};
  r.gen = gen;
  r.alive = true;
  r.kind = kind;
  // The ease of a sequence bends its whole timeline, so Linear is what plays the steps at the
  // times they were laid out for.
  r.ease = kind == Kind::Sequence ? Ease::Linear : kDefaultEase;
  r.base = Now(r);
  // New records are listed here even if they join a sequence later; OnUpdate passes over those and
  // then drops them. The generation tells this entry from an older one for the same slot.
  top_.emplace_back(index, gen);
  return index;
}

// Resolves a handle, or gives null if it is from another world, out of range, ended, or points to
// a slot that has since been reused.
TweenSystem::Record* TweenSystem::Live(const TweenRef& h) const {
  if (h.world_ != world_.id() || h.index_ >= records_.size()) return nullptr;
  Record& r = At(h.index_);
  return r.alive && r.gen == h.gen_ ? &r : nullptr;
}

// For operations that make sense on an outermost record alone: a step has no clock of its own, so
// pausing or killing it by itself is refused.
TweenSystem::Record* TweenSystem::Top(const TweenRef& h, const char* what) const {
  Record* r = Live(h);
  if (r && r->parent != kNone) {
    Log::Warning(std::string("Tween ") + what + ": the tween belongs to a sequence; control the sequence");
    return nullptr;
  }
  return r;
}

// Delay and loops go into the length of a step, and Layout has already fixed the start times
// around it. An outermost record passes, since nothing is laid out around it.
bool TweenSystem::Configurable(const Record& r, const char* what) const {
  const Record* top = &r;
  while (top->parent != kNone) top = &At(top->parent);
  if (top != &r && top->laidOut) {
    Log::Warning(std::string("Tween ") + what + ": its sequence has started; the change is ignored");
    return false;
  }
  return true;
}

// Changes the target and keeps the use counts in step. A key stays in targets_ or
// componentTargets_ while some record points at it, which the quick exits in KillTarget and the
// destroy handlers rely on. Assigning r.target directly would break them; a null target just gives
// up the old one.
void TweenSystem::Retarget(Record& r, GameObject* target, Component* component) {
  if (r.target) {
    auto it = targets_.find(r.target);
    if (it != targets_.end() && --it->second <= 0) targets_.erase(it);
  }
  if (r.targetComponent) {
    auto it = componentTargets_.find(r.targetComponent);
    if (it != componentTargets_.end() && --it->second <= 0) componentTargets_.erase(it);
  }
  r.target = target;
  r.targetComponent = component;
  if (target) ++targets_[target];
  if (component) ++componentTargets_[component];
}

// Ends a record without OnComplete or OnKill. A step stays in its sequence, whose items refer to
// it by index, and still takes up its time there.
void TweenSystem::EndForDeadTarget(uint32_t index) {
  Record& r = At(index);
  if (r.parent == kNone) {
    KillSilently(index);
  } else {
    r.targetDead = true;  // skipped by its sequence from now on
    Retarget(r, nullptr);
  }
}

double TweenSystem::Now(const Record& r) const {
  return r.unscaled ? world_.clock().unscaledTime() : world_.clock().time();
}

// Time since the start, delay included. With 2 seconds saved at base 10 and the clock at 13 the
// result is 5; while paused it stays at the saved 2.
double TweenSystem::ElapsedOf(const Record& r) const {
  return r.paused ? r.elapsedAtBase : r.elapsedAtBase + (Now(r) - r.base);
}

// Length of all passes without the delay. The test for a near-zero duration comes first, so an
// endless tween of zero length gets a finite span and can end.
double TweenSystem::Span(const Record& r) const {
  if (r.duration <= kTol) return std::max(r.duration, 0.0);
  if (r.loops < 0) return std::numeric_limits<double>::infinity();
  return r.duration * r.loops;
}

// The time a step takes up in its sequence, delay included: delay 0.5, duration 2 and 3 loops give
// 6.5. A negative loop count is taken as one pass.
double TweenSystem::FullSpan(const Record& r) const {
  double d = std::max(r.duration, 0.0);
  return r.delay + d * std::max(r.loops, 1);
}

void TweenSystem::Fire(const Callback& cb) {
  if (!cb) return;
  Callback keep = cb;  // the callback may replace itself
  (*keep)();
}

// ---- creation ----

Tween TweenSystem::CreateTransform(Kind kind, Transform& tr, const float* to, float duration, RotateMode mode) {
  // A refused tween comes back as an empty handle. The start value is not read here but in
  // Capture, when the tween first runs, so changes made to the object in between are respected.
  if (tr.gameObject().isDestroyed()) {
    Log::Warning("Tween: '" + tr.gameObject().name() + "' is destroyed; no tween is made");
    return {};
  }
  uint32_t index = Allocate(kind);
  Record& r = At(index);
  r.dims = (kind == Kind::LocalPos || kind == Kind::Pos || kind == Kind::LocalScale) ? 3 : 1;
  std::copy(to, to + r.dims, r.to);
  r.rotate = mode;
  r.duration = std::max(0.0f, duration);
  Retarget(r, &tr.gameObject());
  return Tween(world_.id(), index, r.gen);
}

Tween TweenSystem::CreateGeneric(Kind kind, int dims, Getter get, Setter set, const float* to, float duration) {
  uint32_t index = Allocate(kind);
  Record& r = At(index);
  // Four is also the size of the value buffer in RenderLoop. The caller's array must hold at least
  // as many floats as the clamped count.
  r.dims = static_cast<uint8_t>(std::clamp(dims, 1, 4));
  std::copy(to, to + r.dims, r.to);
  r.get = std::move(get);
  r.set = std::move(set);
  r.duration = std::max(0.0f, duration);
  return Tween(world_.id(), index, r.gen);
}

Sequence TweenSystem::CreateSequence() {
  uint32_t index = Allocate(Kind::Sequence);
  return Sequence(world_.id(), index, At(index).gen);
}

bool TweenSystem::AddToSequence(const TweenRef& seqHandle, ItemType type, const TweenRef* child, double time,
                                std::function<void()> fn) {
  BusyScope busy(busy_);
  Record* s = Live(seqHandle);
  if (!s || s->kind != Kind::Sequence) return false;
  // Layout computes start times and the sorted order once, so an item added later would never get
  // a place in them.
  if (s->laidOut || s->everStarted) {
    Log::Error("Sequence: it has started and can no longer be changed");
    return false;
  }
  Item item;
  item.type = type;
  // For an interval this is its length, for the insert types its start time.
  item.at = std::max(0.0, time);
  if (child) {
    Record* c = Live(*child);
    if (!c) {
      Log::Warning("Sequence: the tween to add has ended or was never made");
      return false;
    }
    uint32_t ci = child->index_;
    if (c->parent != kNone) {
      Log::Error("Sequence: the tween already belongs to a sequence");
      return false;
    }
    if (c->everStarted) {
      Log::Error("Sequence: the tween to add has already started");
      return false;
    }
    // Walks from the receiving sequence up through its parents. If A holds B, adding A to B visits
    // B, then A, and is refused; a cycle would make the recursive walks run forever.
    for (uint32_t p = seqHandle.index_; p != kNone; p = At(p).parent) {
      if (p == ci) {
        Log::Error("Sequence: a sequence cannot contain itself");
        return false;
      }
    }
    // An infinite step would push whatever is appended after it out of reach.
    if (c->loops < 0) {
      Log::Warning("Sequence: an endless tween inside a sequence runs once");
      c->loops = 1;
    }
    c->parent = seqHandle.index_;
    // From here on the outermost sequence alone decides whether time runs; Play on this handle
    // would be refused, so a leftover pause could not be lifted.
    c->paused = false;
    item.child = ci;
  }
  if (fn) item.fn = std::make_shared<const std::function<void()>>(std::move(fn));
  s->items.push_back(std::move(item));
  return true;
}

// ---- settings ----

void TweenSystem::SetEase(const TweenRef& h, Ease e) {
  // Needs no Configurable check: an ease moves values within a pass but does not change its
  // length.
  if (Record* r = Live(h)) r->ease = e;
}

void TweenSystem::SetDelay(const TweenRef& h, float seconds) {
  Record* r = Live(h);
  if (!r || !Configurable(*r, "SetDelay")) return;
  if (r->everStarted) {
    Log::Warning("Tween SetDelay: the tween has started; the delay is ignored");
    return;
  }
  r->delay = std::max(0.0f, seconds);
}

void TweenSystem::SetLoops(const TweenRef& h, int loops, LoopType type) {
  Record* r = Live(h);
  if (!r || !Configurable(*r, "SetLoops")) return;
  // Zero means one pass, and any negative count becomes -1, which stands for endless.
  if (loops == 0) loops = 1;
  if (loops < -1) loops = -1;
  if (loops < 0 && r->parent != kNone) {
    Log::Warning("Sequence: an endless tween inside a sequence runs once");
    loops = 1;
  }
  r->loops = loops;
  r->loopType = type;
}

void TweenSystem::SetRelative(const TweenRef& h, bool relative) {
  Record* r = Live(h);
  if (!r || r->kind == Kind::Sequence) return;
  // Capture has already turned the target value into an end and a change, so a later switch would
  // have no effect on them.
  if (r->captured) {
    Log::Warning("Tween SetRelative: the tween has started; the change is ignored");
    return;
  }
  r->relative = relative;
}

void TweenSystem::SetId(const TweenRef& h, int id) {
  if (Record* r = Live(h)) {
    r->intId = id;
    // A separate flag lets 0 serve as a real id.
    r->hasIntId = true;
  }
}

void TweenSystem::SetId(const TweenRef& h, std::string id) {
  if (Record* r = Live(h)) r->strId = std::move(id);
}

void TweenSystem::SetTarget(const TweenRef& h, GameObject* target) {
  Record* r = Live(h);
  if (!r) return;
  // Transform kinds come before Float in the enum. Read and Write split on the same order, so a
  // new kind must go on the correct side.
  if (r->kind < Kind::Float) {
    Log::Warning("Tween SetTarget: a transform tween always targets its own object");
    return;
  }
  if (target && target->isDestroyed()) {
    // Its getter and setter reach into a dead object: the tween ends at once, silently.
    {
      // The scope has to close before Flush, which returns at once while busy_ is above zero.
      BusyScope busy(busy_);
      EndForDeadTarget(h.index_);
    }
    Flush();
    return;
  }
  Retarget(*r, target);
}

// Ties the tween to both the component and its object, so the destruction of either one ends it.
// Unlike the GameObject overload, null is ignored here and does not clear the target.
void TweenSystem::SetTarget(const TweenRef& h, Component* target) {
  Record* r = Live(h);
  if (!r || !target) return;
  if (r->kind < Kind::Float) {
    Log::Warning("Tween SetTarget: a transform tween always targets its own object");
    return;
  }
  if (target->isDestroyed() || target->gameObject().isDestroyed()) {
    {
      BusyScope busy(busy_);
      EndForDeadTarget(h.index_);
    }
    Flush();
    return;
  }
  Retarget(*r, &target->gameObject(), target);
}

void TweenSystem::SetUpdate(const TweenRef& h, bool unscaled) {
  Record* r = Live(h);
  if (!r || r->unscaled == unscaled) return;
  // The elapsed time must be read with the old clock before the switch. With base 6, scaled time
  // 10 and unscaled time 25, 4 seconds are saved and the base becomes 25, so the tween goes on
  // without a jump.
  r->elapsedAtBase = ElapsedOf(*r);
  r->unscaled = unscaled;
  r->base = Now(*r);
}

void TweenSystem::SetCallback(const TweenRef& h, Event which, std::function<void()> fn) {
  Record* r = Live(h);
  if (!r) return;
  // An empty function becomes a null pointer, which clears the callback.
  Callback cb = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
  switch (which) {
    case Event::Start: r->onStart = std::move(cb); break;
    case Event::Update: r->onUpdate = std::move(cb); break;
    case Event::Complete: r->onComplete = std::move(cb); break;
    case Event::Kill: r->onKill = std::move(cb); break;
  }
}

// ---- queries and control ----

bool TweenSystem::IsActive(const TweenRef& h) const { return Live(h) != nullptr; }

// The pause flag of the outermost sequence counts for a step too. A tween still waiting in its
// delay counts as playing.
bool TweenSystem::IsPlaying(const TweenRef& h) const {
  const Record* r = Live(h);
  if (!r) return false;
  while (r->parent != kNone) r = &At(r->parent);
  return !r->paused;
}

float TweenSystem::Elapsed(const TweenRef& h) const {
  const Record* r = Live(h);
  if (!r) return 0;
  // A step is driven by its sequence, so its time is the one RenderChildren last gave it; that is
  // negative before the step is reached, hence the max.
  if (r->parent != kNone) return static_cast<float>(std::max(r->lastFull, 0.0));
  return static_cast<float>(ElapsedOf(*r));
}

void TweenSystem::Pause(const TweenRef& h) {
  Record* r = Top(h, "Pause");
  if (!r || r->paused) return;
  // Saves the time while the clock still counts; with paused set, ElapsedOf would return the old
  // saved value.
  r->elapsedAtBase = ElapsedOf(*r);
  r->paused = true;
}

void TweenSystem::Play(const TweenRef& h) {
  Record* r = Top(h, "Play");
  if (!r || !r->paused) return;
  // Moves the base to the present so that the time spent paused is not added.
  r->base = Now(*r);
  r->paused = false;
}

void TweenSystem::Kill(const TweenRef& h, bool complete) {
  if (!Top(h, "Kill")) return;
  {
    BusyScope busy(busy_);
    KillIndex(h.index_, complete);
  }
  Flush();
}

void TweenSystem::KillIndex(uint32_t index, bool complete) {
  Record& r = At(index);
  if (!r.alive) return;
  // Once OnComplete is running, a completing kill falls through to a plain Finish, so OnComplete
  // does not run a second time.
  if (complete && !r.finishing) {
    if (r.busy) {
      r.completeRequested = true;  // finished once its own update returns
      return;
    }
    CompleteNow(index);
    return;
  }
  Finish(index, false);
}

// Takes a snapshot, because the kills that follow run callbacks, and those may append to the list
// being searched.
template <class Match>
static std::vector<uint32_t> Collect(const std::vector<std::pair<uint32_t, uint32_t>>& top, Match match) {
  std::vector<uint32_t> out;
  for (auto [index, gen] : top)
    if (match(index, gen)) out.push_back(index);
  return out;
}

// Steps inside sequences are left out, even if their id matches. The count includes tweens whose
// completion is put off until their update returns.
int TweenSystem::KillById(int id, bool complete) {
  int n = 0;
  {
    BusyScope busy(busy_);
    auto found = Collect(top_, [&](uint32_t i, uint32_t g) {
      const Record& r = At(i);
      return r.alive && r.gen == g && r.parent == kNone && r.hasIntId && r.intId == id;
    });
    // The callback of an earlier kill may have ended a later entry, hence the second look at
    // alive. The slots cannot have been reused meanwhile, since busy_ holds Flush back.
    for (uint32_t i : found)
      if (At(i).alive) { KillIndex(i, complete); ++n; }
  }
  Flush();
  return n;
}

int TweenSystem::KillById(std::string_view id, bool complete) {
  int n = 0;
  {
    BusyScope busy(busy_);
    auto found = Collect(top_, [&](uint32_t i, uint32_t g) {
      const Record& r = At(i);
      // A record without a string id never matches, not even when the id asked for is empty.
      return r.alive && r.gen == g && r.parent == kNone && !r.strId.empty() && r.strId == id;
    });
    for (uint32_t i : found)
      if (At(i).alive) { KillIndex(i, complete); ++n; }
  }
  Flush();
  return n;
}

// Leaves steps inside sequences running. They still count in targets_, so IsTweening can stay true
// after this call.
int TweenSystem::KillTarget(const GameObject& target, bool complete) {
  if (!targets_.count(&target)) return 0;
  int n = 0;
  {
    BusyScope busy(busy_);
    auto found = Collect(top_, [&](uint32_t i, uint32_t g) {
      const Record& r = At(i);
      return r.alive && r.gen == g && r.parent == kNone && r.target == &target;
    });
    for (uint32_t i : found)
      if (At(i).alive) { KillIndex(i, complete); ++n; }
  }
  Flush();
  return n;
}

// Tweens that callbacks create during the kill are not in the snapshot and survive.
int TweenSystem::KillAll(bool complete) {
  int n = 0;
  {
    BusyScope busy(busy_);
    auto found = Collect(top_, [&](uint32_t i, uint32_t g) {
      const Record& r = At(i);
      return r.alive && r.gen == g && r.parent == kNone;
    });
    for (uint32_t i : found)
      if (At(i).alive) { KillIndex(i, complete); ++n; }
  }
  Flush();
  return n;
}

bool TweenSystem::IsTweening(const GameObject& target) const { return targets_.count(&target) > 0; }

// Paused and waiting tweens count; a sequence counts as one, whatever it holds.
int TweenSystem::activeCount() const {
  int n = 0;
  for (auto [index, gen] : top_) {
    const Record& r = At(index);
    if (r.alive && r.gen == gen && r.parent == kNone) ++n;
  }
  return n;
}

// ---- values ----

void TweenSystem::Read(Record& r, float* out) {
  if (r.kind >= Kind::Float) {
    if (r.get) r.get(out);
    return;
  }
  // The target is set at creation and SetTarget refuses to change it, so it can be null only after
  // the object died. Capture and RenderLoop check targetDead before coming here.
  Transform& tr = r.target->transform();
  switch (r.kind) {
    case Kind::LocalPos: { Vec3 v = tr.localPosition(); out[0] = v.x; out[1] = v.y; out[2] = v.z; break; }
    case Kind::Pos: { Vec3 v = tr.position(); out[0] = v.x; out[1] = v.y; out[2] = v.z; break; }
    case Kind::LocalScale: { Vec3 v = tr.localScale(); out[0] = v.x; out[1] = v.y; out[2] = v.z; break; }
    case Kind::LocalPosX: out[0] = tr.localPosition().x; break;
    case Kind::LocalPosY: out[0] = tr.localPosition().y; break;
    case Kind::LocalPosZ: out[0] = tr.localPosition().z; break;
    case Kind::PosX: out[0] = tr.position().x; break;
    case Kind::PosY: out[0] = tr.position().y; break;
    case Kind::PosZ: out[0] = tr.position().z; break;
    case Kind::LocalEulerZ: out[0] = tr.localEulerAngles().z; break;
    case Kind::EulerZ: out[0] = tr.eulerAngles().z; break;
    default: break;
  }
}

void TweenSystem::Write(Record& r, const float* v) {
  if (r.kind >= Kind::Float) {
    if (r.set) r.set(v);
    return;
  }
  Transform& tr = r.target->transform();
  switch (r.kind) {
    case Kind::LocalPos: tr.SetLocalPosition({v[0], v[1], v[2]}); break;
    case Kind::Pos: tr.SetPosition({v[0], v[1], v[2]}); break;
    case Kind::LocalScale: tr.SetLocalScale({v[0], v[1], v[2]}); break;
    // The single-axis kinds read the other axes afresh, so one tween on x and another on y can
    // move the same object together.
    case Kind::LocalPosX: { Vec3 p = tr.localPosition(); p.x = v[0]; tr.SetLocalPosition(p); break; }
    case Kind::LocalPosY: { Vec3 p = tr.localPosition(); p.y = v[0]; tr.SetLocalPosition(p); break; }
    case Kind::LocalPosZ: { Vec3 p = tr.localPosition(); p.z = v[0]; tr.SetLocalPosition(p); break; }
    case Kind::PosX: { Vec3 p = tr.position(); p.x = v[0]; tr.SetPosition(p); break; }
    case Kind::PosY: { Vec3 p = tr.position(); p.y = v[0]; tr.SetPosition(p); break; }
    case Kind::PosZ: { Vec3 p = tr.position(); p.z = v[0]; tr.SetPosition(p); break; }
    case Kind::LocalEulerZ: { Vec3 e = tr.localEulerAngles(); e.z = v[0]; tr.SetLocalEulerAngles(e); break; }
    case Kind::EulerZ: { Vec3 e = tr.eulerAngles(); e.z = v[0]; tr.SetEulerAngles(e); break; }
    default: break;
  }
}

void TweenSystem::Capture(Record& r, bool /*events*/) {
  if (r.kind == Kind::Sequence) {
    Layout(r);
    r.seqPos = 0;
  } else if (!r.targetDead) {
    Read(r, r.start);
    for (int i = 0; i < r.dims; ++i) {
      if (r.relative) {
        r.change[i] = r.to[i];
        r.end[i] = r.start[i] + r.to[i];
      } else if (IsRotation(r.kind) && r.rotate == RotateMode::Fast) {
        // End and change are kept apart: from 350 to 10 the change is 20 and the end is 10.
        // Halfway the tween writes 360, at the end exactly 10.
        r.change[i] = ShortestTurn(r.start[i], r.to[i]);
        r.end[i] = r.to[i];
      } else {
        r.change[i] = r.to[i] - r.start[i];
        r.end[i] = r.to[i];
      }
    }
  }
  r.captured = true;
  r.curLoop = 0;
  r.lastT = -1;
  r.completedPass = false;
  // everStarted is not cleared by ResetForRecapture, so OnStart runs once even if the values are
  // captured again for later passes.
  if (!r.everStarted) {
    r.everStarted = true;
    Fire(r.onStart);
  }
}

// Fixes start times, total length and playing order. Append A (2 s), Join B (3 s), Append C (1 s)
// gives starts 0, 0 and 3 and a duration of 4, since end is the latest finish so far and not that
// of the last item.
void TweenSystem::Layout(Record& seq) {
  if (seq.laidOut) return;
  seq.laidOut = true;
  double end = 0, lastStart = 0;
  for (Item& it : seq.items) {
    double span = 0;
    if (it.child != kNone) {
      Record& c = At(it.child);
      // A nested sequence has no duration until it is laid out itself, and FullSpan needs it.
      if (c.kind == Kind::Sequence) Layout(c);
      span = FullSpan(c);
    }
    switch (it.type) {
      case ItemType::Append: it.start = end; lastStart = it.start; break;
      case ItemType::Join: it.start = lastStart; break;
      case ItemType::Insert: it.start = it.at; lastStart = it.start; break;
      // Leaves lastStart alone, so a Join after an interval still lines up with the step before
      // that interval.
      case ItemType::Interval: it.start = end; span = it.at; break;
      case ItemType::Callback: it.start = end; break;
      case ItemType::InsertCallback: it.start = it.at; break;
    }
    end = std::max(end, it.start + span);
  }
  seq.duration = end;
  seq.order.resize(seq.items.size());
  for (uint32_t i = 0; i < seq.order.size(); ++i) seq.order[i] = i;
  // Stable, so items with the same start time run in the order they were added.
  std::stable_sort(seq.order.begin(), seq.order.end(),
                   [&](uint32_t a, uint32_t b) { return seq.items[a].start < seq.items[b].start; });
}

// ---- the timeline ----

int64_t TweenSystem::LoopAt(const Record& r, double t, double& local, bool preferEnd) const {
  // Finds the pass that holds time t and the time within it. With duration 2 and 3 loops, t = 3
  // gives pass 1 at 1; t = 6 would be pass 3, which is cut to the last one, pass 2 at 2.
  double d = r.duration;
  if (d <= kTol) {
    local = std::max(d, 0.0);
    return 0;
  }
  auto k = static_cast<int64_t>(std::floor((t + kTol) / d));
  if (r.loops > 0 && k >= r.loops) k = r.loops - 1;
  if (k < 0) k = 0;
  local = t - static_cast<double>(k) * d;
  // Adding kTol above may pick the next pass slightly early and leave local just below zero; it is
  // snapped to the exact boundary.
  if (local < kTol) local = 0;
  if (local > d - kTol) local = d;
  // A boundary belongs to two passes. With duration 2, t = 4 is normally pass 2 at 0; with
  // preferEnd it is pass 1 at 2.
  if (preferEnd && k > 0 && local == 0) {
    --k;
    local = d;
  }
  return k;
}

bool TweenSystem::GotoTime(uint32_t index, double t, bool events, bool nested, bool toLoopEnd) {
  // Moves a record to time t, not counting its delay. A false result means the record ended on the
  // way, and the caller must stop working on it.
  Record& r = At(index);
  if (!r.captured) {
    Capture(r, events);
    if (!r.alive) return false;
  }
  double span = Span(r);
  if (t > span - kTol) t = span;
  if (t < 0) t = 0;
  double prev = r.lastT;
  // Going forward plays out the passes in between, so a long frame skips no loop end. With
  // duration 1 and 3 loops, from 0.5 to 2.25 renders pass 0 at 1, pass 1 at 1 and pass 2 at 0.25.
  if (prev < 0 || t >= prev) {
    double fromLocal, toLocal;
    int64_t kFrom = LoopAt(r, prev < 0 ? 0 : prev, fromLocal, false);
    int64_t kTo = LoopAt(r, t, toLocal, toLoopEnd);
    // curLoop is the pass already begun; starting below it would begin an earlier one again.
    if (kFrom < r.curLoop) kFrom = r.curLoop;
    for (int64_t k = kFrom; k <= kTo; ++k) {
      if (k != r.curLoop) {
        BeginLoop(index, k);
        if (!r.alive) return false;
      }
      double local = k == kTo ? toLocal : r.duration;
      if (!RenderLoop(index, k, local, events)) return false;
    }
    r.lastT = t;
    if (t < span) {
      r.completedPass = false;
    } else if (!r.completedPass) {
      r.completedPass = true;
      // A step never goes through Finish with completion, so its OnComplete fires here.
      // completedPass stops a repeat until time moves back or the sequence starts a new pass. A
      // top-level tween gets the call from Finish.
      if (nested && events) {
        Fire(r.onComplete);
        if (!r.alive) return false;
      }
    }
  } else {
    // Going back jumps straight to the pass wanted, with callbacks off.
    double local;
    int64_t k = LoopAt(r, t, local, false);
    r.curLoop = k;
    if (!RenderLoop(index, k, local, false)) return false;
    r.lastT = t;
    r.completedPass = false;
  }
  return r.alive;
}

bool TweenSystem::RenderLoop(uint32_t index, int64_t k, double local, bool events) {
  Record& r = At(index);
  // Odd passes of a Yoyo run from end to start.
  bool mirrored = r.loopType == LoopType::Yoyo && (k % 2) == 1;
  double pos = mirrored ? r.duration - local : local;
  if (r.kind == Kind::Sequence) {
    double p = pos;
    if (r.ease != Ease::Linear && r.duration > kTol)
      p = r.duration * ApplyEase(r.ease, static_cast<float>(pos / r.duration));
    // A mirrored (yoyo) loop runs the steps backwards: no callback fires on the way back.
    bool forward = !mirrored && p >= r.seqPos;
    if (!RenderChildren(index, p, forward, events)) return false;
    r.seqPos = p;
  } else {
    if (r.targetDead) return r.alive;
    // A tween of near-zero length has no usable fraction and goes straight to its end value.
    double frac = r.duration > kTol ? pos / r.duration : (mirrored ? 0.0 : 1.0);
    float e = ApplyEase(r.ease, static_cast<float>(frac));
    // Incremental adds one whole change per finished pass. From 0 to 10 with a linear ease, pass 2
    // is at 25 halfway and at 30 when done. The two ends use stored values and not the ease, so
    // the tween lands on them exactly.
    float inc = r.loopType == LoopType::Incremental ? static_cast<float>(k) : 0.0f;
    float v[4];
    for (int i = 0; i < r.dims; ++i) {
      if (frac >= 1)
        v[i] = inc == 0 ? r.end[i] : r.end[i] + r.change[i] * inc;
      else if (frac <= 0)
        v[i] = inc == 0 ? r.start[i] : r.start[i] + r.change[i] * inc;
      else
        v[i] = r.start[i] + r.change[i] * (e + inc);
    }
    Write(r, v);
  }
  if (events && r.onUpdate) {
    Fire(r.onUpdate);
  }
  return r.alive;
}

// Plays the steps in order of start time, or in reverse when going back. Where several steps drive
// the same value, the earliest then writes last and its start value is what remains.
bool TweenSystem::RenderChildren(uint32_t index, double pos, bool forward, bool events) {
  Record& seq = At(index);
  size_t n = seq.order.size();
  for (size_t j = 0; j < n; ++j) {
    Item& it = seq.items[seq.order[forward ? j : n - 1 - j]];
    if (it.type == ItemType::Interval) continue;
    if (it.type == ItemType::Callback || it.type == ItemType::InsertCallback) {
      // Moving to before a callback arms it again for the next time it is passed.
      if (pos < it.start - kTol) {
        it.fired = false;
      } else if (forward && events && !it.fired) {
        it.fired = true;
        Fire(it.fn);
        // The callback may have killed the sequence. The record can still be read here, because it
        // is not wiped while busy_ is held.
        if (!seq.alive) return false;
      }
      continue;
    }
    Record& c = At(it.child);
    if (!c.alive || c.targetDead) continue;
    // Leaving unreached steps alone lets them capture their start value when their turn comes,
    // after earlier steps have moved it. Once reached, a step is also rendered at 0 when time goes
    // back before its start.
    if (pos < it.start - kTol && c.lastFull < 0) continue;  // not reached yet
    double full = FullSpan(c);
    double local = std::clamp(pos - it.start, 0.0, full);
    if (local < kTol) local = 0;
    if (local > full - kTol) local = full;
    // A finished step stays at its full length and is not written again, so it does not fight a
    // later step on the same value.
    if (c.captured && local == c.lastFull) continue;
    c.lastFull = local;
    double ct = local - c.delay;
    if (ct < -kTol && !c.captured) continue;  // still in its own delay
    if (!GotoTime(it.child, std::max(ct, 0.0), events, true)) {
      if (!seq.alive) return false;
      continue;
    }
    if (!seq.alive) return false;
  }
  return seq.alive;
}

void TweenSystem::BeginLoop(uint32_t index, int64_t k) {
  Record& r = At(index);
  r.curLoop = k;
  if (r.kind != Kind::Sequence) return;
  switch (r.loopType) {
    case LoopType::Restart:
      RenderChildren(index, 0, false, false);  // back to the start values, last step first
      r.seqPos = 0;
      break;
    // The steps stay where the last pass left them, since the next pass runs from there in the
    // other direction.
    case LoopType::Yoyo:
      break;
    case LoopType::Incremental:
      // Each pass goes on from where the last one left the values: the steps read their start anew.
      for (Item& it : r.items)
        if (it.child != kNone) ResetForRecapture(At(it.child));
      r.seqPos = 0;
      break;
  }
  ResetPass(r);
}

// Arms callbacks and step completions for another pass but keeps the captured start values, unlike
// ResetForRecapture.
void TweenSystem::ResetPass(Record& seq) {
  for (Item& it : seq.items) {
    it.fired = false;
    if (it.child == kNone) continue;
    Record& c = At(it.child);
    c.completedPass = false;
    if (c.kind == Kind::Sequence) ResetPass(c);
  }
}

// Makes the steps read their start values again when next reached. The layout and everStarted
// stay, so times do not move and OnStart is not repeated.
void TweenSystem::ResetForRecapture(Record& r) {
  r.captured = false;
  r.lastT = -1;
  r.lastFull = -1;
  r.curLoop = 0;
  r.seqPos = 0;
  r.completedPass = false;
  for (Item& it : r.items) {
    it.fired = false;
    if (it.child != kNone) ResetForRecapture(At(it.child));
  }
}

// ---- the frame ----

void TweenSystem::Advance(uint32_t index) {
  Record& r = At(index);
  double t = ElapsedOf(r) - r.delay;
  if (t < -kTol) return;  // still waiting
  // Tells KillIndex that this record is in the middle of its own update, so a completing kill from
  // a callback is put off and picked up below.
  r.busy = true;
  bool alive = GotoTime(index, std::max(t, 0.0), true, false);
  r.busy = false;
  if (!alive || !r.alive) return;
  if (r.completeRequested) {
    r.completeRequested = false;
    CompleteNow(index);
    return;
  }
  // GotoTime snaps the time to exactly the span at the end, so this comparison needs no tolerance.
  // An endless tween has an infinite span and never passes it.
  if (r.lastT >= Span(r)) Finish(index, true);
}

void TweenSystem::CompleteNow(uint32_t index) {
  Record& r = At(index);
  double span = Span(r);
  bool endless = std::isinf(span);
  // An endless tween completes at the end of its current pass: duration 2 in pass 3 gives 8. The
  // last argument of GotoTime keeps that in pass 3 at 2, where it would otherwise begin pass 4.
  double endT = endless ? static_cast<double>(r.curLoop + 1) * r.duration : span;
  r.busy = true;
  bool alive = GotoTime(index, endT, true, false, endless);
  r.busy = false;
  r.completeRequested = false;
  if (!alive || !r.alive) return;
  Finish(index, true);
}

void TweenSystem::Finish(uint32_t index, bool completed) {
  Record& r = At(index);
  if (!r.alive) return;
  if (completed) {
    // The record is still alive during OnComplete, so its handle works there, and this flag makes
    // a completing kill from inside end it at once.
    r.finishing = true;
    Fire(r.onComplete);
    if (!r.alive) return;  // killed by its own callback (OnKill has run)
  }
  // The handle goes stale before OnKill runs, so a Kill on it from that callback does nothing.
  r.alive = false;
  ++r.gen;
  Fire(r.onKill);
  Release(index);
}

void TweenSystem::KillSilently(uint32_t index) {
  Record& r = At(index);
  if (!r.alive) return;
  r.alive = false;
  ++r.gen;
  Release(index);
}

// Gives up the target and queues the slot, and does the same for the steps of a sequence. The
// steps end without an OnKill of their own.
void TweenSystem::Release(uint32_t index) {
  Record& r = At(index);
  if (r.target || r.targetComponent) Retarget(r, nullptr);
  for (Item& it : r.items) {
    if (it.child == kNone) continue;
    Record& c = At(it.child);
    if (c.alive) {
      c.alive = false;
      ++c.gen;
      Release(it.child);
    }
  }
  pendingFree_.push_back(index);
}

void TweenSystem::Flush() {
  if (busy_ > 0) return;
  // Destroying captured objects may itself end more tweens; those land in pendingFree_ and are
  // taken by another round.
  while (!pendingFree_.empty()) {
    std::vector<uint32_t> batch;
    batch.swap(pendingFree_);
    {
      BusyScope busy(busy_);
      for (uint32_t index : batch) {
        Record& r = At(index);
        Record fresh;
        // The slot keeps its raised generation, so handles to the ended tween stay stale after
        // reuse.
        fresh.gen = r.gen;
        std::swap(r, fresh);  // the old callbacks and their captures go with `fresh`
      }
    }
    // The slots are offered again after the whole batch is wiped; a tween made while captures are
    // destroyed could otherwise get a slot that is wiped next.
    free_.insert(free_.end(), batch.begin(), batch.end());
  }
}

void TweenSystem::OnUpdate() {
  int64_t frame = world_.clock().frameCount();
  if (frame == lastFrame_) return;  // a system added during this frame's pass must not run it twice
  lastFrame_ = frame;
  {
    BusyScope busy(busy_);
    size_t n = top_.size();  // tweens made during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
      // Copies the entry, since a callback that makes a tween may reallocate top_.
      auto [index, gen] = top_[i];
      Record& r = At(index);
      if (!r.alive || r.gen != gen || r.parent != kNone || r.paused) continue;
      Advance(index);
    }
  }
  // Drops ended entries, those whose slot has a newer generation, and tweens that have joined a
  // sequence and are now driven by it.
  std::erase_if(top_, [&](const std::pair<uint32_t, uint32_t>& e) {
    const Record& r = At(e.first);
    return !r.alive || r.gen != e.second || r.parent != kNone;
  });
  Flush();
}

void TweenSystem::OnObjectDestroyed(GameObject& obj) {
  if (!targets_.count(&obj)) return;
  {
    BusyScope busy(busy_);
    // Searches the records and not top_, since steps inside sequences must let go of the object
    // too.
    for (uint32_t i = 0; i < records_.size(); ++i) {
      Record& r = At(i);
      if (r.alive && r.target == &obj) EndForDeadTarget(i);
    }
  }
  Flush();
}

// Matches tweens tied to this component alone; others on the same object go on.
void TweenSystem::OnComponentDestroyed(Component& c) {
  if (!componentTargets_.count(&c)) return;
  {
    BusyScope busy(busy_);
    for (uint32_t i = 0; i < records_.size(); ++i) {
      Record& r = At(i);
      if (r.alive && r.targetComponent == &c) EndForDeadTarget(i);
    }
  }
  Flush();
}

}  // namespace engine
