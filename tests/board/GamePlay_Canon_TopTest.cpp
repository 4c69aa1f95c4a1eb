#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AimTestSupport.h"
#include "board/GamePlay_BubbleSetterScroll.h"
#include "data/Preference_Manager.h"
#include "stage/GamePlay_ItemManager.h"

using namespace aim_test;

namespace canon_suite {

class GamePlay_Canon_Top : public AimFixture {};

// One pointer event at a world point.
struct Touch {
  enum Kind { Press, Move, Release } kind;
  float x, y;
};

// The cannon stands at world (0, -3.55); the split line is at world y -3.2; the test control covers
// world x and y 1.0 to 2.0; the swap control covers the next bubble, below and left of the cannon
// (world x -1.35 to -0.45, y -4.75 to -3.85); the booster buttons stand right of the cannon (world x
// 0.78 to 3.23, y -3.83 to -2.18).
TEST_F(GamePlay_Canon_Top, PressHoldReleaseTable) {
  constexpr float kNoTurn = 0;
  struct Case {
    const char* what;
    std::vector<Touch> touches;
    float angle;  // the cannon's local z angle afterwards
    bool drawing;  // isDrawAimLine afterwards
    int shots;
    int level = 900;
    int balls = 10;
    int state = GamePlayDatas::STATE_READY;
    float lAim = 60, rAim = 300;
  } cases[] = {
      {"straight up", {{Touch::Press, 0, 2}, {Touch::Release, 0, 2}}, 0, false, 1},
      {"held in the upper zone draws", {{Touch::Press, 0, 2}, {Touch::Move, -1, -2.55f}}, 45, true, 0},
      {"upper right, inside the limit", {{Touch::Press, 2, -1.55f}, {Touch::Release, 2, -1.55f}}, 315, false, 1},
      {"far right is held at 300", {{Touch::Press, 3, -3.0f}, {Touch::Release, 3, -3.0f}}, 300, false, 1},
      {"far left is held at 60", {{Touch::Press, -3, -3.0f}, {Touch::Release, -3, -3.0f}}, 60, false, 1},
      {"a narrowed left limit holds at 1", {{Touch::Press, -1, -2.55f}}, 1, true, 0, 900, 10,
       GamePlayDatas::STATE_READY, 1, 300},
      {"lower zone, straight below aims up", {{Touch::Press, 0, -4.55f}, {Touch::Release, 0, -4.55f}}, 0, false, 1},
      {"lower zone, down left aims up right", {{Touch::Press, -0.4f, -3.95f}, {Touch::Move, -0.4f, -3.95f}}, 315, true,
       0},
      {"lower zone, down right aims up left", {{Touch::Press, 1, -4.55f}, {Touch::Release, 1, -4.55f}}, 45, false, 1},
      // A press on the line starts in the lower zone (the cannon turns away from it, past the limit),
      // holding on the line stops the aim, and the release does not shoot.
      {"press on the split line", {{Touch::Press, 1, -3.2f}, {Touch::Move, 1, -3.2f}, {Touch::Release, 1, -3.2f}},
       60, false, 0},
      {"lower press held onto the line", {{Touch::Press, 0, -4.55f}, {Touch::Move, 1, -3.2f}}, 0, false, 0},
      {"upper press crossing into the lower zone",
       {{Touch::Press, -1, -2.55f}, {Touch::Move, 1, -4.0f}, {Touch::Release, 1, -4.0f}}, 45, false, 0},
      {"crossing and back aims again",
       {{Touch::Press, -1, -2.55f}, {Touch::Move, 1, -4.0f}, {Touch::Move, 2, -1.55f}}, 315, true, 0},
      {"crossing and back shoots",
       {{Touch::Press, -1, -2.55f}, {Touch::Move, 1, -4.0f}, {Touch::Move, 2, -1.55f}, {Touch::Release, 2, -1.55f}},
       315, false, 1},
      {"press on a control", {{Touch::Press, 1.5f, 1.5f}, {Touch::Release, 1.5f, 1.5f}}, kNoTurn, false, 0},
      {"held onto a control stops drawing", {{Touch::Press, -1, -2.55f}, {Touch::Move, 1.5f, 1.5f}}, 45, false, 0},
      {"release on a control after aiming",
       {{Touch::Press, -1, -2.55f}, {Touch::Move, 1.5f, 1.5f}, {Touch::Release, 1.5f, 1.5f}}, 45, false, 0},
      {"press on the swap control", {{Touch::Press, -0.9f, -4.3f}, {Touch::Release, -0.9f, -4.3f}}, kNoTurn, false, 0},
      {"release on the swap control after aiming",
       {{Touch::Press, -1, -2.55f}, {Touch::Move, -0.9f, -4.3f}, {Touch::Release, -0.9f, -4.3f}}, 45, false, 0},
      // Level 5: the first press aims even on a control (the hold on it stops the line at once); the
      // release on it does not shoot, and a later press on it does not turn the cannon.
      {"level 5, first press on a control", {{Touch::Press, 1.5f, 1.9f}}, 344.61f, false, 0, 5},
      {"level 5, later press on a control",
       {{Touch::Press, 1.5f, 1.9f}, {Touch::Release, 1.5f, 1.9f}, {Touch::Press, 1.1f, 1.1f}}, 344.61f, false, 0, 5},
      {"level 5, first press elsewhere still uses the first press",
       {{Touch::Press, -1, -2.55f}, {Touch::Release, -1, -2.55f}, {Touch::Press, 1.5f, 1.9f}}, 45, false, 1, 5},
      {"no balls left", {{Touch::Press, -1, -2.55f}, {Touch::Release, -1, -2.55f}}, kNoTurn, false, 0, 900, 0},
      {"not in the ready state", {{Touch::Press, -1, -2.55f}, {Touch::Release, -1, -2.55f}}, kNoTurn, false, 0, 900,
       10, GamePlayDatas::STATE_SHOOT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(c.level);
    Arm(c.balls);
    AddControl(1.5f, 1.5f);
    canon_->L_Aim = c.lAim;
    canon_->R_Aim = c.rAim;
    GamePlayDatas::CURRENT_STATE = c.state;
    for (const Touch& t : c.touches) {
      engine::Vec2 p = ScreenOf(t.x, t.y);
      if (t.kind == Touch::Press) engine::Input::InjectPress(p);
      else if (t.kind == Touch::Move) engine::Input::InjectMove(p);
      else engine::Input::InjectRelease(p);
      Frame();
    }
    float angle = canon_->AimAngle();
    // 0 and 360 are the same direction.
    if (angle > 359.99f) angle -= 360;
    EXPECT_NEAR(angle, c.angle, 0.01f);
    EXPECT_EQ(shoot_->isDrawAimLine, c.drawing);
    EXPECT_EQ(canon_->ShotsFired(), c.shots);
    if (c.level == 5) {
      EXPECT_TRUE(Preference_Manager::GetTutorialView(5));
    }
  }
}

TEST_F(GamePlay_Canon_Top, ClampsAreExactAndTheSlotAndBubbleFollow) {
  Load();
  Arm();
  engine::Input::InjectPress(ScreenOf(3, -3.0f));
  Frame();
  EXPECT_EQ(canon_->AimAngle(), 300.0f);
  engine::Transform& slot = world_->Find("Shoot_StartPos")->transform();
  EXPECT_EQ(slot.localEulerAngles().z, 300.0f);
  // The ready bubble's picture stays upright.
  EXPECT_NEAR(shoot_->mReadyBubble.get()->transform().eulerAngles().z, 0.0f, 1e-3f);
  // diff is the unit vector toward the finger, rotZ its raw angle.
  EXPECT_NEAR(canon_->diff.Magnitude(), 1.0f, 1e-5f);
  EXPECT_GT(canon_->diff.x, 0.98f);
  EXPECT_NEAR(canon_->rotZ, 10.39f, 0.01f);
  EXPECT_EQ(canon_->touchMode, 0);
  EXPECT_TRUE(canon_->isTopTouch);
  engine::Input::InjectMove(ScreenOf(-3, -3.0f));
  Frame();
  EXPECT_EQ(canon_->AimAngle(), 60.0f);
  EXPECT_EQ(slot.localEulerAngles().z, 60.0f);
  // Sliding into the lower zone stops the aim, so lifting there fires nothing; a new press there aims
  // from the lower zone, where rotZ is the negated angle.
  engine::Input::InjectMove(ScreenOf(-0.4f, -3.95f));
  Frame();
  engine::Input::InjectRelease(ScreenOf(-0.4f, -3.95f));
  Frame();
  engine::Input::InjectPress(ScreenOf(-0.4f, -3.95f));
  Frame(2);
  EXPECT_EQ(canon_->touchMode, 1);
  EXPECT_TRUE(canon_->isBottomTouch);
  EXPECT_NEAR(canon_->rotZ, 135.0f, 0.01f);
}

TEST_F(GamePlay_Canon_Top, PressStartsANewLineAndTheReleaseDeletesIt) {
  Load();
  Arm();
  engine::Input::InjectPress(ScreenOf(0, 2));
  Frame(3);
  EXPECT_TRUE(shoot_->isDrawAimLine);
  EXPECT_EQ(line_->potList.size(), 20u);
  engine::Input::InjectRelease(ScreenOf(0, 2));
  Frame();
  EXPECT_FALSE(shoot_->isDrawAimLine);
  EXPECT_TRUE(line_->potList.empty());
  EXPECT_EQ(Pool().SpawnedCount("Aim_G"), 0);
}

TEST_F(GamePlay_Canon_Top, NoAimingWhileInputIsBlocked) {
  struct Case {
    const char* what;
    void (*block)();
  } cases[] = {
      {"UI input off", [] { engine::UIInput::SetEnabled(false); }},
      {"a stink bug forces the shots",
       [] {
         engine::Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>()->isStinkBug = true;
       }},
      {"an insect bug moves", [] { GamePlayDatas::isInsectBug_Moving = true; }},
      {"a tutorial holds the cannon", [] { GamePlayDatas::isOscarTutorial = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load();
    Arm();
    c.block();
    engine::Input::InjectPress(ScreenOf(-1, -2.55f));
    engine::Input::InjectRelease(ScreenOf(-1, -2.55f));
    Frame(2);
    EXPECT_EQ(canon_->AimAngle(), 0.0f);
    EXPECT_FALSE(shoot_->isDrawAimLine);
    EXPECT_EQ(canon_->ShotsFired(), 0);
  }
  engine::UIInput::SetEnabled(true);
}

TEST_F(GamePlay_Canon_Top, AlreadyFlyingOrInactiveReadyBubbleIsNotFired) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    TearDown();
    SetUp();
    Load();
    Arm();
    Bubble* ready = shoot_->mReadyBubble.get();
    if (variant == 0) ready->isShoot = true;
    if (variant == 1) ready->gameObject().SetActive(false);
    if (variant == 2) shoot_->mReadyBubble.reset();
    engine::Input::InjectTap(ScreenOf(0, 2));
    Frame(2);
    EXPECT_EQ(canon_->ShotsFired(), 0);
    EXPECT_FALSE(shoot_->isDrawAimLine);
  }
}

// A shot is fired, and then a button is tapped whose click hides it (a popup's page closing): the
// release of that tap, no longer over a control, is not a second shot. The aim of the first shot ended
// with its release.
TEST_F(GamePlay_Canon_Top, ATapOnAButtonThatGoesAwayIsNotTheNextShot) {
  struct Case {
    const char* what;
    int stateAtPress;  // the state while the button is pressed; its click makes the state ready
  } cases[] = {
      {"a popup's button that resumes play (the stage was lost)", GamePlayDatas::STATE_FAILED},
      {"a button tapped in the ready state", GamePlayDatas::STATE_READY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load();
    Arm();
    engine::Input::InjectTap(ScreenOf(0, 2));
    Frame(10);
    ASSERT_EQ(canon_->ShotsFired(), 1);

    // The queue has moved on after the shot; a new bubble waits in the cannon.
    Arm();
    GamePlayDatas::CURRENT_STATE = c.stateAtPress;
    engine::GameObject& button = AddControl(1.5f, 1.5f);
    button.GetComponent<engine::UIControl>()->onClick.Add([&button] {
      button.SetActive(false);
      GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
    });
    engine::Input::InjectTap(ScreenOf(1.5f, 1.5f));
    Frame(2);
    EXPECT_FALSE(button.activeSelf()) << "the button was clicked";
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    EXPECT_EQ(canon_->ShotsFired(), 1);
    EXPECT_FALSE(shoot_->isDrawAimLine);
  }
}

TEST_F(GamePlay_Canon_Top, StinkBugAimIgnoresTheLimitsAndForceStartResets) {
  Load();
  canon_->L_Aim = 1;
  canon_->R_Aim = 359;
  std::set<int> seen;
  engine::Transform& slot = world_->Find("Shoot_StartPos")->transform();
  for (int i = 0; i < 400; ++i) {
    canon_->SetStinkBug_Aim();
    float a = canon_->AimAngle();
    int whole = static_cast<int>(a);
    ASSERT_EQ(a, static_cast<float>(whole));
    ASSERT_TRUE((whole >= 1 && whole <= 60) || (whole >= 300 && whole <= 358)) << whole;
    ASSERT_EQ(slot.localEulerAngles().z, a);
    seen.insert(whole);
  }
  EXPECT_TRUE(seen.count(1) && seen.count(60) && seen.count(300) && seen.count(358));
  EXPECT_FALSE(seen.count(359));
  canon_->Force_Start();
  EXPECT_EQ(canon_->AimAngle(), 0.0f);
  EXPECT_EQ(canon_->L_Aim, 60.0f);
  EXPECT_EQ(canon_->R_Aim, 300.0f);
  canon_->SetStinkBug_Aim();
  canon_->Shoot_AimInit();
  EXPECT_EQ(canon_->AimAngle(), 0.0f);
}

TEST_F(GamePlay_Canon_Top, HammerDelayEndsTheHammerAfterHalfASecond) {
  Load();
  auto* destroy = world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  auto* items = world_->Find("GamePlay_ItemManager")->GetComponent<GamePlay_ItemManager>();
  ASSERT_TRUE(destroy && items);
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_HAMMER;
  destroy->isHammer = true;
  GamePlay_DestroyBubble::IS_DESTROY = true;
  items->isUsingHammer = true;
  shoot_->isDrawAimLine = true;
  // The scroll at the hammer's end finds nothing to move and the turn's end leaves the state alone
  // (as during a dung beetle's run), so the hammer state is still on after it.
  BoardScrollHooks::bannerShowing = false;
  shoot_->isDungBeetle_Start = true;
  line_->FirstDrawGuideLine();
  canon_->After_Hammer();
  world_->Advance(0.45);
  EXPECT_TRUE(destroy->isHammer);
  EXPECT_TRUE(GamePlay_DestroyBubble::IS_DESTROY);
  EXPECT_TRUE(shoot_->isDrawAimLine);
  world_->Advance(0.1);
  EXPECT_FALSE(destroy->isHammer);
  EXPECT_FALSE(GamePlay_DestroyBubble::IS_DESTROY);
  EXPECT_FALSE(items->isUsingHammer);
  // Still in the hammer state: the line is stopped.
  EXPECT_FALSE(shoot_->isDrawAimLine);
  EXPECT_TRUE(line_->potList.empty());

  // Stopped by name, it does nothing.
  destroy->isHammer = true;
  canon_->After_Hammer();
  canon_->StopRoutine("HammerDelay");
  world_->Advance(0.6);
  EXPECT_TRUE(destroy->isHammer);
  BoardScrollHooks::bannerShowing.reset();
}

TEST(GamePlay_Canon_Top_AimPlay, KeepsTheAimLineOfTheCannon) {
  // A plain scene: the cannon's object with its aim line, and the keeper elsewhere.
  engine::World w;
  engine::GameObject& canon = w.CreateObject("Canon_Top");
  auto& line = canon.AddComponent<GamePlay_AimLine>();
  engine::GameObject& other = w.CreateObject("Keeper");
  auto& keeper = other.AddComponent<_AimPlay>();
  w.Step(1.0 / 60);
  EXPECT_EQ(keeper.gamePlay_AimLine.get(), &line);
}

}  // namespace canon_suite
