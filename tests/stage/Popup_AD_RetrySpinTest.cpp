#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "data/DateTime.h"
#include "engine/Random.h"
#include "engine/render/TextRenderer.h"
#include "shell/GameDataManager.h"
#include "shell/popups/Popup_AD_RetrySpin.h"
#include "stage/PurchaseTestSupport.h"

using namespace board_test;
using GPD = GamePlayDatas;
using Wheel = Popup_AD_RetrySpin;

namespace {

constexpr int64_t kSecond = DateTime::kTicksPerSecond;
constexpr const char* kSpinSound = "wb2m_sfx_ingame_retry_spin";

// Answers one fixed value, so that Random::Range(-20, 20) picks the offset asked for.
class FixedSource : public engine::Random::Source {
 public:
  explicit FixedSource(int offset) : v_(static_cast<uint32_t>(((uint64_t(offset + 20) << 32) + 39) / 40)) {}
  uint32_t Next() override { return v_; }

 private:
  uint32_t v_;
};

float AngleOff(float z) {
  float d = std::fmod(z, 360.0f);
  if (d < 0) d += 360;
  return std::min(d, 360 - d);
}

int Count(const std::vector<std::string>& v, const char* id) { return int(std::count(v.begin(), v.end(), id)); }

// The wheel on the five-more page of a lost stage, on a game clock that moves with the frames.
class RetryWheel : public purchase_test::PurchaseFixture {
 protected:
  void SetUp() override {
    now_ = DateTime::FromParts(2025, 5, 1, 12, 0, 0, 0, DateTime::Kind::Local);
    DateTime::SetNowForTests(now_);
    GameDataManager::RetrySpinManager = RetrySpinInfoManager{};
    PurchaseFixture::SetUp();
    Data().Honey = 100;
  }
  void TearDown() override {
    PurchaseFixture::TearDown();
    engine::Random::SetSource(nullptr);
    GameDataManager::RetrySpinManager = RetrySpinInfoManager{};
    DateTime::SetNowForTests(std::nullopt);
  }
  // Frames of 1/60 s; the game clock moves with them.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      now_ = DateTime(now_.Ticks() + kSecond / 60, now_.kind());
      DateTime::SetNowForTests(now_);
      world_->Step(1.0 / 60);
    }
  }
  // Runs the stage out of bubbles: the five-more page opens with the wheel.
  void LoseTheStage() {
    Run(3.5);  // the opening scroll and the goal card are over
    Clear().Collect_Count = Clear().BeforeCollect_Count = 2;
    Shoot().Init();
    Clear().Before_ClearCheck();
    Clear().Check_GameClear();
    ASSERT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::PLUS_5);
    ASSERT_TRUE(On(item_->item_5Bubbles));
    wheel_ = Under("Popup_fail/RetrySpin")->GetComponent<Wheel>();
    ASSERT_NE(wheel_, nullptr);
  }
  // Reopens the page (as the stage flow does after a purchase was declined elsewhere).
  void Reopen() {
    item_->Close_Popup(true);
    item_->Popup_Buy_Item("Plus_bubble5");
  }
  std::string Face() {
    for (const char* f : {"Btn_FreeSpin", "Btn_ADSpin", "Btn_HoneySpin"})
      if (On(Under(std::string("Popup_fail/Btn_RetrySpin/") + f))) return f;
    return "";
  }
  engine::TextRenderer& Countdown() { return *wheel_->textFreeSpinTimeLeft.get(); }
  float Angle() { return wheel_->goWheelObject.get()->transform().localEulerAngles().z; }
  RetrySpinInfoManager& State() { return GameDataManager::RetrySpinManager; }

  DateTime now_;
  Wheel* wheel_ = nullptr;
};

