#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "shell/GameDataManager.h"
#include "shell/RetrySpinInfoManager.h"

namespace {

constexpr int64_t kSecond = DateTime::kTicksPerSecond;

/// A clock fixed at noon; the state fresh.
class RetrySpin : public ::testing::Test {
 protected:
  void SetUp() override { DateTime::SetNowForTests(now_); }
  void TearDown() override { DateTime::SetNowForTests(std::nullopt); }
  void Move(int64_t seconds) {
    now_ = DateTime(now_.Ticks() + seconds * kSecond, now_.kind());
    DateTime::SetNowForTests(now_);
  }
  DateTime now_ = DateTime::FromParts(2025, 5, 1, 12, 0, 0, 0, DateTime::Kind::Local);
  RetrySpinInfoManager spin_;
};

// A new run starts with the free spin available and its time long passed; every slot pays five more
// moves; a paid spin costs 6 honey; an ad spin is always possible.
TEST_F(RetrySpin, FreshState) {
  EXPECT_EQ(spin_.nFreeSpin, 0);
  EXPECT_EQ(spin_.ldCooltime, 0);
  EXPECT_EQ(spin_.dtFreeSpinAvailableTime, DateTime::MinValue());
  EXPECT_TRUE(spin_.IsAbleToUseFreeSpin());
  EXPECT_LT(spin_.FreeSpinTimeLeft(), 0);
  for (int slot : {0, 3, 7}) EXPECT_EQ(spin_.GetItemId(slot), 1);
  EXPECT_EQ(spin_.GetRetrySpinPrice(), 6);
  EXPECT_TRUE(spin_.IsAbleToUseADFreeSpin());
}

// The free spin comes back when its cool-down has run: not a tick before, exactly at it; spins in hand
// make it available whatever the time.
TEST_F(RetrySpin, FreeSpinComesBackAfterItsCoolDown) {
  spin_.SetFreeSpinInfo(0, 600);
  EXPECT_EQ(spin_.ldCooltime, 600);
  EXPECT_EQ(spin_.FreeSpinTimeLeft(), 600 * kSecond);
  EXPECT_FALSE(spin_.IsAbleToUseFreeSpin());
  Move(599);
  EXPECT_EQ(spin_.FreeSpinTimeLeft(), kSecond);
  EXPECT_FALSE(spin_.IsAbleToUseFreeSpin());
  Move(1);
  EXPECT_EQ(spin_.FreeSpinTimeLeft(), 0);
  EXPECT_TRUE(spin_.IsAbleToUseFreeSpin());
  Move(10);
  EXPECT_EQ(spin_.FreeSpinTimeLeft(), -10 * kSecond);

  spin_.SetFreeSpinInfo(2, 600);
  EXPECT_TRUE(spin_.IsAbleToUseFreeSpin());
}

// After a spin: a positive next time spends the spins in hand and sets the cool-down; zero or less keeps
// them and makes the free spin available from that moment.
TEST_F(RetrySpin, UpdateAfterASpin) {
  struct Case {
    int64_t next;
    int spinsLeft;
    bool freeNow;
  };
  for (const Case& c : {Case{600, 0, false}, Case{0, 3, true}, Case{-5, 3, true}}) {
    SCOPED_TRACE(c.next);
    spin_.SetFreeSpinInfo(3, 0);
    spin_.UpdateSpinInfo(c.next);
    EXPECT_EQ(spin_.nFreeSpin, c.spinsLeft);
    EXPECT_EQ(spin_.FreeSpinTimeLeft(), c.next * kSecond);
    EXPECT_EQ(spin_.IsAbleToUseFreeSpin(), c.freeNow);
  }
}

// A cool-down beyond the calendar ends at its last instant instead of wrapping into the past.
TEST_F(RetrySpin, AnEndlessCoolDownStaysInTheFuture) {
  spin_.SetFreeSpinInfo(0, INT64_MAX);
  EXPECT_EQ(spin_.dtFreeSpinAvailableTime.Ticks(), DateTime::kMaxTicks);
  EXPECT_FALSE(spin_.IsAbleToUseFreeSpin());
  spin_.UpdateSpinInfo(INT64_MAX / 2);
  EXPECT_FALSE(spin_.IsAbleToUseFreeSpin());
}

// The holder is found where it is, or made as "_GameDataManager" once.
TEST(GameDataManager, InstanceIsFoundOrMadeOnce) {
  engine::Log::SetStderr(false);
  {
    engine::World world;
    GameDataManager* made = GameDataManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "_GameDataManager");
    EXPECT_EQ(GameDataManager::Instance(), made);
  }
  {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Managers");
    auto& placed = world.CreateObject("Data", &root).AddComponent<GameDataManager>();
    EXPECT_EQ(GameDataManager::Instance(), &placed);
    EXPECT_EQ(world.Find("_GameDataManager"), nullptr);
  }
  engine::Log::SetStderr(true);
}

}  // namespace
