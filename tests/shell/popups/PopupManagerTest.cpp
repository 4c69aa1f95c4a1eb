#include <gtest/gtest.h>

#include <vector>

#include "board/GamePlayDatas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "shell/Btn_Option.h"
#include "shell/Core.h"
#include "shell/OrientationManager.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupFailed.h"
#include "shell/popups/PopupManager.h"
#include "../ShellTestSupport.h"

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

// The cameras and managers the popup manager finds by name in its scene, and a scene manager whose
// shown scene the test chooses.
class PopupRules : public Popups {
 protected:
  void SetUp() override {
    Core::ResetForTests();
    engine::GameObject& cam3D = world_.CreateObject("3DCamera");
    cam3D.AddComponent<engine::Camera>();
    uiCamera_ = &cam3D.AddComponent<engine::UICamera>();
    engine::GameObject& cam = world_.CreateObject("MainCamera2d");
    cam.transform().SetPosition({0, 0, -1000});
    camera_ = &cam.AddComponent<engine::Camera>();
    orientation_ = &world_.CreateObject("OrientationManager").AddComponent<OrientationManager>();
    scenes_ = &world_.CreateObject("SceneManager").AddComponent<Wimbro2::GameStart::SceneManager>();
    scenes_->currentSceneType = shell_test::SceneType::WorldMap;
    Popups::SetUp();
  }
  void TearDown() override {
    Popups::TearDown();
    Core::ResetForTests();
  }
  engine::UICamera* uiCamera_ = nullptr;
  engine::Camera* camera_ = nullptr;
  OrientationManager* orientation_ = nullptr;
  Wimbro2::GameStart::SceneManager* scenes_ = nullptr;
};

// The orientation manager is found by its name; the rankbox is pinned 90 native pixels above the middle
// of the HUD camera's view.
TEST_F(PopupRules, ForceStartFindsTheOrientationManagerAndAnchorsTheRankbox) {
  EXPECT_EQ(pm_->orientationManager.get(), orientation_);
  engine::GameObject* rankbox = pm_->PopupOf(PT::Rankbox_Scrollable);
  ASSERT_NE(rankbox, nullptr);
  auto* anchor = rankbox->GetComponent<engine::CameraAnchor>();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->anchor(), engine::AnchorPoint::MiddleCenter);
  EXPECT_EQ(anchor->offset().x, 0);
  EXPECT_EQ(anchor->offset().y, 90);
  EXPECT_EQ(anchor->anchorCamera(), camera_);
  pm_->Force_Start();  // a later start keeps one anchor
  EXPECT_EQ(rankbox->GetComponents<engine::CameraAnchor>().size(), 1u);
  // Opened, it stands there; no pop-in scales it.
  pm_->TurnOn(PT::Rankbox_Scrollable);
  Advance(0.1);
  EXPECT_NEAR(rankbox->transform().position().y, 0.9f, 1e-4f);
  EXPECT_EQ(rankbox->transform().localScale().x, 1.0f);
}

// Outside the title the touch camera of "3DCamera" takes no touches while a popup is open: every way
// of closing switches it on again.
TEST_F(PopupRules, The3DTouchCameraIsOffWhileAPopupIsOpen) {
  ASSERT_EQ(pm_->uiCameraInCamera3D.get(), uiCamera_);
  struct Close {
    const char* how;
    void (*close)(PopupManager&, engine::GameObject&);
  } closes[] = {
      {"by type", [](PopupManager& pm, engine::GameObject&) { pm.TurnOff(PT::Quit); }},
      {"by object", [](PopupManager& pm, engine::GameObject& popup) { pm.TurnOff(popup); }},
      {"all", [](PopupManager& pm, engine::GameObject&) { pm.TurnOffAll(); }},
  };
  for (const Close& c : closes) {
    SCOPED_TRACE(c.how);
    engine::GameObject* popup = pm_->TurnOn(PT::Quit);
    EXPECT_FALSE(uiCamera_->enabled());
    c.close(*pm_, *popup);
    EXPECT_TRUE(uiCamera_->enabled());
  }
}