// The first spin of the run is free: the wheel turns (loading screen up and down again, close button
// off), the cool-down starts when the wheel stops, the reward window shows five more bubbles for 4 s,
// then the page closes and play goes on with 5 bubbles. Honey is not touched, the record is saved.
// Opening the page again shows the ad face and a countdown of just under ten minutes.
TEST_F(RetryWheel, FreeSpinGivesFiveMoreBubblesAndStartsTheCoolDown) {
  LoseTheStage();
  EXPECT_EQ(Face(), "Btn_FreeSpin");
  EXPECT_TRUE(On(wheel_->goFreeSpinText));
  EXPECT_FALSE(On(&Countdown().gameObject()));

  TakeSounds();
  const int shownBefore = loadingShown_->count;
  Press("Popup_fail/Btn_RetrySpin/Btn_FreeSpin");
  EXPECT_TRUE(wheel_->isSpining);
  EXPECT_EQ(loadingShown_->count, shownBefore + 1);
  EXPECT_FALSE(loading_->activeSelf());
  EXPECT_FALSE(On(wheel_->goCloseButton));
  EXPECT_TRUE(On(wheel_->goPinEffect));
  EXPECT_EQ(Count(TakeSounds(), kSpinSound), 1);

  Run(3.9);  // still turning: the free spin is not yet spent
  EXPECT_TRUE(State().IsAbleToUseFreeSpin());
  EXPECT_FALSE(On(wheel_->goRewards));
  Run(0.3);
  EXPECT_FALSE(State().IsAbleToUseFreeSpin());
  EXPECT_GT(State().FreeSpinTimeLeft(), 599 * kSecond);
  EXPECT_TRUE(On(wheel_->goRewards));
  EXPECT_TRUE(On(wheel_->goRewardList[0]));
  EXPECT_FALSE(On(wheel_->goPinEffect));
  EXPECT_EQ(Data().Honey.Value(), 100);
  EXPECT_EQ(Shoot().ballCount, 0);

  Run(4.1);
  EXPECT_EQ(Shoot().ballCount, 5);
  EXPECT_FALSE(On(item_->item_5Bubbles));
  EXPECT_FALSE(wheel_->isSpining);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);

  item_->Popup_Buy_Item("Plus_bubble5");
  EXPECT_EQ(Face(), "Btn_ADSpin");
  EXPECT_TRUE(On(&Countdown().gameObject()));
  EXPECT_EQ(Countdown().text().rfind("FREE Spin available again in 00:09:5", 0), 0u) << Countdown().text();
}

// Wherever the wheel stands when it slows down and whatever offset the slow-down draws, it comes to
// rest on slot 0, the offset's width off its centre.
TEST_F(RetryWheel, RestsOnSlotZeroForEveryOffset) {
  LoseTheStage();
  for (float start : {0.0f, 137.0f, 359.5f}) {
    for (int a = -20; a < 20; ++a) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", a " << a);
      Reopen();
      wheel_->goWheelObject.get()->transform().SetLocalEulerAngles({0, 0, start});
      engine::Random::SetSource(std::make_unique<FixedSource>(a));
      wheel_->WheelSpinSlowDown(0, Wheel::SpinReward{Wheel::EnumSpinType::ADFreeSpin, 0, 1, 0});
      engine::Random::SetSource(nullptr);
      Run(2.1);
      ASSERT_TRUE(On(wheel_->goRewards));
      EXPECT_NEAR(AngleOff(Angle() + float(a)), 0, 0.05f);
      EXPECT_LE(AngleOff(Angle()), 20.05f);
    }
  }
}

// Buttons pressed in the same moment start one spin: one spin sound, one cool-down, one reward.
TEST_F(RetryWheel, TwoPressesStartOneSpin) {
  LoseTheStage();
  TakeSounds();
  Press("Popup_fail/Btn_RetrySpin/Btn_FreeSpin");
  Press("Popup_fail/Btn_RetrySpin/Btn_FreeSpin");
  Press("Popup_fail/Btn_RetrySpin/Btn_ADSpin");
  wheel_->OnClickHoneySpin();
  EXPECT_EQ(Count(TakeSounds(), kSpinSound), 1);
  Run(8.5);
  EXPECT_EQ(Shoot().ballCount, 5);
  EXPECT_EQ(Data().Honey.Value(), 100);
  EXPECT_FALSE(wheel_->isSpining);
}

// The countdown is written at once and every second, never below zero. When it has reached zero
// while the wheel is idle, the free face comes back without reopening the page; while a spin runs,
// the faces stay as they are until the spin's reward.
TEST_F(RetryWheel, CountdownReachingZero) {
  for (bool spinning : {false, true}) {
    SCOPED_TRACE(spinning ? "spinning" : "idle");
    LoseTheStage();
    State().SetFreeSpinInfo(0, 3);
    Reopen();
    EXPECT_EQ(Face(), "Btn_ADSpin");
    EXPECT_EQ(Countdown().text(), "FREE Spin available again in 00:00:03");
    if (spinning) Press("Popup_fail/Btn_RetrySpin/Btn_ADSpin");  // the ad answers at once here
    EXPECT_EQ(wheel_->isSpining, spinning);
    Run(3.05);
    EXPECT_EQ(Countdown().text(), "FREE Spin available again in 00:00:00");
    Run(2.1);  // the tick after the one that found no time left
    EXPECT_EQ(Countdown().text(), "FREE Spin available again in 00:00:00");
    EXPECT_EQ(Face(), spinning ? "Btn_ADSpin" : "Btn_FreeSpin");
    EXPECT_EQ(On(&Countdown().gameObject()), spinning);
    EXPECT_EQ(On(wheel_->goFreeSpinText), !spinning);
    if (spinning) {
      Run(3.5);  // the ad spin's reward: five more, and the free spin still waits
      EXPECT_EQ(Shoot().ballCount, 5);
      EXPECT_TRUE(State().IsAbleToUseFreeSpin());
    }
    item_->Close_Popup(true);
    StartStage();
  }
}

