/*
 * Drives scene loading through real frames and checks when a scene is built, when its hooks and
 * load callbacks run, and what unloading takes with it. Scenes are registered as builder
 * functions; probe components placed by those builders append "tag:Hook@frame" lines to a vector
 * that the tests compare with the expected order. Frames pass only through the World's Step and
 * Advance, so a requested load stays pending until one of them runs, while LoadFirst builds at
 * once. Where a test has both, the log is declared before the World and so outlives the probes
 * that point to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Silences the log's stderr output for the enclosing scope. The destructor turns it back on even
// when an ASSERT leaves the test early. It sets true rather than an earlier state, so an inner
// instance would end the silence of an outer one.
struct Quiet {
  Quiet() { Log::SetStderr(false); }
  ~Quiet() { Log::SetStderr(true); }
};

// Writes "tag:Hook@frame" for its creation and start handlers.
struct Probe : Component {
  std::vector<std::string>* log;
  std::string tag;
  Probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  // The frame number is read when the hook runs. Between two Steps it is already the number of the
  // coming frame, so an Awake from LoadFirst and the Start in the first Step both carry @0.
  void Note(const char* hook) { log->push_back(tag + ":" + hook + "@" + std::to_string(Time::frameCount())); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
};

// Asks for an additive load from its first Update.
struct Loader : Component {
  std::vector<std::string>* log;
  explicit Loader(std::vector<std::string>* l) : log(l) {}
  bool asked = false;
  void Update() override {
    if (asked) return;
    // Set before the request, so later Updates ask for nothing more. The callback uses this, so
    // the component has to live until the load completes.
    asked = true;
    log->push_back("asked@" + std::to_string(Time::frameCount()));
    Scenes::LoadAdditive("WorldMap", [this] { log->push_back("loaded@" + std::to_string(Time::frameCount())); });
  }
};

// A system before the scenes' (like input) that asks for a load in its begin-frame hook of one frame.
struct EarlyAsker : System {
  World& w;
  std::vector<std::string>* log;
  int64_t atFrame;
  EarlyAsker(World& world, std::vector<std::string>* l, int64_t frame) : w(world), log(l), atFrame(frame) {}
  void OnBeginFrame() override {
    // The hook is called each frame but acts only in the one whose number matches, which gives a
    // single request.
    if (w.clock().frameCount() != atFrame) return;
    Scenes::LoadAdditive("Title", [this] { log->push_back("Title loaded@" + std::to_string(Time::frameCount())); });
  }
};

void RegisterProbeScene(const std::string& name, std::vector<std::string>* log) {
  // The builder runs after this function has returned, so it holds its own copies of the pointer
  // and the name. The root gets its probe before the child exists; one build therefore logs four
  // lines: Awake and OnEnable of the root, then the same two of the child.
  Scenes::Register(name, [log, name](GameObject& root) {
    root.AddComponent<Probe>(log, name);
    auto& child = root.world().CreateObject("Child", &root);
    child.AddComponent<Probe>(log, name + "/Child");
  });
}

}  // namespace

TEST(Scenes, LoadHooksRunBeforeTheFirstSceneAndBetweenItsAwakeAndStart) {
  std::vector<std::string> log;
  World w;
  w.AddLoadHook(LoadMoment::BeforeSceneLoad, [&] { log.push_back("before"); });
  w.AddLoadHook(LoadMoment::AfterSceneLoad, [&] { log.push_back("after"); });
  RegisterProbeScene("GameStart", &log);
  // Builds the scene without any Step, so both load hooks and the four probe lines are in the log
  // before the first frame runs.
  GameObject* root = Scenes::LoadFirst("GameStart");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "GameStart:Awake@0", "GameStart:OnEnable@0",
                                           "GameStart/Child:Awake@0", "GameStart/Child:OnEnable@0", "after"}));
  log.clear();
  // The first Step is still frame 0 and runs only the Start handlers, root before child.
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"GameStart:Start@0", "GameStart/Child:Start@0"}));
}

TEST(Scenes, SceneRootIsNamedAndTaggedAndCanBeSwitched) {
  std::vector<std::string> log;
  World w;
  GameObject* extra = nullptr;
  Scenes::Register("WorldMap", [&](GameObject& root) {
    root.world().CreateObject("Grid", &root);
    extra = &root.world().CreateObject("MapCamera");  // a second root of the scene
  });
  GameObject* root = Scenes::LoadFirst("WorldMap");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "WorldMap");
  EXPECT_EQ(root->sceneName(), "WorldMap");
  EXPECT_EQ(root->transform().Find("Grid")->gameObject().sceneName(), "WorldMap");
  // This object has no parent in the scene. It carries the scene's name because it was created
  // while the builder was running.
  EXPECT_EQ(extra->sceneName(), "WorldMap");
  EXPECT_TRUE(Scenes::IsLoaded("WorldMap"));
  EXPECT_EQ(Scenes::GetRoot("WorldMap"), root);
  Scenes::SetRootActive("WorldMap", false);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(Scenes::GetRoot("WorldMap"), root);  // found while inactive too
  Scenes::SetRootActive("WorldMap", true);
  EXPECT_TRUE(root->activeInHierarchy());
}

TEST(Scenes, AdditiveLoadCompletesOneFrameLater) {
  std::vector<std::string> log;
  World w;
  RegisterProbeScene("GamePlay", &log);
  RegisterProbeScene("WorldMap", &log);
  // Asked between frames: built in the next frame, then the callback.
  auto op = Scenes::LoadAdditive("GamePlay", [&] { log.push_back("loaded GamePlay"); });
  EXPECT_FALSE(op.isDone());
  EXPECT_FALSE(Scenes::IsLoaded("GamePlay"));
  w.Step(1.0 / 60);
  EXPECT_TRUE(op.isDone());
  ASSERT_TRUE(Scenes::IsLoaded("GamePlay"));
  // The Step that builds the scene is frame 0. Its five log lines are the four from the probes and
  // then the callback, which runs once the whole scene is built.
  EXPECT_EQ(log.front(), "GamePlay:Awake@0");
  EXPECT_EQ(log.back(), "loaded GamePlay");
  EXPECT_EQ(log.size(), 5u);  // the start handlers wait for the next frame
  log.clear();
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"GamePlay:Start@1", "GamePlay/Child:Start@1"}));
  // Asked during a frame (from an Update): built in the frame after.
  log.clear();
  auto& starter = w.CreateObject("Starter");
  starter.AddComponent<Loader>(&log);
  // Frames 0 and 1 have passed, so the loader asks in frame 2 and the next Step, frame 3, builds
  // the scene. Entry 0 is the request, 1 to 4 come from the probes and 5 is the callback.
  w.Step(1.0 / 60);
  w.Step(1.0 / 60);
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log[0], "asked@2");
  EXPECT_EQ(log[1], "WorldMap:Awake@3");
  EXPECT_EQ(log[5], "loaded@3");
  EXPECT_TRUE(Scenes::IsLoaded("WorldMap"));
  // Frame 4 runs the Start handlers of WorldMap. Without this Step they would land in the log that
  // must stay empty further down.
  w.Step(1.0 / 60);
  // Asked at the very start of a frame, before the scenes' own hook: still the frame after.
  log.clear();
  RegisterProbeScene("Title", &log);
  // Five frames have run, so frameCount() is 5, the number of the next one. The system asks in
  // frame 5, which leaves the log empty, and frame 6 builds Title.
  w.AddSystem<EarlyAsker>(100, w, &log, w.clock().frameCount());
  w.Step(1.0 / 60);
  EXPECT_TRUE(log.empty());
  w.Step(1.0 / 60);
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[4], "Title loaded@6");
}

TEST(Scenes, RootDeactivatedOnLoadStartsOnlyWhenActivated) {
  std::vector<std::string> log;
  World w;
  RegisterProbeScene("Loading", &log);
  // The callback switches the root off in the same frame that builds it, before the Start handlers
  // would be due one frame later.
  Scenes::LoadAdditive("Loading", [&] { Scenes::SetRootActive("Loading", false); });
  // Runs six frames, 0 to 5, so the Step below is frame 6. The scene's own name does not contain
  // "Start", so the search can only match the hook.
  w.Advance(0.1);
  for (const auto& line : log) EXPECT_EQ(line.find("Start"), std::string::npos) << line;
  log.clear();
  // Activation enables the objects a second time, hence the new OnEnable lines, and then lets the
  // postponed Start handlers run.
  Scenes::SetRootActive("Loading", true);
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"Loading:OnEnable@6", "Loading/Child:OnEnable@6", "Loading:Start@6",
                                           "Loading/Child:Start@6"}));
}

TEST(Scenes, UnloadKeepsWhatIsMarkedToSurvive) {
  World w;
  GameObject* kept = nullptr;
  Scenes::Register("GameStart", [&](GameObject& root) {
    root.world().CreateObject("Splash", &root);
    kept = &root.world().CreateObject("Ads");
    root.world().DontDestroyOnLoad(*kept);
  });
  GameObject* root = Scenes::LoadFirst("GameStart");
  // ObjectRef turns false once its object is destroyed, which a raw pointer could not show. Both
  // are taken before the unload for that reason.
  ObjectRef rootRef(root), keptRef(kept);
  Scenes::Unload("GameStart");
  EXPECT_FALSE(rootRef);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(Scenes::IsLoaded("GameStart"));
  EXPECT_EQ(Scenes::GetRoot("GameStart"), nullptr);
  w.Step(1.0 / 60);
  // Root and Splash are gone after the frame; Ads is the one object left.
  EXPECT_EQ(w.objectCount(), 1u);
  // It can be loaded again afterwards.
  Scenes::LoadAdditive("GameStart");
  w.Step(1.0 / 60);
  EXPECT_TRUE(Scenes::IsLoaded("GameStart"));
}

TEST(Scenes, SingleLoadReplacesEveryLoadedSceneWithAFreshOne) {
  Quiet quiet;
  std::vector<std::string> log;
  World w;
  RegisterProbeScene("GamePlay", &log);
  RegisterProbeScene("WorldMap", &log);
  GameObject* play = Scenes::LoadFirst("GamePlay");
  Scenes::LoadAdditive("WorldMap");
  w.Step(1.0 / 60);
  GameObject& kept = w.CreateObject("Ads");
  w.DontDestroyOnLoad(kept);
  GameObject& loose = w.CreateObject("PopupManager");  // made outside any scene load
  ObjectRef playRef(play), mapRef(Scenes::GetRoot("WorldMap")), keptRef(&kept), looseRef(&loose);
  // Drops the lines of the first build, so an Awake of GamePlay found later must come from the new
  // one.
  log.clear();

  int called = 0;
  auto op = Scenes::LoadSingle("GamePlay", [&] { ++called; });
  EXPECT_FALSE(op.isDone());
  EXPECT_TRUE(playRef) << "nothing goes before the next frame";
  // One frame unloads both scenes, builds GamePlay anew and runs the callback. The marked object
  // survives, and so does the one that belongs to no scene.
  w.Step(1.0 / 60);
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(playRef);
  EXPECT_FALSE(mapRef);
  EXPECT_FALSE(Scenes::IsLoaded("WorldMap"));
  ASSERT_TRUE(Scenes::IsLoaded("GamePlay"));
  EXPECT_NE(Scenes::GetRoot("GamePlay"), nullptr);
  EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("GamePlay:Awake", 0) == 0; }),
            log.end())
      << "built afresh";
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(looseRef);

  // An unknown scene still unloads the loaded ones and completes.
  LogCapture capture;
  auto missing = Scenes::LoadSingle("Nope", [&] { ++called; });
  w.Step(1.0 / 60);
  EXPECT_TRUE(missing.isDone());
  EXPECT_EQ(called, 2);
  EXPECT_FALSE(Scenes::IsLoaded("GamePlay"));
  EXPECT_EQ(capture.CountErrors(), 1);
}

TEST(Scenes, UnknownOrRepeatedLoadsStillComplete) {
  Quiet quiet;
  LogCapture capture;
  World w;
  int built = 0, called = 0;
  Scenes::Register("Title", [&](GameObject&) { ++built; });
  EXPECT_EQ(Scenes::LoadFirst("Nope"), nullptr);
  EXPECT_EQ(capture.CountErrors(), 1);
  auto missing = Scenes::LoadAdditive("Nope", [&] { ++called; });
  auto first = Scenes::LoadAdditive("Title", [&] { ++called; });
  // Title is requested twice before a frame runs. It is built once, yet both operations complete
  // and both callbacks run, which with the unknown scene makes three calls. The repeat logs no
  // error.
  auto second = Scenes::LoadAdditive("Title", [&] { ++called; });
  w.Step(1.0 / 60);
  EXPECT_TRUE(missing.isDone() && first.isDone() && second.isDone());
  EXPECT_EQ(called, 3);
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(Scenes::IsLoaded("Nope"));
  EXPECT_EQ(capture.CountErrors(), 2);  // LoadFirst and LoadAdditive of the unknown scene
}

namespace {
// The start-up loader of the app's scene manager: waits a frame, then loads each prepared scene in
// turn, waits for it, finds its root by name and deactivates it before the next load starts.
struct PreparedLoader : Component {
  std::vector<std::string>* log;
  std::vector<std::string> scenes;
  PreparedLoader(std::vector<std::string>* l, std::vector<std::string> s) : log(l), scenes(std::move(s)) {}
  void Start() override { StartRoutine("LoadScenesAtFirst_Coroutine", LoadAll(scenes)); }
  // Names come in by value because the coroutine keeps its parameters in its own frame across each
  // suspension.
  Routine LoadAll(std::vector<std::string> names) {
    co_await NextFrame();
    for (std::string name : names) {
      SceneLoad op = Scenes::LoadAdditive(name);
      // The predicate refers to op, a local that lives in the coroutine frame while the routine is
      // suspended. The wait ends in the frame that built the scene, early enough to switch the
      // root off before its Start handlers.
      co_await Until([&op] { return op.isDone(); });
      log->push_back("resumed " + name + "@" + std::to_string(Time::frameCount()));
      GameObject* root = Find(name);
      if (root) root->SetActive(false);
    }
    log->push_back("all loaded");
  }
};
}  // namespace

TEST(Scenes, ARoutineWaitingForALoadDeactivatesTheRootBeforeItsStartHandlers) {
  std::vector<std::string> log;
  World w;
  RegisterProbeScene("WorldMap", &log);
  RegisterProbeScene("Loading", &log);
  Scenes::Register("GameStart", [&](GameObject& root) {
    root.world().CreateObject("SceneManager", &root).AddComponent<PreparedLoader>(
        &log, std::vector<std::string>{"WorldMap", "Loading"});
  });
  Scenes::LoadFirst("GameStart");
  w.Advance(0.2);
  // Frame 0 starts the routine, frame 1 asks for WorldMap, frame 2 builds it and the routine resumes
  // at once; Loading follows one frame after.
  EXPECT_EQ(log, (std::vector<std::string>{"WorldMap:Awake@2", "WorldMap:OnEnable@2", "WorldMap/Child:Awake@2",
                                           "WorldMap/Child:OnEnable@2", "resumed WorldMap@2", "Loading:Awake@3",
                                           "Loading:OnEnable@3", "Loading/Child:Awake@3", "Loading/Child:OnEnable@3",
                                           "resumed Loading@3", "all loaded"}));
  ASSERT_NE(Scenes::GetRoot("WorldMap"), nullptr);
  EXPECT_FALSE(Scenes::GetRoot("WorldMap")->activeSelf());
  // The map's objects start when the map is first shown.
  log.clear();
  Scenes::SetRootActive("WorldMap", true);
  w.Step(1.0 / 60);
  // The counter already names the next frame after a Step, so one less is the frame that just ran.
  const std::string f = std::to_string(w.clock().frameCount() - 1);
  EXPECT_EQ(log, (std::vector<std::string>{"WorldMap:OnEnable@" + f, "WorldMap/Child:OnEnable@" + f,
                                           "WorldMap:Start@" + f, "WorldMap/Child:Start@" + f}));
}
