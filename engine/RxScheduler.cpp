#include "engine/RxScheduler.h"

#include <algorithm>

namespace engine::rx {
namespace {
// Accumulated frame times carry rounding; a due time this close counts as reached.
constexpr double kTimeTolerance = 1e-9;
// Shorter periods run once per update rather than many times over.
constexpr double kMinimumPeriod = 1e-6;
}  // namespace

Scheduler::Scheduler(World& world) : world_(world) {}

Scheduler::~Scheduler() {
  for (auto& e : entries_) {
    e->cancelled = true;
    if (!e->running) e->action = nullptr;  // releases what the pending actions hold
  }
}

Scheduler* Scheduler::Current() {
  World* w = World::Current();
  return w ? &Of(*w) : nullptr;
}

Scheduler& Scheduler::Of(World& world) {
  if (auto* s = world.GetSystem<Scheduler>()) return *s;
  return world.AddSystem<Scheduler>(kOrder, world);
}

double Scheduler::Now(TimeBase base) const {
  return base == TimeBase::Real ? world_.clock().realtimeSinceStartup() : world_.clock().time();
}

Subscription Scheduler::Add(std::shared_ptr<Entry> e) {
  e->seq = nextSeq_++;
  std::weak_ptr<Entry> weak = e;
  entries_.push_back(std::move(e));
  return Subscription([weak] {
    auto entry = weak.lock();
    if (!entry) return;
    entry->cancelled = true;
    if (!entry->running) entry->action = nullptr;
  });
}

Subscription Scheduler::After(double seconds, TimeBase base, std::function<void()> action) {
  if (!action) return {};
  auto e = std::make_shared<Entry>();
  e->base = base;
  e->due = Now(base) + std::max(seconds, 0.0);
  e->action = std::move(action);
  return Add(std::move(e));
}

Subscription Scheduler::Every(double period, TimeBase base, std::function<void()> action) {
  if (!action) return {};
  auto e = std::make_shared<Entry>();
  e->base = base;
  e->period = period < kMinimumPeriod ? 0.0 : period;
  e->due = Now(base) + e->period;
  e->action = std::move(action);
  return Add(std::move(e));
}

Subscription Scheduler::AfterFrames(int64_t frames, std::function<void()> action) {
  if (!action) return {};
  auto e = std::make_shared<Entry>();
  e->frameCounted = true;
  // Between Steps, frameCount already names the frame about to run: that one counts as the first.
  e->frame = world_.clock().frameCount() + std::max<int64_t>(frames, 0) - (world_.inFrame() ? 0 : 1);
  e->action = std::move(action);
  return Add(std::move(e));
}

size_t Scheduler::pendingCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                            [](const std::shared_ptr<Entry>& e) { return !e->cancelled; }));
}

bool Scheduler::IsDue(const Entry& e) const {
  if (e.cancelled) return false;
  if (e.frameCounted) return world_.clock().frameCount() >= e.frame;
  return Now(e.base) + kTimeTolerance >= e.due;
}

void Scheduler::OnUpdate() {
  // Only the entries present now; those scheduled by the actions below wait for the next update.
  std::vector<std::shared_ptr<Entry>> due;
  for (auto& e : entries_)
    if (IsDue(*e)) due.push_back(e);
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    if (a->frameCounted != b->frameCounted) return a->frameCounted;
    if (!a->frameCounted && a->due != b->due) return a->due < b->due;
    return a->seq < b->seq;
  });
  for (auto& e : due) {
    if (e->cancelled) continue;  // ended by an earlier action of this update
    if (e->period < 0) {
      e->cancelled = true;
      std::function<void()> action = std::move(e->action);
      e->action = nullptr;
      action();
      continue;
    }
    e->running = true;
    if (e->period == 0) {
      e->action();
      e->due = Now(e->base);  // once per update
    } else {
      do {
        e->action();
        e->due += e->period;
      } while (!e->cancelled && Now(e->base) + kTimeTolerance >= e->due);
    }
    e->running = false;
    if (e->cancelled) e->action = nullptr;
  }
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->cancelled; });
}

}  // namespace engine::rx
