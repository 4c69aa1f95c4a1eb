// The daily bonus: when the panel pops in (over the last claim and now), what Collect and Double
// grant and save, and that one enabling of the panel grants at most one claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/DateTime.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/input/UIControl.h"
#include "engine/render/TextRenderer.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/ads/FakeAdSource.h"
#include "platform/Toast.h"
#include "shell/worldmap/DailyBonusChecker.h"
#include "shell/worldmap/EffectManager.h"
#include "shell/worldmap/Popup_DailyBonus.h"

namespace {

using ads_test::Answer;
using ads_test::FakeAdSource;
using framework_test::Sandbox;

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTime::Kind::Local);
}

int Played(const char* id) {
  int n = 0;
  for (const auto& r : engine::Audio::History()) n += r.id == id;
  return n;
}

TEST(DailyBonusCheck, OpenWhenNoClaimOrTheLocalDateDiffers) {
  struct Case {
    const char* name;
    DateTime claim, now;
    bool open;
  };
  const Case cases[] = {
      {"no claim yet", DateTime::MinValue(), Local(2024, 3, 5, 10), true},
      {"claimed earlier today", Local(2024, 3, 5, 0, 0, 1), Local(2024, 3, 5, 23, 59, 59), false},
      {"claimed this very moment", Local(2024, 3, 5, 10), Local(2024, 3, 5, 10), false},
      {"23:59 then 00:01", Local(2024, 3, 5, 23, 59), Local(2024, 3, 6, 0, 1), true},
      {"same day of the next month", Local(2024, 3, 5, 10), Local(2024, 4, 5, 10), true},
      {"same day and month of the next year", Local(2024, 3, 5, 10), Local(2025, 3, 5, 10), true},
      {"a claim dated in the future", Local(2024, 3, 6, 9), Local(2024, 3, 5, 10), true},
      {"a claim stored in UTC on the same local date", Local(2024, 3, 5, 12).ToUniversalTime(), Local(2024, 3, 5, 20),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DailyBonusChecker::IsBonusOpen(c.claim, c.now), c.open);
  }
}

// A map root with the coins' manager (three coins), the panel and its checker.
class DailyBonus : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Toast::ResetForTests();
    engine::Audio::ClearHistory();
  }
  void TearDown() override { platform::Toast::ResetForTests(); }

  /// The ad manager first (no source wired), then the map with the record's claim `claim`.
  void Build(DateTime claim = DateTime::MinValue()) {
    world_.reset();
    AdNetworkManager::ResetForTests();
    Sandbox::Ads().Init();
    Sandbox::User().AttenDateTime = claim;
    world_ = std::make_unique<engine::World>();
    engine::GameObject& root = world_->CreateObject("WorldMap");
    {
      engine::World::BuildScope scope(*world_);
      engine::GameObject& effects = world_->CreateObject("EffectManager", &root);
      auto& coins = effects.AddComponent<EffectManager>();
      for (int i = 0; i < 3; ++i) {
        coins.honeyEffect.emplace_back(&world_->CreateObject("Coin", &effects));
        coins.honeyEffectStart.emplace_back(&world_->CreateObject("Start", &effects));
        coins.honeyEffectEnd.emplace_back(&world_->CreateObject("End", &effects));
      }
      coins.honeyEnd = engine::ObjectRef(&world_->CreateObject("Text_Honey", &root));
      checker_ = &DailyBonusChecker::Build(root);
    }
    root_ = &root;
    panel_ = checker_->goPopupDailyBounus.get();
    bonus_ = panel_->GetComponent<Popup_DailyBonus>();
    world_->Step(0.01);
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) world_->Step(0.01);
  }
  /// The map hidden and shown again, as a visit to play and back does.
  void Revisit() {
    root_->SetActive(false);
    world_->Step(0.01);
    root_->SetActive(true);
    world_->Step(0.01);
  }
  static FakeAdSource& AddSource(Answer answer, std::vector<std::string>& journal) {
    auto& service = Sandbox::Ads().advertisementsService();
    auto source = std::make_shared<FakeAdSource>("source", answer, journal);
    service.AddService(1, source);
    service.Register(Zorvane::Ads::AdType::Reward, "reward-unit");
    sources_.push_back(source);
    return *source;
  }
  void Tap(const char* button) {
    panel_->transform().Find(button)->gameObject().GetComponent<engine::UIControl>()->onClick.Invoke();
  }
  static int Honey() { return Sandbox::User().Honey.Value(); }
  /// The record as a new run reads it back.
  static Tarvello::LocalData::UserData& Saved() {
    Tarvello::LocalData::UserDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::RuntimeInit();
    return Sandbox::User();
  }

  Sandbox box_{"daily-bonus"};
  std::unique_ptr<engine::World> world_;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* panel_ = nullptr;
  DailyBonusChecker* checker_ = nullptr;
  Popup_DailyBonus* bonus_ = nullptr;
  static inline std::vector<std::shared_ptr<FakeAdSource>> sources_;
};