// The page closing under the wheel (a five-more purchase) in any phase of a spin: the spin is undone
// (spin state, the honey spin's price), the wheel stops where it is, pointer, effect, reward window and
// loading screen go, no reward comes later, and the next opening spins again.
TEST_F(RetryWheel, ClosingThePageMidSpinUndoesTheSpin) {
  struct Case {
    const char* phase;
    double after;
  };
  const Case cases[] = {{"fast turn", 1.0}, {"slow-down", 3.0}, {"reward window", 5.0}};
  LoseTheStage();
  for (bool honey : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (honey ? "honey spin, " : "free spin, ") << c.phase);
      State() = RetrySpinInfoManager{};
      Reopen();
      if (honey)
        wheel_->OnClickHoneySpin();
      else
        Press("Popup_fail/Btn_RetrySpin/Btn_FreeSpin");
      ASSERT_TRUE(wheel_->isSpining);
      Run(c.after);
      item_->Close_Popup(true);  // what a five-more purchase does to the page
      const float stoppedAt = Angle();
      EXPECT_FALSE(wheel_->isSpining);
      EXPECT_FALSE(wheel_->IsFlipperMoving);
      EXPECT_FALSE(wheel_->goPinEffect.get()->activeSelf());
      EXPECT_FALSE(wheel_->goRewards.get()->activeSelf());
      EXPECT_EQ(wheel_->goPin.get()->transform().localEulerAngles().z, 0);
      EXPECT_FALSE(loading_->activeSelf());
      EXPECT_TRUE(State().IsAbleToUseFreeSpin());
      EXPECT_EQ(Data().Honey.Value(), 100);
      Run(6);
      EXPECT_EQ(Angle(), stoppedAt);
      EXPECT_EQ(Shoot().ballCount, 0);

      item_->Popup_Buy_Item("Plus_bubble5");
      EXPECT_EQ(Face(), "Btn_FreeSpin");
      EXPECT_TRUE(On(wheel_->goCloseButton));
      TakeSounds();
      Press("Popup_fail/Btn_RetrySpin/Btn_FreeSpin");
      EXPECT_TRUE(wheel_->isSpining);
      EXPECT_EQ(Count(TakeSounds(), kSpinSound), 1);
      item_->Close_Popup(true);
    }
  }
}

// An ad answer arriving for a wheel that is off starts nothing.
TEST_F(RetryWheel, RewardAnswerForAClosedWheelStartsNothing) {
  LoseTheStage();
  wheel_->isSpining = true;  // as while its ad runs
  item_->Close_Popup(true);
  TakeSounds();
  wheel_->OnRewardCallBack();
  EXPECT_FALSE(wheel_->isSpining);
  EXPECT_EQ(Count(TakeSounds(), kSpinSound), 0);
  Run(9);
  EXPECT_EQ(Shoot().ballCount, 0);
  EXPECT_TRUE(State().IsAbleToUseFreeSpin());
}

// The honey spin: short of its price it opens the honey store and spins nothing; with the price it
// costs 6 honey once, when the wheel stops, and starts the cool-down.
TEST_F(RetryWheel, HoneySpinCostsItsPriceOnce) {
  for (int honey : {5, 6}) {
    SCOPED_TRACE(honey);
    State() = RetrySpinInfoManager{};
    Data().Honey = honey;
    LoseTheStage();
    wheel_->OnClickHoneySpin();
    const bool enough = honey >= 6;
    EXPECT_EQ(wheel_->isSpining, enough);
    EXPECT_EQ(popups_->currentPopupType,
              enough ? PopupManager::PopupType::None : PopupManager::PopupType::HoneyStore);
    Run(8.5);
    EXPECT_EQ(Data().Honey.Value(), enough ? 0 : honey);
    EXPECT_EQ(State().IsAbleToUseFreeSpin(), !enough);
    EXPECT_EQ(Shoot().ballCount, enough ? 5 : 0);
    popups_->TurnOffAll();
    item_->Close_Popup(true);
    StartStage();
  }
}

TEST(RetryWheelText, CountdownFormat) {
  struct Case {
    int64_t ticks;
    const char* text;
  };
  const Case cases[] = {{-5 * kSecond, "00:00:00"},
                        {0, "00:00:00"},
                        {600 * kSecond - 1, "00:09:59"},
                        {3661 * kSecond, "01:01:01"},
                        {-DateTime::FromParts(2025, 5, 1).Ticks(), "00:00:00"}};
  for (const Case& c : cases)
    EXPECT_EQ(Popup_AD_RetrySpin::TimeLeftText(c.ticks), std::string("FREE Spin available again in ") + c.text)
        << c.ticks;
}

}  // namespace
