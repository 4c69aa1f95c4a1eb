#include "engine/RoutineSystem.h"

#include <cmath>
#include <exception>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {
using detail::WaitKind;

// Waits compare times with a microsecond of slack plus the precision of a float duration, so that
// 1/60 s frames and float arguments (0.1f is a little over 0.1) never lose a frame to rounding.
double ToleranceFor(double seconds) { return 1e-6 + std::fabs(seconds) * 1.2e-7; }

std::string DescribeError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

RoutineSystem::RoutineSystem(World& world) : world_(world) {}

RoutineSystem::~RoutineSystem() {
  closing_ = true;
  ++busy_;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!waits_[i].dead) Finish(i);
  --busy_;
}

RoutineSystem& RoutineSystem::Of(World& world) {
  if (auto* s = world.GetSystem<RoutineSystem>()) return *s;
  return world.AddSystem<RoutineSystem>(kOrder, world);
}

// ---- start and stop ----

RoutineHandle RoutineSystem::Start(Component& owner, std::string name, Routine routine) {
  if (closing_) return {};
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (h.done()) {  // a routine that already ran (awaited before) cannot run again
    h.destroy();
    Log::Error("Routine '" + name + "' could not start: it has already run");
    return {};
  }
  h.promise().system = this;

  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].index = static_cast<uint32_t>(entries_.size());

  Entry e;
  e.top = h;
  e.resume = h;
  e.owner = &owner;
  e.ownerSerial = owner.serial();
  e.object = &owner.gameObject();
  e.slot = slot;
  e.name = std::move(name);
  entries_.push_back(std::move(e));
  waits_.push_back({});
  ++waiting_[0];
  ++live_;

  RoutineHandle handle(world_.id(), slot, slots_[slot].gen);
  Resume(entries_.size() - 1);  // the first step, now
  return handle;
}

void RoutineSystem::StopOwned(const Component& owner, bool byName, std::string_view name) {
  if (live_ == 0) return;
  ++busy_;
  size_t n = entries_.size();  // routines started while stopping (by frame destructors) are left alone
  for (size_t i = 0; i < n; ++i) {
    if (waits_[i].dead || waits_[i].stopping) continue;
    const Entry& e = entries_[i];
    if (e.owner != &owner || e.ownerSerial != owner.serial()) continue;
    if (byName && e.name != name) continue;
    RequestStop(i);
  }
  --busy_;
  Compact();
}

void RoutineSystem::Stop(const Component& owner, const RoutineHandle& handle) {
  if (!IsRunning(handle)) return;
  size_t i = slots_[handle.slot_].index;
  const Entry& e = entries_[i];
  if (e.owner != &owner || e.ownerSerial != owner.serial()) {
    Log::Error("StopRoutine: the routine belongs to another component");
    return;
  }
  RequestStop(i);
  Compact();
}

bool RoutineSystem::IsRunning(const RoutineHandle& handle) const {
  if (handle.world_ != world_.id() || handle.slot_ >= slots_.size()) return false;
  const Slot& s = slots_[handle.slot_];
  if (s.gen != handle.gen_) return false;
  const Wait& w = waits_[s.index];
  return !w.dead && !w.stopping;
}

size_t RoutineSystem::runningCount() const {
  size_t n = 0;
  for (const Wait& w : waits_)
    if (!w.dead && !w.stopping) ++n;
  return n;
}

void RoutineSystem::RequestStop(size_t i) {
  Wait& w = waits_[i];
  if (w.dead || w.stopping) return;
  w.stopping = true;
  if (w.executing) return;  // ends when its step suspends (Resume finishes it)
  Finish(i);
}

void RoutineSystem::SetKind(size_t i, WaitKind kind) {
  Wait& w = waits_[i];
  --waiting_[static_cast<int>(w.kind)];
  ++waiting_[static_cast<int>(kind)];
  w.kind = kind;
}

