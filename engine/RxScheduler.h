#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Subscription.h"
#include "engine/World.h"

namespace engine::rx {

/// Which clock a time-based stream follows: the world's scaled game time, or its real time since
/// start-up (which keeps running while the time scale is 0), as the routines' real-time waits do.
enum class TimeBase { Scaled, Real };

/// Runs the timed and frame-counted work of the streams of one world, in the world's update phase
/// (after the routines). It never sleeps and uses no threads: work is due when the world's clock says
/// so, and runs on the main thread inside World::Step.
///
/// - A timed action is due at the first update at which its clock has reached the due time; an action
///   scheduled during the scheduler's own update is looked at from the next update on.
/// - A frame-counted action for n frames runs in the update n frames after the frame it was
///   scheduled in: one scheduled in frame F (in any handler, Start included) runs in frame F + n; one
///   scheduled between two Step calls counts the next Step as its first frame. (A frame is told from
///   the gap between Steps by the clock having moved; the first scheduler of a world, created inside
///   a Start handler of a Step of no real time, cannot tell and counts as between Steps.)
/// - Actions due in the same update run frame-counted ones first, then timed ones by due time, each
///   group in scheduling order.
class Scheduler final : public System {
 public:
  static constexpr int kOrder = 350;

  explicit Scheduler(World& world);
  ~Scheduler() override;

  /// The scheduler of the current world, added to it on first use; nullptr when there is no world.
  static Scheduler* Current();
  /// The scheduler of `world`, added to it on first use.
  static Scheduler& Of(World& world);

  /// Runs `action` once, `seconds` from now on the given clock.
  [[nodiscard]] Subscription After(double seconds, TimeBase base, std::function<void()> action);
  /// Runs `action` every `period` seconds from now on the given clock (without drift; each due tick
  /// runs, several in one update when the period is shorter than the frame; a period of 0 runs once
  /// per update).
  [[nodiscard]] Subscription Every(double period, TimeBase base, std::function<void()> action);
  /// Runs `action` once, `frames` frames from now (see the class comment).
  [[nodiscard]] Subscription AfterFrames(int64_t frames, std::function<void()> action);

  /// The time of the given clock now.
  double Now(TimeBase base) const;
  /// Actions still waiting.
  size_t pendingCount() const;

  void OnUpdate() override;

 private:
  struct Entry {
    uint64_t seq = 0;
    bool frameCounted = false;
    TimeBase base = TimeBase::Scaled;
    double due = 0;       // timed: the due time
    double period = -1;   // timed and repeating: the period (>= 0)
    int64_t frame = 0;    // frame-counted: the frameCount at which it runs
    std::function<void()> action;
    bool cancelled = false;
    bool running = false;
  };
  Subscription Add(std::shared_ptr<Entry> e);
  bool IsDue(const Entry& e) const;

  World& world_;
  std::vector<std::shared_ptr<Entry>> entries_;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine::rx
