/*
 * Builds a fresh World in each case, drives it with Step or Advance, and checks which hooks ran,
 * in what order, and what lookups and handles return afterwards. Recorder is the main probe: it
 * appends a tagged string per hook to a vector owned by the test, so a whole sequence can be
 * compared at once. That vector has to be declared before the world, because locals are destroyed
 * in reverse order and the teardown still writes to it. Several cases clear the vector midway so
 * that the next comparison covers only the later calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Records every lifecycle call as "name:hook".
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string tag;
  // Off by default because fixed steps do not line up with frames: at 50 per second against 60
  // frames, some frames run none. Recording them would make the exact log comparisons depend on
  // accumulated time.
  bool recordFixed = false;
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void Awake() override { log->push_back(tag + ":Awake"); }
  void OnEnable() override { log->push_back(tag + ":OnEnable"); }
  void Start() override { log->push_back(tag + ":Start"); }
  void Update() override { log->push_back(tag + ":Update"); }
  void FixedUpdate() override {
    if (recordFixed) log->push_back(tag + ":FixedUpdate");
  }
  void OnDisable() override { log->push_back(tag + ":OnDisable"); }
  void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

// Silences the log's stderr output for a scope. The destructor turns it back on however the test
// body is left.
struct Quiet {
  Quiet() { Log::SetStderr(false); }
  ~Quiet() { Log::SetStderr(true); }
};

}  // namespace

TEST(World, LifecycleOrderForActiveObject) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls handlers
  World w;
  auto& go = w.CreateObject("A");
  go.AddComponent<Recorder>(&log, "a");
  // Awake and OnEnable have already run inside AddComponent, before any step. Start waits for the
  // first step, where it comes just ahead of Update.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
  log.clear();
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update"}));
}

TEST(World, InactiveObjectAwakensOnFirstActivationAndStartsOnce) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls handlers
  World w;
  auto& parent = w.CreateObject("P");
  parent.SetActive(false);
  auto& child = w.CreateObject("C", &parent);
  // The child's own flag is on, but its parent is off, so adding the component runs no hook at
  // all, and neither does the step that follows.
  child.AddComponent<Recorder>(&log, "c");
  w.Step(1.0 / 60);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  w.Step(1.0 / 60);
  // Toggling the parent after the first start gives one OnDisable and one OnEnable. Awake and
  // Start must not come again, so the last step adds only an Update.
  parent.SetActive(false);
  parent.SetActive(true);
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:OnDisable",
                                           "c:OnEnable", "c:Update"}));
}

TEST(World, BuildScopeDefersCreationHandlersUntilTreeIsBuilt) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls handlers
  World w;
  struct Reads : Component {
    int* seen;
    int value = 0;
    explicit Reads(int* s) : seen(s) {}
    void Awake() override { *seen = value; }
  };
  // Tells three outcomes apart: -1 means Awake never ran, 0 means it ran before value was
  // assigned, and 7 means it waited for the end of the scope.
  int seen = -1;
  {
    World::BuildScope scope(w);
    auto& go = w.CreateObject("Built");
    go.AddComponent<Recorder>(&log, "r");
    // The assignment happens after AddComponent returns. Without the build scope Awake would
    // already have read the default 0.
    go.AddComponent<Reads>(&seen).value = 7;
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(seen, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST(World, FixedStepsAccumulateFromScaledTime) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls handlers
  World w;
  w.CreateObject("F").AddComponent<Recorder>(&log, "f").recordFixed = true;
  auto fixedCount = [&] { return std::count(log.begin(), log.end(), "f:FixedUpdate"); };
  w.Advance(1.0, 1.0 / 60);  // 60 frames of 1/60 s: 50 fixed steps
  EXPECT_EQ(fixedCount(), 50);
  EXPECT_NEAR(w.clock().time(), 1.0, 1e-9);
  log.clear();
  // With a scale of zero the second run still counts frames (60 + 60 = 120) and unscaled time (1 +
  // 1 = 2 s), but scaled time stays at 1 s, so no fixed step comes due.
  w.clock().SetTimeScale(0);
  w.Advance(1.0, 1.0 / 60);
  EXPECT_EQ(fixedCount(), 0);
  EXPECT_NEAR(w.clock().time(), 1.0, 1e-9);
  EXPECT_NEAR(w.clock().unscaledTime(), 2.0, 1e-9);
  EXPECT_EQ(w.clock().frameCount(), 120);
}

TEST(World, DestroyRunsHandlersAndMakesHandlesStale) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls handlers
  World w;
  auto& parent = w.CreateObject("P");
  auto& child = w.CreateObject("C", &parent);
  auto& rec = child.AddComponent<Recorder>(&log, "c");
  ObjectRef childRef = child;
  Ref<Recorder> recRef = rec;
  w.Step(1.0 / 60);
  log.clear();
  // Destroying the parent reaches the child's component before the call returns, with OnDisable
  // ahead of OnDestroy. Both handles and Find stop seeing the objects at once, without waiting for
  // a step. From here on the references parent, child and rec must not be used.
  w.Destroy(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(recRef.get(), nullptr);
  EXPECT_EQ(w.Find("P"), nullptr);
  // The object count is checked only after this further step, so the test does not require it to
  // fall inside Destroy itself.
  w.Step(1.0 / 60);
  EXPECT_EQ(w.objectCount(), 0u);
  // A new object in the freed slot does not revive the old handle.
  auto& again = w.CreateObject("New");
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(ObjectRef(again).get(), &again);
}

TEST(World, RenewMakesEarlierHandlesStale) {
  World w;
  auto& go = w.CreateObject("Pooled");
  ObjectRef before = go;
  // The object stays alive at the same address, yet a handle taken earlier now gives null while a
  // new one resolves. Code that kept a handle from a previous use therefore cannot reach the
  // renewed object.
  w.Renew(go);
  EXPECT_EQ(before.get(), nullptr);
  EXPECT_EQ(ObjectRef(go).get(), &go);
}

TEST(World, FindSeesOnlyActiveObjectsByExactName) {
  World w;
  auto& root = w.CreateObject("GamePlay");
  auto& mgr = w.CreateObject("GamePlay_BubbleSetter", &root);
  EXPECT_EQ(w.Find("GamePlay_BubbleSetter"), &mgr);
  // A mere prefix of an existing name finds nothing. The slash form on the next line is a path
  // from parent to child.
  EXPECT_EQ(w.Find("GamePlay_Bubble"), nullptr);
  EXPECT_EQ(w.Find("GamePlay/GamePlay_BubbleSetter"), &mgr);
  root.SetActive(false);
  EXPECT_EQ(w.Find("GamePlay_BubbleSetter"), nullptr);
  // The search through a transform ignores the active state, so it still finds the child that the
  // world-wide Find no longer returns.
  EXPECT_EQ(root.transform().Find("GamePlay_BubbleSetter"), &mgr.transform());
}

TEST(World, ComponentLookupsOnChildrenAndParents) {
  World w;
  struct A : Component {};
  struct B : Component {};
  auto& root = w.CreateObject("R");
  auto& mid = w.CreateObject("M", &root);
  auto& leaf = w.CreateObject("L", &mid);
  auto& a = leaf.AddComponent<A>();
  auto& b = root.AddComponent<B>();
  EXPECT_EQ(root.GetComponentInChildren<A>(), &a);
  EXPECT_EQ(leaf.GetComponentInParent<B>(), &b);
  EXPECT_EQ(leaf.GetComponent<B>(), nullptr);
  // Switching off the middle object makes the leaf inactive through its ancestor. The default
  // search then skips it, and passing true brings it back.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<A>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<A>(true), &a);
  EXPECT_EQ(root.GetComponentsInChildren<A>(true).size(), 1u);
}

TEST(World, ChildrenCanBeReparentedAwayWhileIterating) {
  World w;
  auto& from = w.CreateObject("From");
  auto& to = w.CreateObject("To");
  for (int i = 0; i < 5; ++i) w.CreateObject("c" + std::to_string(i), &from);
  // Each SetParent takes a child out of the list being walked. Stepping through the live list by
  // index would skip some: once c0 leaves, c1 moves into slot 0 and the walk goes on to slot 1.
  // Finding c4 at index 4 shows that all five moved and kept their order.
  for (Transform* c : from.transform().children()) c->SetParent(&to.transform());
  EXPECT_EQ(from.transform().childCount(), 0);
  // Has to be an ASSERT, since GetChild gives null for an index out of range and the next line
  // dereferences its result.
  ASSERT_EQ(to.transform().childCount(), 5);
  EXPECT_EQ(to.transform().GetChild(4)->gameObject().name(), "c4");
  EXPECT_EQ(from.transform().GetChild(0), nullptr);
}

TEST(World, ReparentingUnderInactiveParentDeactivates) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls handlers
  World w;
  auto& hidden = w.CreateObject("Hidden");
  hidden.SetActive(false);
  auto& go = w.CreateObject("Go");
  go.AddComponent<Recorder>(&log, "g");
  // Drops the Awake and OnEnable from adding the component, so the final comparison shows just
  // what the reparenting caused.
  log.clear();
  go.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(go.activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"g:OnDisable"}));
}

TEST(World, NamedMessagesReachRegisteredHandlers) {
  Quiet quiet;
  World w;
  struct Receiver : Component {
    int starts = 0;
    std::any lastArg;
    Receiver() {
      // Handlers are registered by name in the constructor, so they exist before any message is
      // sent. Both forms are used here: one without arguments and one taking a std::any.
      OnMessage("Force_Start", [this] { ++starts; });
      OnMessage("WithArg", [this](const std::any& a) { lastArg = a; });
    }
  };
  auto& root = w.CreateObject("GamePlay");
  auto& child = w.CreateObject("Child", &root);
  auto& r = root.AddComponent<Receiver>();
  auto& rc = child.AddComponent<Receiver>();
  EXPECT_TRUE(root.SendMessage("Force_Start"));
  EXPECT_EQ(r.starts, 1);
  EXPECT_EQ(rc.starts, 0);
  // SendMessage stays on the one object, while BroadcastMessage also goes down to the children:
  // the root's count goes from 1 to 2 and the child's from 0 to 1.
  EXPECT_TRUE(root.BroadcastMessage("Force_Start"));
  EXPECT_EQ(r.starts, 2);
  EXPECT_EQ(rc.starts, 1);
  root.SendMessage("WithArg", 5);
  // The argument must arrive holding exactly an int, because any_cast throws on any other stored
  // type.
  EXPECT_EQ(std::any_cast<int>(r.lastArg), 5);

  LogCapture cap;
  EXPECT_FALSE(root.SendMessage("Nobody"));
  EXPECT_EQ(cap.CountErrors(), 1);
  EXPECT_TRUE(cap.Contains("Nobody"));
  // The result is still false when nobody listens, but this option keeps the error out of the log,
  // so the count stays at the 1 from the call before.
  EXPECT_FALSE(child.SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver));
  EXPECT_EQ(cap.CountErrors(), 1);
}

TEST(World, LoadHooksRunOnceAtTheirMoment) {
  std::vector<std::string> order;
  World w;
  // Registered in the opposite order to the expected one, which shows that the moment decides when
  // a hook runs. The repeated AfterSceneLoad call below must add nothing.
  w.AddLoadHook(LoadMoment::AfterSceneLoad, [&] { order.push_back("after"); });
  w.AddLoadHook(LoadMoment::BeforeSceneLoad, [&] { order.push_back("before"); });
  w.RunLoadHooks(LoadMoment::BeforeSceneLoad);
  w.RunLoadHooks(LoadMoment::AfterSceneLoad);
  w.RunLoadHooks(LoadMoment::AfterSceneLoad);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
}

TEST(World, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls handlers
  World w;
  auto& go = w.CreateObject("G");
  auto& rec = go.AddComponent<Recorder>(&log, "r");
  // Disabled before the first step, so Awake and OnEnable have run but Start has not. Start is
  // held back, not lost: it runs in the first step after enabling.
  rec.SetEnabled(false);
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  log.clear();
  rec.SetEnabled(true);
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update"}));
}

TEST(World, ApplicationEventsReachEnabledComponents) {
  World w;
  struct App : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
  };
  auto& app = w.CreateObject("A").AddComponent<App>();
  w.SendApplicationPause(true);
  w.SendApplicationFocus(false);
  w.SendApplicationQuit();
  EXPECT_EQ(app.seen, (std::vector<std::string>{"pause", "blur", "quit"}));
}

TEST(World, SystemAddedInsideAHookRunsOncePerFrameFromTheNextWalk) {
  World w;
  struct Late : System {
    int updates = 0;
    void OnUpdate() override { ++updates; }
  };
  struct Adder : System {
    World* w;
    explicit Adder(World* world) : w(world) {}
    void OnUpdate() override {
      // The check stops a second Late from being added on the next step. It works because
      // GetSystem already finds a system that has been added but has not yet run.
      if (!w->GetSystem<Late>()) w->AddSystem<Late>(10);
    }
  };
  w.AddSystem<Adder>(500, &w);
  w.Step(1.0 / 60);
  Late* late = w.GetSystem<Late>();
  ASSERT_NE(late, nullptr);
  // Still zero although it was added during this step's update. The next step must give exactly
  // one call, neither skipped nor doubled.
  EXPECT_EQ(late->updates, 0);
  w.Step(1.0 / 60);
  EXPECT_EQ(late->updates, 1);
}

TEST(World, SystemWaitingToJoinStillHearsOfDestroyedObjects) {
  World w;
  struct Watcher : System {
    int destroyed = 0;
    void OnObjectDestroyed(GameObject&) override { ++destroyed; }
  };
  struct AddThenDestroy : System {
    World* w;
    GameObject* victim;
    AddThenDestroy(World* world, GameObject* v) : w(world), victim(v) {}
    void OnUpdate() override {
      // Ends later calls early, because the victim pointer is no longer valid once the object has
      // been destroyed.
      if (w->GetSystem<Watcher>()) return;
      w->AddSystem<Watcher>(10);
      w->Destroy(*victim);
    }
  };
  auto& victim = w.CreateObject("Victim");
  w.AddSystem<AddThenDestroy>(500, &w, &victim);
  w.Step(1.0 / 60);
  ASSERT_NE(w.GetSystem<Watcher>(), nullptr);
  // The watcher was added and the victim destroyed within the same hook, before the watcher had
  // joined the update walk, and it must still be told exactly once.
  EXPECT_EQ(w.GetSystem<Watcher>()->destroyed, 1);
}