void RoutineSystem::Finish(size_t i) {
  if (waits_[i].dead) return;
  SetKind(i, WaitKind::None);
  --waiting_[0];
  waits_[i].dead = true;
  Entry& e = entries_[i];
  Routine::Handle h = e.top;
  e.top = {};
  e.resume = {};
  e.keepWaiting = nullptr;
  e.context = nullptr;
  if (e.slot != kNoSlot) {
    ++slots_[e.slot].gen;
    freeSlots_.push_back(e.slot);
    e.slot = kNoSlot;
  }
  --live_;
  ++dead_;
  // Last: destroying the frame runs its locals' destructors, which may start or stop routines.
  ++busy_;
  if (h) h.destroy();
  --busy_;
}

void RoutineSystem::Compact() {
  if (dead_ == 0 || busy_ > 0) return;
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (waits_[i].dead) continue;
    if (out != i) {
      entries_[out] = std::move(entries_[i]);
      waits_[out] = waits_[i];
    }
    slots_[entries_[out].slot].index = static_cast<uint32_t>(out);
    ++out;
  }
  entries_.resize(out);
  waits_.resize(out);
  dead_ = 0;
}

// ---- running steps ----

bool RoutineSystem::OwnerAlive(const Entry& e) const {
  // The component may have been removed and even released: find it among its object's components
  // before touching it.
  for (auto& c : e.object->components())
    if (c.get() == e.owner) return c->serial() == e.ownerSerial && !c->isDestroyed();
  return false;
}

std::string RoutineSystem::Describe(const Entry& e) const {
  std::string s = e.name.empty() ? std::string("Routine") : "Routine '" + e.name + "'";
  return s + " on '" + e.object->name() + "'";
}

void RoutineSystem::Resume(size_t i) {
  std::coroutine_handle<> h = entries_[i].resume;
  waits_[i].executing = true;
  SetKind(i, WaitKind::None);
  size_t saved = current_;
  current_ = i;
  ++busy_;
  h.resume();  // the body's exceptions are caught by its promise
  --busy_;
  current_ = saved;

  waits_[i].executing = false;
  const Entry& e = entries_[i];  // (the list may have grown during the step)
  if (e.top.done()) {
    if (e.top.promise().error) Log::Error(Describe(e) + " failed: " + DescribeError(e.top.promise().error));
    Finish(i);
  } else if (waits_[i].stopping) {
    Finish(i);
  } else if (waits_[i].kind == WaitKind::None) {
    // Suspended on something that is not a routine wait: nothing would ever resume it.
    Log::Error(Describe(e) + " suspended without a routine wait and was ended");
    Finish(i);
  }
}

void RoutineSystem::SetWait(WaitKind kind, double seconds) {
  if (current_ >= entries_.size()) return;
  if (seconds < 0 || std::isnan(seconds)) seconds = 0;
  SetKind(current_, kind);
  Wait& w = waits_[current_];
  // At least one frame later, wherever the wait starts: inside a frame (a start or enable handler
  // included) the next frame; between frames the one about to run.
  const int64_t now = world_.clock().frameCount();
  w.minFrame = world_.inFrame() ? now + 1 : now;
  w.pass = pass_;
  const Clock& clock = world_.clock();
  if (kind == WaitKind::Seconds)
    w.due = clock.time() + seconds - ToleranceFor(seconds);
  else if (kind == WaitKind::RealSeconds)
    w.due = clock.realtimeSinceStartup() + seconds - ToleranceFor(seconds);
  else
    w.due = 0;
}

void RoutineSystem::SetPredicate(bool (*keepWaiting)(void*), void* context) {
  if (current_ >= entries_.size()) return;
  SetWait(WaitKind::Predicate, 0);
  entries_[current_].keepWaiting = keepWaiting;
  entries_[current_].context = context;
}

void RoutineSystem::SetResumePoint(std::coroutine_handle<> h) {
  if (current_ < entries_.size()) entries_[current_].resume = h;
}

// ---- frame hooks ----

