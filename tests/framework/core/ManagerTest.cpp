/*
 * Exercises the service locator and the component that declares services to it. AddSystem stores a
 * declaration function and adds a TestSystem, whose DeclareManagers runs that function during the
 * call; services that are not lazy are built before it returns. World steps, application messages
 * and destruction then drive the lifecycle calls, which the services record in order. The locator,
 * the declaration function, the call log and the counters are static state, so the fixture resets
 * them around each test.
 */
#include "framework/core/Manager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/World.h"
#include "framework/core/ManagerSystemComponent.h"

using Zorvane::Manager;

namespace {

std::vector<std::string>* g_calls = nullptr;
// Drops the line when no test is listening, so services may outlive the log.
void Record(const std::string& line) {
  if (g_calls) g_calls->push_back(line);
}

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

// A service with every lifecycle interface, recording each call with its name.
class LifecycleService : public IGreeter,
                         public Zorvane::IPreInitializable,
                         public Zorvane::IInitializable,
                         public Zorvane::ITick,
                         public Zorvane::IApplicationFocus,
                         public Zorvane::IApplicationPause,
                         public Zorvane::IApplicationQuit,
                         public Zorvane::IDisposable {
 public:
  // The counter belongs to this class and is therefore shared by all Numbered types.
  explicit LifecycleService(std::string name) : name_(std::move(name)) { ++made; }
  std::string Greet() const override { return "hello from " + name_; }
  void PreInitialize() override { Record(name_ + ".PreInitialize"); }
  void Initialize() override { Record(name_ + ".Initialize"); }
  void Tick() override { Record(name_ + ".Tick"); }
  // std::to_string turns the bool into an int, so the log reads "Focus 0" or "Focus 1".
  void OnApplicationFocus(bool hasFocus) override { Record(name_ + ".Focus " + std::to_string(hasFocus)); }
  void OnApplicationPause(bool paused) override { Record(name_ + ".Pause " + std::to_string(paused)); }
  void OnApplicationQuit() override { Record(name_ + ".Quit"); }
  void Dispose() override { Record(name_ + ".Dispose"); }
  static inline int made = 0;

 private:
  std::string name_;
};

// Distinct service types of the same shape, for order and table tests.
template <int N>
class Numbered : public LifecycleService {
 public:
  // The number names the type and not its place: Numbered<3> logs as S3 wherever it is declared.
  Numbered() : LifecycleService("S" + std::to_string(N)) {}
};

// Has no lifecycle interface. The value tells which declaration built it, as 4 and "x" give "4x",
// and the counter includes objects that a test makes itself.
class Plain {
 public:
  Plain(int a, std::string b) : value(std::to_string(a) + b) { ++made; }
  std::string value;
  static inline int made = 0;
};

class Failing {
 public:
  Failing() { throw std::runtime_error("cannot start"); }
};

// A lifecycle component whose declarations are given by the test.
class TestSystem : public Manager::ManagerSystemComponent {
 public:
  // Static because AddComponent both constructs the component and runs its declarations, leaving
  // no moment to set a member on the object.
  static inline std::function<void(TestSystem&)> declare;
  using Manager::ManagerSystemComponent::Register;
  using Manager::ManagerSystemComponent::RegisterInstance;

 protected:
  void DeclareManagers() override {
    if (declare) declare(*this);
  }
};

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Manager::ResetForTests();
    LifecycleService::made = 0;
    Plain::made = 0;
    g_calls = &calls;
  }
  void TearDown() override {
    TestSystem::declare = nullptr;
    // Must be cleared here, before the members are destroyed. The log is declared after the world
    // and so dies first; a Dispose recorded while the world is torn down would otherwise write
    // into a dead vector.
    g_calls = nullptr;
    Manager::ResetForTests();
  }
  TestSystem& AddSystem(std::function<void(TestSystem&)> declare, const char* name = "Managers") {
    // Replaces the function of any earlier system. That is harmless to the earlier one, whose
    // declarations have already run.
    TestSystem::declare = std::move(declare);
    return world.CreateObject(name).AddComponent<TestSystem>();
  }
  engine::World world;
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(ManagerTest, ALazyServiceIsMadeOnceAtItsFirstRequest) {
  // The lazy mark is set on what Register returns, so Register itself must not build the service
  // yet; creation has to wait until the declarations are complete.
  AddSystem([](TestSystem& s) { s.Register<Plain>(4, std::string("x"))->SetLazy(true); });
  Manager& m = *Manager::Instance();
  EXPECT_FALSE(m.Has<Plain>());
  EXPECT_TRUE(m.IsLazilyDeclared(typeid(Plain)));
  EXPECT_EQ(Plain::made, 0);
  auto first = m.Get<Plain>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value, "4x");
  EXPECT_TRUE(m.Has<Plain>());
  EXPECT_EQ(m.Get<Plain>(), first);
  EXPECT_EQ(Plain::made, 1);
  // Once built, the service is no longer listed as lazily declared, so it is either waiting or
  // present but not both.
  EXPECT_FALSE(m.IsLazilyDeclared(typeid(Plain)));
}