// On the title the 3D touch camera is neither looked up nor switched, and an open options menu stays
// open; elsewhere opening a popup folds it.
TEST_F(PopupRules, TheTitleKeepsItsCameraAndItsMenu) {
  Btn_Option& gear = world_.CreateObject("Btn_Option").AddComponent<Btn_Option>();
  for (shell_test::SceneType scene : {shell_test::SceneType::Title, shell_test::SceneType::WorldMap}) {
    const bool title = scene == shell_test::SceneType::Title;
    SCOPED_TRACE(title ? "title" : "world map");
    scenes_->currentSceneType = scene;
    pm_->uiCameraInCamera3D = {};
    pm_->Force_Start();
    EXPECT_EQ(pm_->uiCameraInCamera3D.get(), title ? nullptr : uiCamera_);
    pm_->uiCameraInCamera3D = engine::Ref<engine::UICamera>(uiCamera_);
    gear.isBtnsOn = true;
    gear.isBtnsPlaying = false;
    pm_->TurnOn(PT::Quit);
    EXPECT_EQ(uiCamera_->enabled(), title);
    EXPECT_EQ(gear.isBtnsOn, title);
    uiCamera_->SetEnabled(false);
    pm_->TurnOff(PT::Quit);
    EXPECT_EQ(uiCamera_->enabled(), !title);
    uiCamera_->SetEnabled(true);
    Advance(1.0);
  }
}

// Without an object "3DCamera" nothing is switched and opening and closing work as before.
TEST_F(Popups, WithoutA3DCameraNothingIsSwitched) {
  EXPECT_EQ(pm_->uiCameraInCamera3D.get(), nullptr);
  engine::GameObject* popup = pm_->TurnOn(PT::Quit);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeSelf());
  pm_->TurnOff(PT::Quit);
  EXPECT_FALSE(popup->activeSelf());
}

// Opening and closing the fail popup (by type) clears its click guard.
TEST_F(Popups, TheFailPopupsGuardClearsWhenItOpensAndCloses) {
  engine::GameObject* failed = pm_->PopupOf(PT::Failed);
  ASSERT_NE(failed, nullptr);
  auto* guard = failed->GetComponent<PopupFailed>();
  if (!guard) guard = &failed->AddComponent<PopupFailed>();
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    guard->isClicking = true;
    if (open) pm_->TurnOn(PT::Failed);
    else pm_->TurnOff(PT::Failed);
    EXPECT_FALSE(guard->isClicking);
    EXPECT_EQ(failed->activeSelf(), open);
  }
  guard->isClicking = true;
  pm_->TurnOn(PT::Quit);
  pm_->TurnOff(PT::Quit);
  EXPECT_TRUE(guard->isClicking);  // another popup's opening leaves it alone
}

/// The popup manager in the running app, a stage in play.
class PopupsInPlay : public shell_test::AppPlay {};

// The honey store moves the play screen's top bar to local z -120 (x and y kept) when it opens or
// closes in play, also when everything closes; on the world map, and for other popups, the bar stays.
TEST_F(PopupsInPlay, TheHoneyStoreMovesTheTopBarInPlayOnly) {
  StartStage();
  PopupManager& pm = Popups();
  engine::GameObject* bar = Scenes().gamePlay.get()->topBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->name(), "Top_UI");
  struct Case {
    const char* what;
    shell_test::SceneType scene;
    void (*act)(PopupManager&);
    bool moves;
  } cases[] = {
      {"open in play", shell_test::SceneType::GamePlay, [](PopupManager& p) { p.TurnOn(PT::HoneyStore); }, true},
      {"close in play", shell_test::SceneType::GamePlay, [](PopupManager& p) { p.TurnOff(PT::HoneyStore); }, true},
      {"close all in play", shell_test::SceneType::GamePlay, [](PopupManager& p) { p.TurnOffAll(); }, true},
      {"another popup in play", shell_test::SceneType::GamePlay, [](PopupManager& p) { p.TurnOn(PT::Quit); }, false},
      {"open on the map", shell_test::SceneType::WorldMap, [](PopupManager& p) { p.TurnOn(PT::HoneyStore); }, false},
      {"close all on the map", shell_test::SceneType::WorldMap, [](PopupManager& p) { p.TurnOffAll(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenes().currentSceneType = c.scene;
    bar->transform().SetLocalPosition({0.25f, 0.5f, -50});
    c.act(pm);
    const engine::Vec3 p = bar->transform().localPosition();
    EXPECT_EQ(p.z, c.moves ? -120 : -50);
    EXPECT_EQ(p.x, 0.25f);
    EXPECT_EQ(p.y, 0.5f);
  }
}

}  // namespace
