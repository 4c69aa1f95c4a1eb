/*
 * Tests the two debug buttons at two levels: first by calling their handlers directly and counting
 * the broker messages, then by injecting screen taps into a running stage and checking the ball
 * count and stage state.
 */
#include <gtest/gtest.h>

#include "board/BoardTestSupport.h"
#include "engine/MessageBroker.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "stage/GameMessages.h"
#include "stage/GamePlay_TestButton.h"

using namespace board_test;
using GPD = GamePlayDatas;

namespace {

class TestButtons : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    Stage s;
    s.map = "N1N2N3N4N1N2N3N4N1N2N3";
    s.pot = "9";
    Build(s);
  }
  // Runs whole 1/60 s frames until the time is reached, so 3.5 s takes about 210 steps and a
  // fraction rounds up.
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  engine::GameObject& Holder() {
    engine::Transform* t = engine::Scenes::GetRoot("GamePlay")->transform().Find("GamePlay_TestButton");
    return t->gameObject();
  }
  // Projects the button's world position through the 2D camera to get the tap point. Press and
  // release each get their own frame, so the input code sees them as two separate events.
  void TapOn(const char* name) {
    engine::GameObject& button = Holder().transform().Find(name)->gameObject();
    auto* cam = world_->Find("MainCamera2d")->GetComponent<engine::Camera>();
    engine::Vec3 s = cam->WorldToScreenPoint(button.transform().position());
    engine::Input::InjectPress({s.x, s.y});
    world_->Step(1.0 / 60);
    engine::Input::InjectRelease({s.x, s.y});
    world_->Step(1.0 / 60);
  }
};

// Each handler publishes its own message once on the process-wide broker.
TEST_F(TestButtons, EachButtonPublishesItsMessageOnTheDefaultBroker) {
  engine::MessageBroker& broker = engine::MessageBroker::Default();
  int clears = 0, ends = 0;
  // The handles are declared after the counters, so they are destroyed before the ints their
  // callbacks capture by reference.
  auto c = broker.Receive<GameMessages::GameForceClear>([&](const GameMessages::GameForceClear&) { ++clears; });
  auto e = broker.Receive<GameMessages::GameForceEnd>([&](const GameMessages::GameForceEnd&) { ++ends; });
  GamePlay_TestButton& buttons = *Holder().GetComponent<GamePlay_TestButton>();
  buttons.BtnForceEnd();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clears, 0);
  buttons.BtnForceClear();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clears, 1);
}

// Shipped inactive; switched on in play, the two buttons reach the goal component: the end button
// leaves one shot, the clear button wins the stage.
TEST_F(TestButtons, TheSceneButtonsEndAndClearTheStage) {
  EXPECT_FALSE(Holder().activeSelf());
  Advance(3.5);  // the goal card has closed
  ASSERT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
  Holder().SetActive(true);
  ASSERT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  TapOn("Btn_ForceEnd");
  EXPECT_EQ(Shoot().ballCount, 1);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY) << "the tap on a button shoots nothing";
  // Clear comes last because it moves the stage to STATE_SUCCESS, while the end button leaves it
  // in STATE_READY.
  TapOn("Btn_ForceClear");
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SUCCESS);
}

}  // namespace
