#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "shell/ActionLoopManager.h"

namespace {

using ALM = ActionLoopManager;
using Start = ALM::ActionStartType;
using Events = std::vector<std::string>;

engine::Routine Job(Events* log, std::string name, double seconds) {
  log->push_back(name + " start");
  if (seconds > 0) co_await engine::Seconds(seconds);
  log->push_back(name + " end");
}

engine::Routine Count(int* n) {
  ++*n;
  co_return;
}

engine::Routine Throws() {
  co_await engine::NextFrame();
  throw std::runtime_error("broken");
}

class ActionLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    ALM::ResetForTests();
    manager_ = &world_.CreateObject("ActionLoopManager").AddComponent<ALM>();
    world_.Step(1.0 / 60);
    ASSERT_EQ(ALM::Instance(), manager_);
  }
  void TearDown() override {
    ALM::ResetForTests();
    engine::Log::SetStderr(true);
  }

  /// A package whose routine logs its start and end `seconds` apart.
  ALM::ActionPackage Package(Start type, const std::string& name, double seconds) {
    return {type, [this](const std::vector<std::any>& d) {
              return Job(&events_, std::any_cast<std::string>(d.at(0)), std::any_cast<double>(d.at(1)));
            },
            {std::any(name), std::any(seconds)}};
  }
  void Advance(double seconds) { world_.Advance(seconds); }

  engine::World world_;
  ALM* manager_ = nullptr;
  Events events_;
};

// Three queued packages registered in one frame run strictly one after another.
TEST_F(ActionLoop, QueuedPackagesRunInSeries) {
  for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(ALM::RegistAction(Package(Start::Await, n, 0.5)));
  EXPECT_EQ(events_, (Events{"a start"}));
  EXPECT_TRUE(manager_->isReservationExcute);
  EXPECT_EQ(ALM::QueuedCount(), 2u);
  Advance(0.55);
  EXPECT_EQ(events_, (Events{"a start", "a end", "b start"}));
  Advance(1.1);
  EXPECT_EQ(events_, (Events{"a start", "a end", "b start", "b end", "c start", "c end"}));
  EXPECT_FALSE(manager_->isReservationExcute);
  EXPECT_EQ(ALM::QueuedCount(), 0u);
}

// A `Now` package starts at once beside a running queued one; its end does not start the next queued
// package, which waits for the queued one before it.
TEST_F(ActionLoop, NowRunsBesideTheQueue) {
  ALM::RegistAction(Package(Start::Await, "a", 1.0));
  ALM::RegistAction(Package(Start::Await, "b", 0.2));
  ALM::RegistAction(Package(Start::Now, "n", 0.2));
  EXPECT_EQ(events_, (Events{"a start", "n start"}));
  Advance(0.3);
  EXPECT_EQ(events_, (Events{"a start", "n start", "n end"}));
  EXPECT_EQ(ALM::QueuedCount(), 1u);
  Advance(0.75);
  EXPECT_EQ(events_, (Events{"a start", "n start", "n end", "a end", "b start"}));
}