// The panel pops in (from scale 0 to 1 in 0.5 s) while the bonus is open, and stays away after a
// claim today; the amount and the ad markers are set at start.
TEST_F(DailyBonus, ThePanelPopsInWhileTheBonusIsOpen) {
  struct Case {
    const char* name;
    DateTime claim;
    bool shown;
  };
  const DateTime now = framework_test::Now();
  const Case cases[] = {{"no claim yet", DateTime::MinValue(), true},
                        {"claimed this morning", Local(now.Year(), now.Month(), now.Day(), 7), false},
                        {"claimed yesterday", DateTime(now.Ticks() - DateTime::kTicksPerDay, DateTime::Kind::Local), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.claim);
    EXPECT_EQ(panel_->activeSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_LT(panel_->transform().localScale().x, 1.0f);
    Advance(0.6);
    EXPECT_NEAR(panel_->transform().localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(panel_->transform().localScale().y, 1.0f, 1e-4);
    EXPECT_EQ(bonus_->textQty->text(), "x 7");
    EXPECT_TRUE(panel_->transform().Find("Btn_Double/Ads_On")->gameObject().activeSelf());
    EXPECT_FALSE(panel_->transform().Find("Btn_Double/Ads_Off")->gameObject().activeSelf());
  }
}

// Collect: 7 honey and the claim stamped now, both saved; three coins fly; the panel goes and does
// not come back the same day, but does the next.
TEST_F(DailyBonus, CollectGrantsSevenAndStampsTheClaim) {
  Build();
  Tap("Btn_Collect");
  EXPECT_EQ(Honey(), 7);
  EXPECT_FALSE(panel_->activeSelf());
  Advance(1.5);
  EXPECT_EQ(Played("wb2_honey_spawn"), 3);
  Revisit();
  EXPECT_FALSE(panel_->activeSelf()) << "claimed today";
  DateTime::SetNowForTests(DateTime(framework_test::Now().Ticks() + DateTime::kTicksPerDay, DateTime::Kind::Local));
  Revisit();
  EXPECT_TRUE(panel_->activeSelf()) << "the next day";
  world_.reset();
  auto& saved = Saved();
  EXPECT_EQ(saved.Honey.Value(), 7);
  EXPECT_EQ(saved.AttenDateTime.Value(), framework_test::Now());
}

// Double: whatever the ad's outcome (or with no ad source at all), 14 honey once and the claim.
TEST_F(DailyBonus, DoubleGrantsFourteenForEveryOutcomeOfTheAd) {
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
    Build();
    if (c.withSource) AddSource(c.answer, journal);
    Tap("Btn_Double");
    expected += 14;
    EXPECT_EQ(Honey(), expected);
    EXPECT_EQ(Sandbox::User().AttenDateTime.Value(), framework_test::Now());
    EXPECT_FALSE(panel_->activeSelf());
    if (c.withSource) {
      EXPECT_EQ(std::count(journal.begin(), journal.end(), "source.Show(2)"), 1);
    }
  }
  world_.reset();
  EXPECT_EQ(Saved().Honey.Value(), expected);
}

// No rewarded ad ready: the notice, nothing granted, the panel stays and a Collect still pays.
TEST_F(DailyBonus, WithoutAReadyAdDoubleOnlyShowsTheNotice) {
  Build();
  Sandbox::Ads().SetLoadedRewardForTests(false);
  Tap("Btn_Double");
  EXPECT_EQ(platform::Toast::Shown().size(), 1u);
  EXPECT_EQ(Honey(), 0);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_EQ(Sandbox::User().AttenDateTime.Value(), DateTime::MinValue());
  Tap("Btn_Collect");
  EXPECT_EQ(Honey(), 7);
}

// One claim per enabling: a second tap, a Collect while the ad of Double is out, or the ad's answer
// after the panel was enabled again grant nothing more.
TEST_F(DailyBonus, OneEnablingGrantsOneClaim) {
  {
    SCOPED_TRACE("collect twice");
    Build();
    bonus_->OnClickClose();
    bonus_->OnClickClose();
    bonus_->OnClickDouble();
    EXPECT_EQ(Honey(), 7);
  }
  {
    SCOPED_TRACE("collect while the ad of double is out, then its answer");
    std::vector<std::string> journal;
    Build();
    FakeAdSource& source = AddSource(Answer::Hold, journal);
    Tap("Btn_Double");
    Tap("Btn_Collect");
    Tap("Btn_Double");
    EXPECT_EQ(Honey(), 7);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "source.Show(2)"), 1);
    ASSERT_TRUE(source.held);
    source.held(true, false, Zorvane::Ads::AdType::Reward);
    EXPECT_EQ(Honey(), 7 + 14);
  }
  {
    SCOPED_TRACE("the ad answers after the panel was enabled again");
    std::vector<std::string> journal;
    Build();
    Sandbox::User().Honey = 0;
    FakeAdSource& source = AddSource(Answer::Hold, journal);
    Tap("Btn_Double");
    Revisit();
    ASSERT_TRUE(panel_->activeSelf());
    ASSERT_TRUE(source.held);
    source.held(true, false, Zorvane::Ads::AdType::Reward);
    EXPECT_EQ(Honey(), 0);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(Sandbox::User().AttenDateTime.Value(), DateTime::MinValue());
    Tap("Btn_Collect");
    EXPECT_EQ(Honey(), 7);
  }
}

}  // namespace
