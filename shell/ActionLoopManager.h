#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

/// A runner of timed routines for the app shell (scene object "ActionLoopManager" of the start-up
/// scene). Code hands it a package: a factory of a routine, the factory's arguments and a start type.
/// `Now` starts the routine at once, beside anything running; `Await` queues it, and the queued
/// routines run one after another, each starting when the one before it has finished.
///
/// The queue and the running manager are shared by the whole app: the first manager that starts runs
/// every routine, and every manager that starts empties the queue. Until one has started, packages are
/// refused (a deferred package would be wiped by that start anyway).
class ActionLoopManager : public engine::Component {
 public:
  enum class ActionStartType : int32_t { Now = 0, Await = 1 };
  /// Makes the routine of a package from its arguments.
  using ActionLoopDelegate = std::function<engine::Routine(const std::vector<std::any>& datas)>;

  struct ActionPackage {
    ActionStartType mActionStartType = ActionStartType::Now;
    ActionLoopDelegate mActionLoopDelegate;
    std::vector<std::any> mObjs;
  };

  /// A queued (`Await`) routine is running.
  bool isReservationExcute = false;

  /// Hands a package over to the running manager: `Await` joins the end of the queue (and starts at
  /// once when nothing queued runs), `Now` starts at once. Returns false, logging why, when there is no
  /// running manager yet or the start type is neither of the two.
  static bool RegistAction(ActionPackage package);
  /// The running manager (the first one started), or nullptr.
  static ActionLoopManager* Instance();
  /// How many `Await` packages wait in the queue.
  static size_t QueuedCount();

  /// Starts a package's routine now ("StartAction_Coroutine"). A package without a factory, or whose
  /// factory makes no routine, counts as finished at once; so does one whose routine fails.
  void StartAction(ActionPackage package);
  /// Starts the next queued package when no queued routine runs.
  void NextAction();
  /// Empties the queue and, when no manager runs yet, makes this one the running manager.
  void Init();

  void Start() override { Init(); }
  void OnDisable() override;
  void OnDestroy() override;

  /// Tests only: forgets the running manager and the queue.
  static void ResetForTests();

 private:
  engine::Routine StartAction_Coroutine(ActionPackage package);

  static inline std::deque<ActionPackage> actionQueue;
  static inline engine::Ref<ActionLoopManager> mInstance;
  /// Guards the queue's check and take. Re-entrant: a routine's first step runs inside StartAction
  /// and may register again.
  std::recursive_mutex thisLock;
  /// NextAction is running further up the stack; a nested call leaves the take to it, so a long queue
  /// of routines that end at once runs in a loop, not in ever deeper calls.
  bool taking_ = false;
  bool takeAgain_ = false;
};
