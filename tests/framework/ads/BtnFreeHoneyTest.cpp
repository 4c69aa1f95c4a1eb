// The free-honey button and the ads-on marker: what a click pays for each ad outcome, the not-ready
// path, the pulse, and the marker following the ad manager's ads-on flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/input/UIControl.h"
#include "engine/ui/Button.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/ads/BtnFreeHoney.h"
#include "framework/ads/FakeAdSource.h"
#include "framework/ads/NoadsIconVisible.h"
#include "platform/Toast.h"
#include "shell/worldmap/EffectManager.h"

namespace {

using ads_test::Answer;
using ads_test::FakeAdSource;
using framework_test::Sandbox;

int Played(const char* id) {
  int n = 0;
  for (const auto& r : engine::Audio::History()) n += r.id == id;
  return n;
}

class FreeHoney : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Toast::ResetForTests();
    engine::Audio::ClearHistory();
    StartAdsAndBuild();
  }
  /// The ad manager starts before the world exists, so no real ad source is wired (each case adds its
  /// own); then the world with the coins' manager, its three coins and the button.
  void StartAdsAndBuild() {
    world_.reset();
    AdNetworkManager::ResetForTests();
    Sandbox::Ads().Init();
    world_ = std::make_unique<engine::World>();
    engine::GameObject& effects = world_->CreateObject("EffectManager");
    engine::GameObject& counter = world_->CreateObject("Text_Honey");
    counter.transform().SetPosition({-2, 4, -60});
    {
      engine::World::BuildScope scope(*world_);
      auto& manager = effects.AddComponent<EffectManager>();
      for (int i = 0; i < 3; ++i) {
        manager.honeyEffect.emplace_back(&world_->CreateObject("Coin", &effects));
        manager.honeyEffectStart.emplace_back(&world_->CreateObject("Start", &effects));
        manager.honeyEffectEnd.emplace_back(&world_->CreateObject("End", &effects));
      }
      manager.honeyEnd = engine::ObjectRef(&counter);
      coins_ = &manager;
      button_ = &world_->CreateObject("Btn_FreeHoney");
      button_->transform().SetPosition({-1, 4, -60});
      button_->AddComponent<engine::UIControl>(engine::Vec2{0.6f, 0.6f});
      button_->AddComponent<engine::Button>();
      button_->AddComponent<BtnFreeHoney>();
    }
    world_->Step(0.01);
  }
  void TearDown() override { platform::Toast::ResetForTests(); }
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) world_->Step(0.01);
  }
  /// One ad source answering every request with `answer`, the rewarded unit registered.
  static void AddSource(Answer answer, std::vector<std::string>& journal) {
    auto& service = Sandbox::Ads().advertisementsService();
    service.AddService(1, std::make_shared<FakeAdSource>("source", answer, journal));
    service.Register(Zorvane::Ads::AdType::Reward, "reward-unit");
  }
  void Click() { button_->GetComponent<engine::Button>()->onClick.Invoke(); }
  /// The honey stored in the saved record (read back as a new run would).
  static int SavedHoney() {
    Tarvello::LocalData::UserDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::RuntimeInit();
    return Sandbox::User().Honey.Value();
  }

  Sandbox box_{"free-honey"};
  std::unique_ptr<engine::World> world_;
  engine::GameObject* button_ = nullptr;
  EffectManager* coins_ = nullptr;
};

// Watched, closed early, not shown by a source, or with no source at all: every outcome of the
// rewarded ad pays 2 honey, saved once, and two coins fly from the button; the click sounds first and
// the rewarded ad is asked for once.
TEST_F(FreeHoney, EveryOutcomeOfTheAdPaysTwoHoneyOnceAndFliesTwoCoins) {
  struct Case {
    const char* name;
    bool withSource;
    Answer answer;
  };
  const Case cases[] = {{"watched", true, Answer::Show},
                        {"closed early", true, Answer::Closed},
                        {"not shown", true, Answer::Fallback},
                        {"no ad source", false, Answer::Show}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> journal;
    StartAdsAndBuild();
    if (c.withSource) AddSource(c.answer, journal);
    engine::Audio::ClearHistory();
    Click();
    expected += 2;
    EXPECT_EQ(Sandbox::User().Honey.Value(), expected);
    if (c.withSource) {
      EXPECT_EQ(std::count(journal.begin(), journal.end(), "source.Show(2)"), 1);
    }
    EXPECT_EQ(Played("wb2_MainClick"), 1);
    Advance(1.5);
    EXPECT_EQ(Played("wb2_honey_spawn"), 2);
    EXPECT_EQ(Played("wb2_honey_despawn"), 2);
    EXPECT_EQ(Sandbox::User().Honey.Value(), expected) << "paid once";
    EXPECT_TRUE(platform::Toast::Shown().empty());
  }
  EXPECT_EQ(SavedHoney(), expected);
}