template <class Due>
void RoutineSystem::RunPass(Due due) {
  const uint64_t pass = ++pass_;
  ++busy_;
  size_t n = waits_.size();  // routines started during the pass wait for a later one
  for (size_t i = 0; i < n; ++i) {
    {
      const Wait& w = waits_[i];  // a routine not waiting (dead, stopping, running) has no kind
      if (w.kind == WaitKind::None || !due(w, pass) || w.executing || w.stopping) continue;
    }
    if (!OwnerAlive(entries_[i])) {  // its component was removed
      RequestStop(i);
      continue;
    }
    if (waits_[i].kind == WaitKind::Predicate) {
      // The predicate lives in the routine's frame: keep the frame alive while it runs.
      waits_[i].executing = true;
      bool wait = true;
      std::exception_ptr error;
      try {
        wait = entries_[i].keepWaiting(entries_[i].context);
      } catch (...) {
        error = std::current_exception();
      }
      waits_[i].executing = false;
      if (error) {
        Log::Error(Describe(entries_[i]) + " failed: " + DescribeError(error));
        waits_[i].stopping = true;
      }
      if (waits_[i].stopping) {
        Finish(i);
        continue;
      }
      if (wait) continue;
    }
    Resume(i);
  }
  --busy_;
  Compact();
}

void RoutineSystem::OnAfterFixedStep() {
  if (waiting_[static_cast<int>(WaitKind::FixedStep)] == 0) return;
  RunPass([](const Wait& w, uint64_t pass) { return w.kind == WaitKind::FixedStep && w.pass < pass; });
}

void RoutineSystem::OnUpdate() {
  if (live_ == 0) {
    Compact();
    return;
  }
  const Clock& clock = world_.clock();
  const double time = clock.time();
  const double real = clock.realtimeSinceStartup();
  const int64_t frame = clock.frameCount();
  RunPass([&](const Wait& w, uint64_t) {
    if (w.minFrame > frame) return false;
    switch (w.kind) {
      case WaitKind::NextFrame:
      case WaitKind::Predicate:
        return true;
      case WaitKind::Seconds:
        return time >= w.due;
      case WaitKind::RealSeconds:
        return real >= w.due;
      default:
        return false;
    }
  });
}

void RoutineSystem::OnEndOfFrame() {
  if (waiting_[static_cast<int>(WaitKind::EndOfFrame)] > 0)
    RunPass([](const Wait& w, uint64_t pass) { return w.kind == WaitKind::EndOfFrame && w.pass < pass; });
  StopRemovedOwners();
}

void RoutineSystem::StopRemovedOwners() {
  // Routines of components removed this frame end now, before the world releases those components
  // at the end of the frame (a frame's destructors may still touch its component).
  if (live_ == 0) return;
  ++busy_;
  size_t n = entries_.size();
  const Component* lastOwner = nullptr;
  uint64_t lastSerial = 0;
  for (size_t i = 0; i < n; ++i) {
    if (waits_[i].dead || waits_[i].executing) continue;
    const Entry& e = entries_[i];
    if (e.owner == lastOwner && e.ownerSerial == lastSerial) continue;  // checked just before: alive
    if (!OwnerAlive(e)) {
      RequestStop(i);
      lastOwner = nullptr;  // the frame's destructors may have removed other components
      continue;
    }
    lastOwner = e.owner;
    lastSerial = e.ownerSerial;
  }
  --busy_;
  Compact();
}

void RoutineSystem::StopObject(const GameObject& obj) {
  if (live_ == 0) return;
  ++busy_;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i)
    if (!waits_[i].dead && !waits_[i].stopping && entries_[i].object == &obj) RequestStop(i);
  --busy_;
  Compact();
}

void RoutineSystem::OnObjectDeactivated(GameObject& obj) { StopObject(obj); }
void RoutineSystem::OnObjectDestroyed(GameObject& obj) { StopObject(obj); }

}  // namespace engine