TEST_F(ManagerTest, AServiceDeclaredUnderAnInterfaceIsFoundOnlyUnderIt) {
  AddSystem([](TestSystem& s) { s.Register<LifecycleService, IGreeter>(std::string("mail")); });
  Manager& m = *Manager::Instance();
  auto greeter = m.Get<IGreeter>();
  ASSERT_NE(greeter, nullptr);
  EXPECT_EQ(greeter->Greet(), "hello from mail");
  // A type that was not registered gives a null pointer and not an exception, even though an
  // object of that class exists behind the interface.
  EXPECT_EQ(m.Get<LifecycleService>(), nullptr);
  EXPECT_FALSE(m.Has<LifecycleService>());
  // The lifecycle of the concrete class is still reached through the interface registration.
  EXPECT_EQ(calls, (std::vector<std::string>{"mail.PreInitialize"}));
}

TEST_F(ManagerTest, DeclaringATypeTwiceInOneComponentKeepsTheFirstDeclaration) {
  std::shared_ptr<Zorvane::ManagerCreationInfo> again;
  auto kept = std::make_shared<Plain>(1, "kept");
  AddSystem([&](TestSystem& s) {
    s.Register<Plain>(2, std::string("first"));
    // The repeated call still returns an object, so chained setters stay valid, but it has neither
    // From nor To. Marking it lazy leaves the first declaration untouched, and the instance
    // offered afterwards is ignored too.
    again = s.Register<Plain>(3, std::string("second"));
    again->SetLazy(true);
    s.RegisterInstance(kept);
  });
  EXPECT_FALSE(again->From.has_value());
  EXPECT_FALSE(again->To.has_value());
  EXPECT_EQ(Manager::Instance()->Get<Plain>()->value, "2first");
  EXPECT_EQ(Plain::made, 2);  // `kept` and the first declaration
}

TEST_F(ManagerTest, LifecycleCallsWalkTheDeclarationsInOrderAndSkipThoseWithoutInstance) {
  auto given = std::make_shared<Numbered<1>>();
  TestSystem& system = AddSystem([&](TestSystem& s) {
    s.Register<Numbered<3>>();
    // Being lazy, this one has no instance yet and is missing from the walks until it is
    // requested.
    s.Register<Numbered<2>>()->SetLazy(true);
    s.RegisterInstance(given);
    s.Register<Numbered<0>>();
  });
  // Recorded during AddSystem, before any step. The ready-made instance gets the call as well, at
  // its declared place.
  EXPECT_EQ(calls, (std::vector<std::string>{"S3.PreInitialize", "S1.PreInitialize", "S0.PreInitialize"}));
  calls.clear();
  world.Step(1.0 / 60);
  // The first step finishes every Initialize before the first Tick, so a service can rely on the
  // others being initialized when it ticks.
  EXPECT_EQ(calls, (std::vector<std::string>{"S3.Initialize", "S1.Initialize", "S0.Initialize", "S3.Tick",
                                             "S1.Tick", "S0.Tick"}));
  calls.clear();
  // Its late creation adds no line to the log: the list below begins with the focus calls and
  // holds neither PreInitialize nor Initialize for S2.
  Manager::Instance()->Get<Numbered<2>>();  // the lazy one joins the walks at its place
  world.SendApplicationFocus(false);
  world.SendApplicationPause(true);
  world.SendApplicationQuit();
  EXPECT_EQ(calls, (std::vector<std::string>{"S3.Focus 0", "S2.Focus 0", "S1.Focus 0", "S0.Focus 0",
                                             "S3.Pause 1", "S2.Pause 1", "S1.Pause 1", "S0.Pause 1", "S3.Quit",
                                             "S2.Quit", "S1.Quit", "S0.Quit"}));
  // Counts declarations and not instances, so the lazy one and the given one are included.
  EXPECT_EQ(system.DeclaredTypes().size(), 4u);
}

