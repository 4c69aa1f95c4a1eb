#include <gtest/gtest.h>

#include "board/GamePlayDatas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "shell/GameStart.h"
#include "shell/IRVManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Connectlost.h"

namespace {

using PT = PopupManager::PopupType;

/// The popup manager over a screen-wide button standing where the play screen's controls stand.
class Connectlost : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    GamePlayDatas::ResetForTests();
    world_.CreateObject("MainCamera2d").AddComponent<engine::Camera>().transform().SetPosition({0, 0, -1000});
    engine::GameObject& behind = world_.CreateObject("Behind");
    behind.transform().SetPosition({0, 0, -400});
    behind_ = &behind.AddComponent<engine::UIControl>(engine::Vec2{6.4f, 9.6f});
    pm_ = &PopupManager::CreateInScene(world_);
    popup_ = pm_->PopupOf(PT::ConnectLost);
    ASSERT_NE(popup_, nullptr);
    lost_ = popup_->GetComponent<Popup_Connectlost>();
    ASSERT_NE(lost_, nullptr);
  }
  void TearDown() override {
    GamePlayDatas::ResetForTests();
    engine::Log::SetStderr(true);
  }
  engine::GameObject* Child(const char* name) {
    engine::Transform* t = popup_->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  }

  engine::World world_;
  engine::UIControl* behind_ = nullptr;
  PopupManager* pm_ = nullptr;
  engine::GameObject* popup_ = nullptr;
  Popup_Connectlost* lost_ = nullptr;
};

// Opened and prepared: a purchase may be tried again, and with no verified network the retry button
// hides.
TEST_F(Connectlost, SetPopupClearsTheBuyGuardAndHidesRetry) {
  ASSERT_NE(lost_->btn_Retry.get(), nullptr);
  EXPECT_EQ(lost_->btn_Retry.get()->name(), "btn_Retry");
  pm_->TurnOn(PT::ConnectLost);
  GamePlayDatas::isBuying = true;
  lost_->btn_Retry.get()->SetActive(true);
  lost_->SetPopup();
  EXPECT_FALSE(GamePlayDatas::isBuying);
  EXPECT_FALSE(lost_->btn_Retry.get()->activeSelf());
  lost_->btn_Retry.get()->SetActive(true);
  lost_->TurnOff_Btn();
  EXPECT_FALSE(lost_->btn_Retry.get()->activeSelf());
}

// The retry button follows the start-up object's reachability status: only "verified" shows it.
TEST_F(Connectlost, RetryShowsOnlyWhileTheNetworkIsVerified) {
  engine::GameObject& startObj = world_.CreateObject("GameStart");
  auto& irv = world_.CreateObject("IRVManager").AddComponent<IRVManager>();
  startObj.AddComponent<Wimbro2::GameStart::GameStart>();
  ASSERT_EQ(Wimbro2::GameStart::GameStart::Instance()->mIRVManager.get(), &irv);
  for (auto status : {IRVManager::Status::Verified, IRVManager::Status::Mismatch, IRVManager::Status::Offline,
                      IRVManager::Status::Verified, IRVManager::Status::Error}) {
    SCOPED_TRACE(ReachabilityChecker::StatusName(status));
    irv.netStatusChanged(status);
    pm_->TurnOn(PT::ConnectLost);
    lost_->SetPopup();
    EXPECT_EQ(lost_->btn_Retry.get()->activeSelf(), status == IRVManager::Status::Verified);
    pm_->TurnOffAll();
  }
}

// Its close and retry buttons close every popup.
TEST_F(Connectlost, ButtonsCloseEveryPopup) {
  for (const char* button : {"Btn_Close", "btn_Retry"}) {
    SCOPED_TRACE(button);
    pm_->TurnOn(PT::Failed);
    pm_->TurnOn(PT::ConnectLost);
    engine::GameObject* b = Child(button);
    ASSERT_NE(b, nullptr);
    b->SetActive(true);
    b->GetComponent<engine::UIControl>()->onClick.Invoke();
    EXPECT_EQ(pm_->currentPopupType, PT::None);
    EXPECT_FALSE(popup_->activeSelf());
    EXPECT_FALSE(pm_->PopupOf(PT::Failed)->activeSelf());
  }
}

// The popups stand in front of the play screen: a tap on the popup reaches its own controls, not the
// controls behind it; once it is closed the tap reaches them again.
TEST_F(Connectlost, TheOpenPopupTakesTheTaps) {
  pm_->TurnOn(PT::ConnectLost);
  lost_->SetPopup();
  engine::UIControl* hit = engine::UIInput::HitTest({320, 480});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), popup_);
  pm_->TurnOffAll();
  EXPECT_EQ(engine::UIInput::HitTest({320, 480}), behind_);
}

}  // namespace
