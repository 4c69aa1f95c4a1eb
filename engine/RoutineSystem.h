#pragma once
#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {

/// Runs the timed routines of one world (order 300, added on first use). Waiting routines sit in one
/// flat list; a frame checks each of them without allocating. Resumption points in World::Step:
/// - OnAfterFixedStep: NextFixedStep waits;
/// - OnUpdate (after the components' Update, before tweens): NextFrame, Seconds, RealSeconds,
///   Until/While waits;
/// - OnEndOfFrame: EndOfFrame waits.
/// Routines due at the same point resume in the order they were started.
class RoutineSystem : public System {
 public:
  static constexpr int kOrder = 300;

  explicit RoutineSystem(World& world);
  ~RoutineSystem() override;

  /// The routine system of `world`, added when absent.
  static RoutineSystem& Of(World& world);

  /// Starts `routine` for `owner` (checked by the caller to be alive and active) and runs its first
  /// step; `name` may be empty.
  RoutineHandle Start(Component& owner, std::string name, Routine routine);
  /// Stops every routine of `owner`, or only those started under `name` when `byName` is set.
  void StopOwned(const Component& owner, bool byName, std::string_view name);
  /// Stops one routine if `owner` owns it.
  void Stop(const Component& owner, const RoutineHandle& handle);
  bool IsRunning(const RoutineHandle& handle) const;
  /// Routines started and not yet ended (for tests and diagnostics).
  size_t runningCount() const;

  void OnAfterFixedStep() override;
  void OnUpdate() override;
  void OnEndOfFrame() override;
  void OnObjectDeactivated(GameObject& obj) override;
  void OnObjectDestroyed(GameObject& obj) override;
  /// A removed component's routines end at once, before its OnDestroy runs.
  void OnComponentDestroyed(Component& c) override { StopOwned(c, false, {}); }

  // Called by the awaitables (through detail::SuspendFor and friends) while a routine suspends.
  void SetWait(detail::WaitKind kind, double seconds);
  void SetPredicate(bool (*keepWaiting)(void*), void* context);
  void SetResumePoint(std::coroutine_handle<> h);

 private:
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  static constexpr int kKinds = static_cast<int>(detail::WaitKind::Predicate) + 1;
  // What every pass scans, kept small and apart from the rest of the entry.
  struct Wait {
    double due = 0;        // Seconds / RealSeconds: the clock value to reach (tolerance taken off)
    int64_t minFrame = 0;  // the first frame (the clock's frameCount) in which it may resume
    uint64_t pass = 0;     // the pass counter when the wait was set
    detail::WaitKind kind = detail::WaitKind::None;
    bool executing = false;  // a step (or its predicate) is on the stack
    bool stopping = false;   // stopped: never resumes; its frame goes once it is not executing
    bool dead = false;       // frame destroyed; removed at the next compaction
  };
  struct Entry {
    Routine::Handle top;             // the started routine's frame
    std::coroutine_handle<> resume;  // the innermost frame to resume (a nested routine's)
    Component* owner = nullptr;      // compared, dereferenced only once found alive (OwnerAlive)
    uint64_t ownerSerial = 0;
    GameObject* object = nullptr;  // outlives the entry: its deactivation or destruction stops it
    bool (*keepWaiting)(void*) = nullptr;
    void* context = nullptr;
    uint32_t slot = kNoSlot;
    std::string name;
  };
  struct Slot {
    uint32_t gen = 1;
    uint32_t index = 0;
  };

  void Resume(size_t i);
  void RequestStop(size_t i);
  void Finish(size_t i);
  void SetKind(size_t i, detail::WaitKind kind);
  bool OwnerAlive(const Entry& e) const;
  void StopObject(const GameObject& obj);
  void StopRemovedOwners();
  std::string Describe(const Entry& e) const;
  void Compact();
  template <class Due>
  void RunPass(Due due);

  World& world_;
  std::vector<Wait> waits_;     // parallel to entries_
  std::vector<Entry> entries_;  // in start order
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  uint32_t waiting_[kKinds] = {};  // live entries per wait kind
  size_t current_ = SIZE_MAX;      // the entry whose step is running
  int busy_ = 0;                   // loops over the entries and steps on the stack: no compaction
  uint64_t pass_ = 0;
  size_t live_ = 0;
  size_t dead_ = 0;
  bool closing_ = false;
};

}  // namespace engine