TEST_F(ManagerTest, AnInstanceIsThereBeforeStartAndLeavesWithItsComponentAfterDispose) {
  auto given = std::make_shared<Numbered<1>>();
  TestSystem& system = AddSystem([&](TestSystem& s) {
    s.RegisterInstance(given);
    s.Register<Numbered<2>>();
  });
  Manager& m = *Manager::Instance();
  EXPECT_EQ(m.Get<Numbered<1>>(), given);
  calls.clear();
  // Destruction takes effect within this call: both services are disposed in declaration order and
  // their types leave the locator without another step.
  world.Destroy(system.gameObject());
  EXPECT_EQ(calls, (std::vector<std::string>{"S1.Dispose", "S2.Dispose"}));
  EXPECT_EQ(m.Get<Numbered<1>>(), nullptr);
  EXPECT_FALSE(m.Has<Numbered<2>>());
  EXPECT_EQ(Manager::Instance(), &m);  // the locator itself stays
}

TEST_F(ManagerTest, ASecondComponentKeepsTheFirstInstanceAndEitherRemovesTheType) {
  TestSystem& first = AddSystem([](TestSystem& s) { s.Register<Plain>(1, std::string("a")); }, "First");
  auto original = Manager::Instance()->Get<Plain>();
  // The type is already taken, so the second declaration is not even constructed and the counter
  // stays at 1.
  AddSystem([](TestSystem& s) { s.Register<Plain>(2, std::string("b")); }, "Second");
  EXPECT_EQ(Manager::Instance()->Get<Plain>(), original);
  EXPECT_EQ(Plain::made, 1);
  // Removing either component removes the type. The second system is still there, but its
  // declaration does not step in as a replacement.
  world.Destroy(first.gameObject());
  EXPECT_FALSE(Manager::Instance()->Has<Plain>());
}

TEST_F(ManagerTest, AFailingConstructorStopsTheDeclarationsAfterIt) {
  // Services are built in declaration order and the exception passes out through AddComponent.
  // What was built before it stays registered, and what follows is not reached.
  EXPECT_THROW(AddSystem([](TestSystem& s) {
                 s.Register<Numbered<1>>();
                 s.Register<Failing>();
                 s.Register<Numbered<2>>();
               }),
               std::runtime_error);
  EXPECT_TRUE(Manager::Instance()->Has<Numbered<1>>());
  EXPECT_FALSE(Manager::Instance()->Has<Numbered<2>>());
}

TEST_F(ManagerTest, TheTablesRefuseWhatTheyCannotServe) {
  // Creates the locator without any declaring component, so the tables can be filled by hand.
  Manager& m = Manager::CreateIfMissing();
  // An instance kept as another type than the one asked for is an invalid cast.
  m.AddInstance(typeid(IGreeter), Zorvane::ManagerInstance::Make<Plain>(std::make_shared<Plain>(1, "p")));
  EXPECT_THROW(m.Get<IGreeter>(), std::bad_any_cast);
  // Empty instances, incomplete declarations and taken types change nothing.
  m.AddInstance<Plain>(nullptr);
  EXPECT_FALSE(m.Has<Plain>());
  m.CreateInstance(nullptr);
  Zorvane::ManagerCreationInfo empty;
  m.CreateInstance(&empty);
  m.AddInstance(std::make_shared<Plain>(2, "first"));
  m.AddInstance(std::make_shared<Plain>(3, "second"));
  EXPECT_EQ(m.Get<Plain>()->value, "2first");
  Zorvane::ManagerCreationInfo lazy(typeid(Plain), typeid(Plain), [] {
    return Zorvane::ManagerInstance::Make<Plain>(std::make_shared<Plain>(4, "lazy"));
  });
  lazy.SetLazy(true);
  // Since the type already has an instance, this declaration is not kept. Otherwise the Get after
  // RemoveInstance would build "4lazy" instead of returning null.
  m.CreateInstance(&lazy);
  EXPECT_FALSE(m.IsLazilyDeclared(typeid(Plain)));
  m.RemoveInstance(typeid(Plain));
  EXPECT_EQ(m.Get<Plain>(), nullptr);
  EXPECT_EQ(m.Get<std::string>(), nullptr);
}
