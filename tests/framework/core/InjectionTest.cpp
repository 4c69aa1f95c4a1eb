/*
 * Follows dependency injection from the installer to the component: an installer fills a
 * container, the scene's context holds that container, and components of the scene resolve their
 * needs from it. The tests cover a component made before the context, one made after it and one
 * without any context. They also check the installer's settings and the rule on where a context
 * may sit. Greeter and GreetingInstaller supply a small binding whose arrival can be observed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "framework/core/GeneralInstaller.h"
#include "framework/core/InjectableMonobehaviour.h"
#include "framework/core/LightSceneContext.h"

using namespace Zorvane::DI;

namespace {

struct QuietLog {
  // Declared ahead of the world in each test that uses it, so messages from the world's teardown
  // are kept off stderr as well.
  QuietLog() { engine::Log::SetStderr(false); }
  ~QuietLog() { engine::Log::SetStderr(true); }
};

struct Greeting {
  std::string text;
};

// Binds a greeting besides the general settings.
class GreetingInstaller : public GeneralInstaller {
 public:
  void InstallBindings(DiContainer& container) override {
    // The base call brings the settings and the signal bus; without it a scene using this
    // installer would get only the greeting.
    GeneralInstaller::InstallBindings(container);
    container.Bind(std::make_shared<Greeting>(Greeting{"hi"}));
  }
};

// Resolves its greeting during injection and counts the OnInitialized calls, so both a missed and
// a repeated initialization can be seen.
class Greeter : public InjectableMonobehaviour {
 public:
  std::shared_ptr<Greeting> greeting;
  int initialized = 0;

 protected:
  void Inject(DiContainer& container) override {
    InjectableMonobehaviour::Inject(container);
    greeting = container.Resolve<Greeting>();
  }
  void OnInitialized() override { ++initialized; }
};

}  // namespace

TEST(GeneralInstaller, SetsTheContainersSettingsAndInstallsTheSignalBus) {
  DiContainer container;
  EXPECT_FALSE(container.signalBusInstalled());
  engine::World w;
  // Calls the installer directly on a bare container, with no context involved, so the values
  // checked below come from the installer alone.
  w.CreateObject("Context").AddComponent<GeneralInstaller>().InstallBindings(container);
  const auto& s = container.settings();
  EXPECT_FALSE(s.validationErrorsThrow);
  EXPECT_TRUE(s.validateOnlyNonLazyRoots);
  EXPECT_FALSE(s.warnOnResolveDuringInstall);
  EXPECT_FALSE(s.fixedDestructionOrderAtQuit);
  EXPECT_TRUE(s.defaultSignalSettings);
  EXPECT_TRUE(container.signalBusInstalled());
}

TEST(InjectableMonobehaviour, InjectsFromTheScenesContextOnceItHasInstalled) {
  engine::World w;
  // The scene builder fills these through captured references while LoadFirst runs, so they must
  // not be read before that call.
  Greeter* early = nullptr;
  Greeter* late = nullptr;
  LightSceneContext* context = nullptr;
  engine::Scenes::Register("GamePlay", [&](engine::GameObject& root) {
    // Built before the context: it waits for the context's installation.
    early = &root.world().CreateObject("Early").AddComponent<Greeter>();
    engine::GameObject& holder = root.world().CreateObject("Context");
    // Added before the context, so that the installer is already on the object when the context
    // arrives.
    holder.AddComponent<GreetingInstaller>();
    context = &holder.AddComponent<LightSceneContext>();
  });
  engine::Scenes::LoadFirst("GamePlay");
  ASSERT_NE(context, nullptr);
  // The early component was injected through its own waiting, and it does not appear in this list.
  EXPECT_TRUE(context->injectedComponents().empty());
  ASSERT_NE(context->container(), nullptr);
  EXPECT_TRUE(context->container()->signalBusInstalled());
  EXPECT_EQ(early->initialized, 1);
  ASSERT_NE(early->greeting, nullptr);
  EXPECT_EQ(early->greeting->text, "hi");

  // Made after the installation: injected at once; the earlier one is not called again.
  engine::GameObject& lateObject = w.CreateObject("Late");
  // This object is made outside the scene's builder, so it has to be assigned to the scene by
  // name. That must come before AddComponent, because the injection happens inside that call.
  lateObject.SetSceneName("GamePlay");
  late = &lateObject.AddComponent<Greeter>();
  EXPECT_EQ(late->initialized, 1);
  EXPECT_EQ(late->container(), context->container());
  EXPECT_EQ(early->initialized, 1);
}

TEST(InjectableMonobehaviour, WithoutAContextOnlyWarns) {
  QuietLog quiet;
  engine::World w;
  engine::LogCapture capture;
  auto& lone = w.CreateObject("Lone").AddComponent<Greeter>();
  // Without a context neither injection nor OnInitialized takes place, so the fields keep their
  // starting values.
  EXPECT_EQ(lone.initialized, 0);
  EXPECT_EQ(lone.container(), nullptr);
  EXPECT_TRUE(capture.Contains("LightSceneContext not found"));
  EXPECT_EQ(capture.lines().front().level, engine::Log::Level::Warning);
}

TEST(LightSceneContext, MustSitAtTheRoot) {
  QuietLog quiet;
  engine::World w;
  engine::LogCapture capture;
  w.CreateObject("Root").AddComponent<LightSceneContext>();
  engine::GameObject& parent = w.CreateObject("Parent");
  w.CreateObject("Nested", &parent).AddComponent<LightSceneContext>();
  EXPECT_EQ(capture.CountErrors(), 0);  // checked at start
  // The first step runs the start check. Two contexts exist but one error is logged: the one at
  // the root passes and the nested one does not.
  w.Step(1.0 / 60);
  EXPECT_EQ(capture.CountErrors(), 1);
  EXPECT_TRUE(capture.Contains("LightSceneContext must be at the root of the heirarchy."));
}
