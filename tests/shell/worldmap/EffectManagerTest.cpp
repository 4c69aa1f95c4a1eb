// The honey coins: when each coin takes off and lands, where it flies, its sounds and markers, how
// many fly, and that a request made while the manager is off is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "shell/worldmap/EffectManager.h"

namespace {

constexpr const char* kSpawn = "wb2_honey_spawn";
constexpr const char* kDespawn = "wb2_honey_despawn";

int Count(const std::vector<std::string>& sounds, const char* id) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

void ExpectNear(engine::Vec3 a, engine::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

class HoneyCoins : public ::testing::Test {
 protected:
  static constexpr int kCoins = 3;
  static constexpr engine::Vec3 kCounter{1, 4, -50};

  void SetUp() override {
    engine::GameObject& holder = world_.CreateObject("EffectManager");
    {
      engine::World::BuildScope scope(world_);
      manager_ = &holder.AddComponent<EffectManager>();
      for (int i = 0; i < kCoins; ++i) {
        coins_.push_back(&world_.CreateObject("Coin" + std::to_string(i), &holder));
        starts_.push_back(&world_.CreateObject("Start" + std::to_string(i), &holder));
        ends_.push_back(&world_.CreateObject("End" + std::to_string(i), &holder));
        starts_.back()->SetActive(true);
        manager_->honeyEffect.emplace_back(coins_.back());
        manager_->honeyEffectStart.emplace_back(starts_.back());
        manager_->honeyEffectEnd.emplace_back(ends_.back());
      }
      engine::GameObject& counter = world_.CreateObject("Text_Honey");
      counter.transform().SetPosition(kCounter);
      manager_->honeyEnd = engine::ObjectRef(&counter);
    }
    board_test::TakeSounds();
  }
  /// Frames of 10 ms, to `seconds` after the request.
  void AdvanceTo(double seconds) {
    while (elapsed_ < seconds - 1e-9) {
      world_.Step(0.01);
      elapsed_ += 0.01;
    }
  }
  engine::World world_;
  EffectManager* manager_ = nullptr;
  std::vector<engine::GameObject*> coins_, starts_, ends_;
  double elapsed_ = 0;
};

// At creation the coins are on and every marker off. Coin k takes off 0.2 (k + 1) s after the request
// (its start marker on from the moment it is next), is at 70 percent of the way with scale 3 after
// 0.3 s more, and lands on the counter 20 units nearer the camera with scale 1 after 0.2 s more; then
// its start marker goes off and its end marker shows for 1 s.
TEST_F(HoneyCoins, EachCoinTakesOffInTurnAndLandsHalfASecondLater) {
  for (int i = 0; i < kCoins; ++i) {
    EXPECT_TRUE(coins_[i]->activeSelf());
    EXPECT_FALSE(starts_[i]->activeSelf());
    EXPECT_FALSE(ends_[i]->activeSelf());
  }
  const engine::Vec3 start{2, -1, -60};
  const engine::Vec3 from{2, -1, -65};
  const engine::Vec3 landing{kCounter.x, kCounter.y, kCounter.z - 20};
  EffectManager::CreateEffHoney(start, 2);
  for (auto* coin : coins_) ExpectNear(coin->transform().position(), from, "every coin waits at the start");
  EXPECT_TRUE(starts_[0]->activeSelf());
  EXPECT_FALSE(starts_[1]->activeSelf());

  AdvanceTo(0.18);
  EXPECT_EQ(Count(board_test::TakeSounds(), kSpawn), 0);
  AdvanceTo(0.22);
  EXPECT_EQ(Count(board_test::TakeSounds(), kSpawn), 1) << "coin 0 takes off at 0.2 s";
  EXPECT_TRUE(starts_[1]->activeSelf());
  AdvanceTo(0.38);
  EXPECT_EQ(Count(board_test::TakeSounds(), kSpawn), 0);
  AdvanceTo(0.42);
  EXPECT_EQ(Count(board_test::TakeSounds(), kSpawn), 1) << "coin 1 takes off at 0.4 s";

  AdvanceTo(0.5);
  ExpectNear(coins_[0]->transform().position(), from + (landing - from) * 0.7f, "coin 0 after its first leg");
  EXPECT_NEAR(coins_[0]->transform().localScale().x, 3.0f, 1e-3);

  AdvanceTo(0.68);
  EXPECT_EQ(Count(board_test::TakeSounds(), kDespawn), 0);
  EXPECT_FALSE(ends_[0]->activeSelf());
  AdvanceTo(0.72);
  ExpectNear(coins_[0]->transform().position(), landing, "coin 0 on the counter");
  EXPECT_NEAR(coins_[0]->transform().localScale().x, 1.0f, 1e-3);
  EXPECT_EQ(Count(board_test::TakeSounds(), kDespawn), 1) << "coin 0 lands at 0.7 s";
  EXPECT_FALSE(starts_[0]->activeSelf());
  EXPECT_TRUE(ends_[0]->activeSelf());
  EXPECT_TRUE(starts_[1]->activeSelf()) << "coin 1 is still on its way";

  AdvanceTo(0.92);
  EXPECT_EQ(Count(board_test::TakeSounds(), kDespawn), 1) << "coin 1 lands at 0.9 s";
  AdvanceTo(1.68);
  EXPECT_TRUE(ends_[0]->activeSelf());
  AdvanceTo(1.72);
  EXPECT_FALSE(ends_[0]->activeSelf()) << "the end marker shows for 1 s";
  AdvanceTo(3.0);
  ExpectNear(coins_[2]->transform().position(), from, "only two coins were asked for");
  EXPECT_EQ(Count(board_test::TakeSounds(), kSpawn), 0);
}

// How many coins fly: the count, at most the coins there are, none for 0.
TEST_F(HoneyCoins, TheCountIsCappedByTheCoinsThereAre) {
  struct Case {
    int count;
    int flown;
  };
  for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
    EffectManager::CreateEffHoney({1, 1, 0}, c.count);
    AdvanceTo(elapsed_ + 3.0);
    const auto sounds = board_test::TakeSounds();
    EXPECT_EQ(Count(sounds, kSpawn), c.flown) << "count " << c.count;
    EXPECT_EQ(Count(sounds, kDespawn), c.flown) << "count " << c.count;
  }
}

// A request from (0, 0) starts the coins off the screen at (-5, -5, -605), whatever its z.
TEST_F(HoneyCoins, AStartAtTheOriginStartsOffTheScreen) {
  EffectManager::CreateEffHoney({0, 0, 30}, 1);
  for (auto* coin : coins_) ExpectNear(coin->transform().position(), {-5, -5, -605}, "coin at the off-screen start");
  EffectManager::CreateEffHoney({0, 0.5f, 30}, 1);
  ExpectNear(coins_[0]->transform().position(), {0, 0.5f, 25}, "only both at 0 count as the origin");
}

// While the manager is off the requests are lost: nothing flies then, nor when it is on again.
TEST_F(HoneyCoins, ARequestWhileTheManagerIsOffIsLost) {
  manager_->gameObject().SetActive(false);
  EffectManager::CreateEffHoney({1, 1, 0}, 2);
  AdvanceTo(1.0);
  manager_->gameObject().SetActive(true);
  AdvanceTo(3.0);
  EXPECT_EQ(Count(board_test::TakeSounds(), kSpawn), 0);

  EffectManager::CreateEffHoney({1, 1, 0}, 1);
  AdvanceTo(4.0);
  EXPECT_EQ(Count(board_test::TakeSounds(), kSpawn), 1) << "on again, it takes requests";
}

}  // namespace