// The coins start at the button (5 nearer the camera) when the ad answers.
TEST_F(FreeHoney, TheCoinsStartAtTheButton) {
  Click();
  const engine::Vec3 at = coins_->honeyEffect[0].get()->transform().position();
  EXPECT_NEAR(at.x, -1, 1e-4);
  EXPECT_NEAR(at.y, 4, 1e-4);
  EXPECT_NEAR(at.z, -65, 1e-4);
}

// With ads switched off for the player the button still asks for the rewarded ad and pays.
TEST_F(FreeHoney, WithAdsOffTheButtonStillAsksForTheAd) {
  std::vector<std::string> journal;
  AddSource(Answer::Show, journal);
  Sandbox::Ads().IsNoAdsUser = false;
  Click();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "source.Show(2)"), 1);
  EXPECT_EQ(Sandbox::User().Honey.Value(), 2);
}

// No rewarded ad ready: the not-ready toast, no ad asked for, no honey, no coins.
TEST_F(FreeHoney, WithoutAReadyAdItShowsTheToastAndPaysNothing) {
  std::vector<std::string> journal;
  AddSource(Answer::Show, journal);
  Sandbox::Ads().SetLoadedRewardForTests(false);
  Click();
  EXPECT_EQ(platform::Toast::Current(), "Ad not available. Please try again later.");
  EXPECT_EQ(platform::Toast::Shown().size(), 1u);
  EXPECT_TRUE(std::none_of(journal.begin(), journal.end(), [](const std::string& s) { return s.find("Show") != std::string::npos; }));
  Advance(1.5);
  EXPECT_EQ(Sandbox::User().Honey.Value(), 0);
  EXPECT_EQ(Played("wb2_MainClick"), 1);
  EXPECT_EQ(Played("wb2_honey_spawn"), 0);
}

// The pulse: scale 1.2 at start, 1.3 after 0.5 s, 1.2 again after 1 s, and so on without end, easing
// in and out (a quarter of the way in time is less than a quarter of the way in scale).
TEST_F(FreeHoney, TheButtonPulsesBetween1_2And1_3WithoutEnd) {
  // SetUp ran the button's first frame (its start); times below count from it, give or take a frame.
  auto scale = [&] { return button_->transform().localScale(); };
  EXPECT_NEAR(scale().x, 1.2f, 0.003f);
  EXPECT_EQ(scale().z, 1.0f);
  double t = 0.01;
  auto to = [&](double at) {
    Advance(at - t);
    t = at;
  };
  to(0.125);
  EXPECT_NEAR(scale().x, 1.2f + 0.1f * 0.1464f, 0.004f) << "in-out sine, a quarter of the way in time";
  to(0.5);
  EXPECT_NEAR(scale().x, 1.3f, 0.003f);
  EXPECT_NEAR(scale().y, 1.3f, 0.003f);
  to(1.0);
  EXPECT_NEAR(scale().x, 1.2f, 0.003f);
  to(20.5);
  EXPECT_NEAR(scale().x, 1.3f, 0.003f) << "still pulsing";
  to(21.0);
  EXPECT_NEAR(scale().x, 1.2f, 0.003f);
}

class NoadsIcon : public ::testing::Test {
 protected:
  Sandbox box_{"noads-icon"};
  engine::World world_;
};

// The marker shows while ads are on and goes when they are switched off (the no-ads purchase); an
// icon without a target does nothing.
TEST_F(NoadsIcon, TheTargetFollowsWhetherAdsAreOn) {
  Sandbox::Ads().Init();
  engine::GameObject& marker = world_.CreateObject("Img_Ads_On");
  marker.SetActive(false);
  engine::GameObject& holder = world_.CreateObject("Btn_FreeHoney");
  holder.AddComponent<NoadsIconVisible>().goTarget = engine::ObjectRef(&marker);
  world_.CreateObject("Without_Target").AddComponent<NoadsIconVisible>();
  world_.Step(0.01);
  EXPECT_TRUE(marker.activeSelf()) << "ads on at start";

  Sandbox::User().PurchaseNoads = true;
  EXPECT_FALSE(Sandbox::Ads().IsNoAdsUser.Value());
  EXPECT_FALSE(marker.activeSelf());
  Sandbox::Ads().IsNoAdsUser = true;
  EXPECT_TRUE(marker.activeSelf());
}

}  // namespace
