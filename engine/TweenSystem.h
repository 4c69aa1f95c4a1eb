#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Tween.h"
#include "engine/World.h"

namespace engine {

/// Owns and runs every tween of one world (order 400, added on first use, see Of). Tweens advance in
/// OnUpdate, after the components' Update and the routines. A tween's time is measured on the world
/// clock from the moment it was created, so one created during a frame starts counting from that
/// frame's time and ends in the first frame whose time reaches its end; one created inside a tween
/// callback runs from the next update on. Ends within kTimeTolerance of a frame's time count as
/// reached in that frame.
class TweenSystem : public System {
 public:
  static constexpr int kOrder = 400;
  /// Seconds by which a frame may fall short of a tween's (or a sequence step's) end and still reach it.
  static constexpr double kTimeTolerance = 1e-5;

  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The tween system of `world`, added when absent.
  static TweenSystem& Of(World& world);
  /// The system a handle of world `worldId` refers to, if that world is current and has one.
  static TweenSystem* ForHandle(uint32_t worldId);

  void OnUpdate() override;
  void OnObjectDestroyed(GameObject& obj) override;
  void OnComponentDestroyed(Component& c) override;

  // ---- used by the handles and Tweens (engine/Tween.h) ----
  enum class Kind : uint8_t {
    LocalPos, Pos, LocalPosX, LocalPosY, LocalPosZ, PosX, PosY, PosZ, LocalScale, LocalEulerZ, EulerZ,
    Float, Vec3, Color, Sequence,
  };
  using Getter = std::function<void(float*)>;
  using Setter = std::function<void(const float*)>;
  /// A tween of a transform value of `tr`.
  Tween CreateTransform(Kind kind, Transform& tr, const float* to, float duration, RotateMode mode);
  /// A tween of `dims` floats through a getter and a setter.
  Tween CreateGeneric(Kind kind, int dims, Getter get, Setter set, const float* to, float duration);
  Sequence CreateSequence();

  enum class ItemType : uint8_t { Append, Join, Insert, Interval, Callback, InsertCallback };
  bool AddToSequence(const TweenRef& seq, ItemType type, const TweenRef* child, double time,
                     std::function<void()> fn);

  void SetEase(const TweenRef& h, Ease e);
  void SetDelay(const TweenRef& h, float seconds);
  void SetLoops(const TweenRef& h, int loops, LoopType type);
  void SetRelative(const TweenRef& h, bool relative);
  void SetId(const TweenRef& h, int id);
  void SetId(const TweenRef& h, std::string id);
  void SetTarget(const TweenRef& h, GameObject* target);
  void SetTarget(const TweenRef& h, Component* target);
  void SetUpdate(const TweenRef& h, bool unscaled);
  enum class Event : uint8_t { Start, Update, Complete, Kill };
  void SetCallback(const TweenRef& h, Event which, std::function<void()> fn);

  bool IsActive(const TweenRef& h) const;
  bool IsPlaying(const TweenRef& h) const;
  void Kill(const TweenRef& h, bool complete);
  void Pause(const TweenRef& h);
  void Play(const TweenRef& h);
  float Elapsed(const TweenRef& h) const;

  int KillById(int id, bool complete);
  int KillById(std::string_view id, bool complete);
  int KillTarget(const GameObject& target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const GameObject& target) const;
  /// Live tweens and sequences at the top level (not counting tweens inside sequences).
  int activeCount() const;

 private:
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  using Callback = std::shared_ptr<const std::function<void()>>;

  struct Item {
    ItemType type = ItemType::Append;
    uint32_t child = kNone;  // the nested tween (Append, Join, Insert)
    double at = 0;           // Insert and InsertCallback: the given time; Interval: the length
    Callback fn;             // Callback, InsertCallback
    double start = 0;        // laid out when the sequence starts
    bool fired = false;      // a callback that ran in the current pass
  };

  struct Record {
    uint32_t gen = 1;
    bool alive = false;
    Kind kind = Kind::Float;
    uint8_t dims = 1;
    RotateMode rotate = RotateMode::Fast;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    bool captured = false;       // start values read (a sequence: laid out) for the current pass
    bool everStarted = false;    // OnStart has run
    bool completedPass = false;  // OnComplete ran for the end reached now
    bool busy = false;           // being advanced (its callbacks may call back into the system)
    bool completeRequested = false;
    bool targetDead = false;     // nested tween whose target was destroyed: skipped
    bool laidOut = false;
    bool finishing = false;      // OnComplete of the whole tween is running
    bool hasIntId = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int intId = 0;
    std::string strId;
    GameObject* target = nullptr;
    Component* targetComponent = nullptr;  // set with SetTarget(Component&); its object is `target`
    Getter get;
    Setter set;
    float to[4] = {};      // as given: the end value, or the amount when relative
    float start[4] = {};
    float end[4] = {};
    float change[4] = {};
    double duration = 0;   // one loop; a sequence's is laid out from its items
    double delay = 0;
    double base = 0;       // clock reading when elapsedAtBase was taken (top level)
    double elapsedAtBase = 0;
    double lastT = -1;     // last time applied, from the end of the delay; -1 before the first
    double lastFull = -1;  // nested: last time given by the parent, delay included
    double seqPos = 0;     // a sequence: last position rendered within its loop
    int64_t curLoop = 0;
    uint32_t parent = kNone;
    Callback onStart, onUpdate, onComplete, onKill;
    std::vector<Item> items;       // a sequence's content in the order added
    std::vector<uint32_t> order;   // item indices sorted by start
  };

  Record* Live(const TweenRef& h) const;
  Record* Top(const TweenRef& h, const char* what) const;  // live and not inside a sequence
  Record& At(uint32_t index) const { return *records_[index]; }
  uint32_t Allocate(Kind kind);
  void Retarget(Record& r, GameObject* target, Component* component = nullptr);
  void EndForDeadTarget(uint32_t index);
  double Now(const Record& r) const;
  double ElapsedOf(const Record& r) const;
  double Span(const Record& r) const;      // all loops, without the delay (infinity when endless)
  double FullSpan(const Record& r) const;  // nested: the delay and all loops (endless counts once)
  void Layout(Record& seq);
  void Capture(Record& r, bool events);
  void Read(Record& r, float* out);
  void Write(Record& r, const float* v);
  int64_t LoopAt(const Record& r, double t, double& local, bool preferEnd) const;
  bool GotoTime(uint32_t index, double t, bool events, bool nested, bool toLoopEnd = false);
  bool RenderLoop(uint32_t index, int64_t k, double local, bool events);
  bool RenderChildren(uint32_t index, double pos, bool forward, bool events);
  void BeginLoop(uint32_t index, int64_t k);
  bool Configurable(const Record& r, const char* what) const;
  void KillIndex(uint32_t index, bool complete);
  void ResetPass(Record& seq);
  void ResetForRecapture(Record& r);
  void Advance(uint32_t index);
  void CompleteNow(uint32_t index);
  void Finish(uint32_t index, bool completed);
  void KillSilently(uint32_t index);
  void Release(uint32_t index);
  void Fire(const Callback& cb);
  void Flush();

  World& world_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;
  std::vector<std::pair<uint32_t, uint32_t>> top_;  // (index, generation) of top-level records, in
                                                     // creation order; stale entries removed lazily
  std::unordered_map<const GameObject*, int> targets_;
  std::unordered_map<const Component*, int> componentTargets_;
  int busy_ = 0;
  int64_t lastFrame_ = -1;
};

}  // namespace engine
