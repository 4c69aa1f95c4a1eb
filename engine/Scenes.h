#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"

namespace engine {

/// Tells whether an additive scene load has finished.
class SceneLoad {
 public:
  SceneLoad() = default;
  bool isDone() const { return done_ && *done_; }

 private:
  friend class SceneSystem;
  std::shared_ptr<bool> done_;
};

/// Scenes of the current world, built from registered builders (its SceneSystem is added on first
/// use). A scene is one root object named as the scene, made and tagged with the scene's name
/// (GameObject::sceneName) before its builder fills it, inside a World::BuildScope: the creation
/// handlers of the whole scene run once it is built, the start handlers in the next frame.
///
/// An additive load completes in the update of the frame after it was asked for, before the timed
/// routines resume: a routine waiting for it (`co_await Until([&op] { return op.isDone(); })`, with
/// `op` a local of the routine) resumes in that same frame, before any start handler of the new scene
/// has run, so a root it deactivates keeps its objects' start handlers until the root is first
/// activated.
struct Scenes {
  /// Fills the scene's root (and may make further root objects, which are tagged as well).
  using Builder = std::function<void(GameObject& root)>;

  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  /// Loads the program's first scene at once: the BeforeSceneLoad hooks, the build (with its
  /// creation handlers), then the AfterSceneLoad hooks, all before any start handler. Returns the
  /// root; nullptr for an unknown scene (an error).
  static GameObject* LoadFirst(std::string_view name);
  /// Loads a scene beside the loaded ones: it is built in the next frame's update (ahead of the
  /// routines), then `onLoaded` runs. An unknown scene is an error, and one already loaded is not built again; both
  /// still complete (and call back) so that waiters go on.
  static SceneLoad LoadAdditive(std::string_view name, std::function<void()> onLoaded = {});
  /// Loads a scene as the only scene: in the next frame's update every loaded scene is unloaded
  /// (objects kept by World::DontDestroyOnLoad and objects of no scene stay), then the scene is built
  /// afresh (also when it was loaded) and `onLoaded` runs. An unknown scene is an error; the scenes
  /// are unloaded all the same.
  static SceneLoad LoadSingle(std::string_view name, std::function<void()> onLoaded = {});
  /// Builds a scene beside the loaded ones at once (no load hooks; its start handlers run in the next
  /// frame, or when a root deactivated meanwhile is first activated). Returns the root; nullptr for
  /// an unknown scene (an error). One already loaded is not built again: its root is returned.
  static GameObject* LoadAdditiveNow(std::string_view name);
  static bool IsLoaded(std::string_view name);
  /// The scene's root object (active or not); nullptr when the scene is not loaded.
  static GameObject* GetRoot(std::string_view name);
  /// Activates or deactivates the scene's root (an error when the scene is not loaded).
  static void SetRootActive(std::string_view name, bool active);
  /// Destroys the scene's root objects, except those kept by World::DontDestroyOnLoad.
  static void Unload(std::string_view name);
  /// Drops what no scene draws any more (the drawing's resized picture copies; pictures themselves
  /// are made on demand); `onDone` runs in the next frame.
  static void UnloadUnusedAssets(std::function<void()> onDone = {});
};

/// The scene state of one world (added on first use); pending additive loads are built in OnUpdate of
/// the frame after they were asked for. Its order puts that ahead of the routines (300).
class SceneSystem : public System {
 public:
  static constexpr int kOrder = 250;

  explicit SceneSystem(World& world);
  static SceneSystem& Of(World& world);

  void Register(std::string name, Scenes::Builder builder);
  bool IsRegistered(std::string_view name) const;
  GameObject* LoadFirst(std::string_view name);
  GameObject* LoadAdditiveNow(std::string_view name);
  SceneLoad LoadAdditive(std::string_view name, std::function<void()> onLoaded);
  SceneLoad LoadSingle(std::string_view name, std::function<void()> onLoaded);
  bool IsLoaded(std::string_view name) const;
  GameObject* GetRoot(std::string_view name) const;
  void Unload(std::string_view name);
  /// Runs `action` in the next frame's update.
  void CallNextFrame(std::function<void()> action);

  void OnUpdate() override;
  void OnObjectDestroyed(GameObject& obj) override;

 private:
  struct Pending {
    std::string name;
    std::function<void()> onLoaded;
    std::shared_ptr<bool> done;
    int64_t dueFrame;  // the clock's frame count of the frame that builds it
    bool single = false;  // every loaded scene goes first
  };
  SceneLoad Enqueue(std::string_view name, std::function<void()> onLoaded, bool single);
  GameObject* Build(std::string_view name);
  bool IsPending(std::string_view name) const;

  World& world_;
  std::map<std::string, Scenes::Builder, std::less<>> builders_;
  std::map<std::string, GameObject*, std::less<>> loaded_;  // scene -> its root (nullptr once destroyed)
  std::vector<Pending> pending_;
  std::vector<std::pair<int64_t, std::function<void()>>> nextFrame_;
  bool firstLoaded_ = false;
};

}  // namespace engine