// A package without a factory, a factory that makes no routine and a routine that fails all count as
// finished: the queue goes on with the next package.
TEST_F(ActionLoop, MissingOrFailingRoutineCountsAsFinished) {
  struct Case {
    const char* what;
    ALM::ActionLoopDelegate factory;
    int frames;  // frames until the next package starts
  };
  const Case cases[] = {
      {"no factory", nullptr, 0},
      {"no routine", [](const std::vector<std::any>&) { return engine::Routine(); }, 0},
      {"throws", [](const std::vector<std::any>&) { return Throws(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events_.clear();
    engine::LogCapture log;
    ALM::RegistAction({Start::Await, c.factory, {}});
    ALM::RegistAction(Package(Start::Await, "next", 0));
    if (c.frames > 0) {
      EXPECT_TRUE(events_.empty());
      for (int i = 0; i < c.frames; ++i) world_.Step(1.0 / 60);
    }
    EXPECT_EQ(events_, (Events{"next start", "next end"}));
    EXPECT_FALSE(manager_->isReservationExcute);
    EXPECT_EQ(log.CountErrors(), c.frames > 0 ? 1 : 0);
  }
  // A `Now` package without a factory is harmless too.
  EXPECT_TRUE(ALM::RegistAction({Start::Now, nullptr, {}}));
}

// Without a running manager a package is refused and logged; so is an unknown start type. A later
// manager empties the queue but leaves the first one running everything.
TEST_F(ActionLoop, RefusalsAndInstances) {
  ALM::ResetForTests();
  {
    engine::LogCapture log;
    EXPECT_FALSE(ALM::RegistAction(Package(Start::Now, "x", 0)));
    EXPECT_TRUE(log.Contains("no running manager"));
  }
  EXPECT_TRUE(events_.empty());
  manager_->Init();
  ASSERT_EQ(ALM::Instance(), manager_);
  {
    engine::LogCapture log;
    EXPECT_FALSE(ALM::RegistAction({static_cast<Start>(7), [this](const std::vector<std::any>&) {
                                      return Job(&events_, "odd", 0);
                                    }, {}}));
    EXPECT_TRUE(log.Contains("unknown start type"));
  }
  EXPECT_TRUE(events_.empty());

  ALM::RegistAction(Package(Start::Await, "a", 1.0));
  ALM::RegistAction(Package(Start::Await, "b", 0));
  auto& second = world_.CreateObject("Second").AddComponent<ALM>();
  world_.Step(1.0 / 60);
  EXPECT_EQ(ALM::Instance(), manager_);
  EXPECT_FALSE(second.isReservationExcute);
  EXPECT_EQ(ALM::QueuedCount(), 0u);
  Advance(1.1);
  EXPECT_EQ(events_, (Events{"a start", "a end"}));
  EXPECT_FALSE(manager_->isReservationExcute);
}

// A routine's first step may register again, queued or at once: the queued one waits its turn.
engine::Routine Registers(Events* log, ALM::ActionPackage queued, ALM::ActionPackage now) {
  log->push_back("outer start");
  ALM::RegistAction(std::move(queued));
  ALM::RegistAction(std::move(now));
  co_await engine::Seconds(0.2);
  log->push_back("outer end");
}

TEST_F(ActionLoop, FirstStepMayRegisterAgain) {
  ALM::ActionPackage queued = Package(Start::Await, "q", 0);
  ALM::ActionPackage now = Package(Start::Now, "n", 0);
  ALM::RegistAction({Start::Await, [&](const std::vector<std::any>&) { return Registers(&events_, queued, now); }, {}});
  EXPECT_EQ(events_, (Events{"outer start", "n start", "n end"}));
  Advance(0.25);
  EXPECT_EQ(events_, (Events{"outer start", "n start", "n end", "outer end", "q start", "q end"}));
  EXPECT_FALSE(manager_->isReservationExcute);
}

// A long queue of routines that end at once runs to its end in one go, without a call per package on
// the stack (which would overflow it).
TEST_F(ActionLoop, LongInstantQueueRunsOnAFlatStack) {
  constexpr int kPackages = 200000;
  int ran = 0;
  ALM::RegistAction(Package(Start::Await, "gate", 0.1));
  for (int i = 0; i < kPackages; ++i)
    ALM::RegistAction({Start::Await, [&ran](const std::vector<std::any>&) { return Count(&ran); }, {}});
  EXPECT_EQ(ran, 0);
  Advance(0.15);
  EXPECT_EQ(ran, kPackages);
  EXPECT_EQ(ALM::QueuedCount(), 0u);
  EXPECT_FALSE(manager_->isReservationExcute);
}

// Deactivating the manager ends its routines; the queue is not left waiting for them.
TEST_F(ActionLoop, DeactivatedManagerDoesNotStallTheQueue) {
  ALM::RegistAction(Package(Start::Await, "a", 1.0));
  manager_->gameObject().SetActive(false);
  EXPECT_FALSE(manager_->isReservationExcute);
  manager_->gameObject().SetActive(true);
  ALM::RegistAction(Package(Start::Await, "b", 0));
  EXPECT_EQ(events_, (Events{"a start", "b start", "b end"}));
}

}  // namespace
