// The ad-reward popups: what the welcome-back popup grants with and without the ad, that the base's
// watch-ad button closes the open popups and reaches the actual class's reward, and the reward
// result's button closing every popup.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "framework/FrameworkTestSupport.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_AD_DefaultPopup.h"
#include "shell/popups/Popup_AD_RewardResult.h"
#include "shell/popups/Popup_AD_WelcomeBackPopup.h"

namespace {

using framework_test::Sandbox;
using PT = PopupManager::PopupType;

class CountingPopup : public Popup_AD_DefaultPopup {
 public:
  void OnRewardCallBack() override { ++rewards; }
  int rewards = 0;
};

class AdRewardPopups : public ::testing::Test {
 protected:
  void SetUp() override {
    AdNetworkManager::ResetForTests();
    Sandbox::Ads().Init();
    world_ = std::make_unique<engine::World>();
    popups_ = &PopupManager::CreateInScene(*world_);
    world_->Step(0.01);
  }
  engine::GameObject& Spawn(const char* name) {
    engine::GameObject* o = engine::Pools::Get("PoolManager").Spawn(name);
    EXPECT_NE(o, nullptr) << name;
    world_->Step(0.01);
    return *o;
  }
  static void Tap(engine::GameObject& popup, const char* button) {
    popup.transform().Find(button)->gameObject().GetComponent<engine::UIControl>()->onClick.Invoke();
  }
  static Tarvello::LocalData::UserData& Saved() {
    Tarvello::LocalData::UserDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::RuntimeInit();
    return Sandbox::User();
  }

  Sandbox box_{"ad-reward-popups"};
  std::unique_ptr<engine::World> world_;
  PopupManager* popups_ = nullptr;
};

// Welcome back with 100 honey and 2 rainbow boosters: the ad gives 2 boosters and 4 honey, the
// button without it 1 booster and 2 honey; saved either way, and no open popup is closed.
TEST_F(AdRewardPopups, WelcomeBackGrantsBoostersAndHoney) {
  struct Case {
    const char* name;
    const char* button;
    int honey, rainbow;
  };
  const Case cases[] = {{"watched the ad", "Btn_ShowAds", 104, 4}, {"without the ad", "Btn_Collect", 102, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox::User().Honey = 100;
    Sandbox::User().ItemInfo.item_1 = 2;
    popups_->TurnOn(PT::Quit);
    engine::GameObject& popup = Spawn("Popup_AD_WelcomeBack");
    EXPECT_EQ(popup.GetComponent<Popup_AD_WelcomeBackPopup>()->msgBase, "Here is a gift for you!");
    Tap(popup, c.button);
    EXPECT_EQ(Sandbox::User().Honey.Value(), c.honey);
    EXPECT_EQ(Sandbox::User().ItemInfo.item_1.Value(), c.rainbow);
    EXPECT_TRUE(popups_->PopupOf(PT::Quit)->activeSelf());
    world_->Step(0.01);
    auto& saved = Saved();
    EXPECT_EQ(saved.Honey.Value(), c.honey);
    EXPECT_EQ(saved.ItemInfo.item_1.Value(), c.rainbow);
    popups_->TurnOffAll();
  }
}

// The base's watch-ad button closes every popup and the ad's end runs the actual class's reward once.
TEST_F(AdRewardPopups, TheBaseButtonClosesThePopupsAndRunsTheOverride) {
  popups_->TurnOn(PT::Quit);
  engine::GameObject& holder = world_->CreateObject("Popup_AD_Counting");
  auto& popup = holder.AddComponent<CountingPopup>();
  Popup_AD_DefaultPopup& base = popup;
  base.OnClickShowAD();
  EXPECT_FALSE(popups_->PopupOf(PT::Quit)->activeSelf());
  EXPECT_EQ(popup.rewards, 1);
  EXPECT_TRUE(base.IsNetVerified());
  base.OnClose();
  EXPECT_FALSE(holder.activeSelf());
}

// The reward result's button closes every open popup and itself.
TEST_F(AdRewardPopups, RewardResultClosesEveryPopup) {
  popups_->TurnOn(PT::RateMe);
  engine::GameObject& result = Spawn("Popup_AD_RewardResult");
  Tap(result, "Btn_OK");
  EXPECT_FALSE(popups_->PopupOf(PT::RateMe)->activeSelf());
  EXPECT_FALSE(result.activeSelf());
  EXPECT_EQ(popups_->currentPopupType, PT::None);
}

}  // namespace
