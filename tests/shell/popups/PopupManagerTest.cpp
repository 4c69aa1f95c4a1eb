#include <gtest/gtest.h>

#include <vector>

#include "board/GamePlayDatas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "shell/popups/PopupManager.h"

namespace {

using PT = PopupManager::PopupType;

/// A world holding only the popup manager with its plain panels.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    GamePlayDatas::ResetForTests();
    pm_ = &PopupManager::CreateInScene(world_);
  }
  void TearDown() override {
    GamePlayDatas::ResetForTests();
    engine::Log::SetStderr(true);
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_.Step(1.0 / 60);
  }
  engine::GameObject& Blind() { return *pm_->imgPopupBlind.get(); }
  /// The popups that are active now.
  std::vector<PT> Open() {
    std::vector<PT> open;
    for (int i = 0; i <= static_cast<int>(PT::DefaultEvent); ++i)
      if (engine::GameObject* o = pm_->PopupOf(PT(i)); o && o->activeSelf()) open.push_back(PT(i));
    return open;
  }

  engine::World world_;
  PopupManager* pm_ = nullptr;
};

// Every popup with a template is spawned once under "Popups", at its origin, closed, and nothing is current.
TEST_F(Popups, ForceStartSpawnsEveryPopupClosedUnderPopups) {
  engine::GameObject* popups = world_.Find("Popups");
  ASSERT_NE(popups, nullptr);
  for (PT t : {PT::HoneyStore, PT::Completed, PT::Failed, PT::RateMe, PT::FailedLowPoint, PT::Quit, PT::StuckFireball}) {
    engine::GameObject* o = pm_->PopupOf(t);
    ASSERT_NE(o, nullptr) << PopupManager::TypeName(t);
    EXPECT_EQ(o->name().rfind(PopupManager::TemplateName(t), 0), 0u) << o->name();  // the pool's clone name
    EXPECT_EQ(o->transform().parent(), &popups->transform());
    EXPECT_FALSE(o->activeSelf());
  }
  // The event sale comes only from the event pool, which holds none here; the lives types have no popup.
  EXPECT_EQ(pm_->PopupOf(PT::DefaultEvent), nullptr);
  EXPECT_EQ(pm_->PopupOf(PT::AskForLives), nullptr);
  EXPECT_FALSE(Blind().activeSelf());
  EXPECT_EQ(pm_->currentPopupType, PT::None);

  // A second Force_Start spawns nothing new and closes what was open.
  engine::GameObject* failed = pm_->PopupOf(PT::Failed);
  pm_->TurnOn(PT::Failed);
  pm_->Force_Start();
  EXPECT_EQ(pm_->PopupOf(PT::Failed), failed);
  EXPECT_FALSE(failed->activeSelf());
  EXPECT_EQ(pm_->currentPopupType, PT::None);
  EXPECT_EQ(pm_->beforePopupType, PT::None);
}

// Opening makes the popup current and shows it with the dimmer; the pop-in overshoots, then settles at 1.
TEST_F(Popups, TurnOnShowsThePopupWithTheDimmerAndAPopIn) {
  GamePlayDatas::isBuying = true;
  bool ran = false;
  engine::GameObject* popup = pm_->TurnOn(PT::Completed, [&ran] { ran = true; });
  ASSERT_EQ(popup, pm_->PopupOf(PT::Completed));
  EXPECT_EQ(pm_->currentPopupType, PT::Completed);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_TRUE(Blind().activeSelf());
  EXPECT_FALSE(GamePlayDatas::isBuying);
  EXPECT_EQ(pm_->afterCloseWindowEvent.first, PT::Completed);
  Advance(0.06);
  EXPECT_GT(popup->transform().localScale().x, 1.1f);
  Advance(0.6);
  EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(popup->transform().localScale().y, 1.0f, 1e-4f);
  pm_->TurnOff(PT::Completed);
  EXPECT_FALSE(ran);  // the stored action is never run
}

// Opening None returns nothing and changes nothing; a type without a popup shows only the dimmer.
TEST_F(Popups, NoneOpensNothingAndAPopuplessTypeOnlyTheDimmer) {
  EXPECT_EQ(pm_->TurnOn(PT::None), nullptr);
  EXPECT_EQ(pm_->currentPopupType, PT::None);
  EXPECT_FALSE(Blind().activeSelf());
  EXPECT_EQ(pm_->TurnOn(PT::AskForLives), nullptr);
  EXPECT_EQ(pm_->currentPopupType, PT::AskForLives);
  EXPECT_TRUE(Blind().activeSelf());
  EXPECT_TRUE(Open().empty());
}

// A second popup opened over the first leaves the first shown; closing by type closes only that one,
// the dimmer too, and remembers what was current.
TEST_F(Popups, ClosingByTypeRemembersTheCurrentOne) {
  pm_->TurnOn(PT::Failed);
  pm_->TurnOn(PT::Quit);
  EXPECT_EQ(Open(), (std::vector<PT>{PT::Failed, PT::Quit}));
  EXPECT_EQ(pm_->currentPopupType, PT::Quit);
  pm_->TurnOff(PT::Quit);
  EXPECT_EQ(Open(), (std::vector<PT>{PT::Failed}));
  EXPECT_FALSE(Blind().activeSelf());
  EXPECT_EQ(pm_->currentPopupType, PT::None);
  EXPECT_EQ(pm_->beforePopupType, PT::Quit);
  // Closing with nothing current leaves both types at None.
  pm_->TurnOff(PT::Quit);
  EXPECT_EQ(pm_->beforePopupType, PT::None);
}

// All closes every popup, the token exchange too; a close button closes its own popup object.
TEST_F(Popups, TurnOffAllAndByObject) {
  engine::GameObject& token = world_.CreateObject("Popup_TokenExchange");
  pm_->tokenExchangePopup = engine::ObjectRef(&token);
  pm_->TurnOn(PT::Completed);
  pm_->TurnOn(PT::RateMe);
  pm_->TurnOffAll();
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(token.activeSelf());
  EXPECT_FALSE(Blind().activeSelf());
  EXPECT_EQ(pm_->beforePopupType, PT::RateMe);

  engine::GameObject* failed = pm_->TurnOn(PT::Failed);
  pm_->TurnOff(*failed);
  EXPECT_FALSE(failed->activeSelf());
  EXPECT_FALSE(Blind().activeSelf());
  EXPECT_EQ(pm_->currentPopupType, PT::None);
  EXPECT_EQ(pm_->beforePopupType, PT::Failed);
}

// Every value has its name; the manager is found by its object's name.
TEST_F(Popups, NamesAndLookup) {
  EXPECT_EQ(PopupManager::TypeName(PT::FailedLowPoint), "FailedLowPoint");
  EXPECT_EQ(PopupManager::TypeName(PT::None), "None");
  EXPECT_EQ(PopupManager::TypeName(PT(99)), "None");
  EXPECT_EQ(PopupManager::TemplateName(PT::RateMe), "Popup_Rate_Me");
  EXPECT_EQ(PopupManager::FindInstance(), pm_);
}

}  // namespace
