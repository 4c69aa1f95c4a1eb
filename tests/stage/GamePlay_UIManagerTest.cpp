#include <gtest/gtest.h>

#include <string>

#include "board/BoardTestSupport.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "stage/GamePlay_UIManager.h"
#include "stage/iPhoneXUIPositionSetter.h"

using namespace board_test;

namespace {

class HudLayout : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    BuildMap("N1,N2");
  }
  GamePlay_UIManager& Ui() { return *world_->Find("GamePlay_UIManager")->GetComponent<GamePlay_UIManager>(); }
  engine::Camera& Cam() { return *world_->Find("MainCamera2d")->GetComponent<engine::Camera>(); }
  static engine::CameraAnchor* AnchorOf(engine::ObjectRef& r) {
    return r.get() ? r.get()->GetComponent<engine::CameraAnchor>() : nullptr;
  }
};

// The bars and the gear are pinned to the HUD camera where the scene put them: they follow that camera,
// the top bar moved in by the safe-area margin (none).
TEST_F(HudLayout, TheBarsAndTheGearFollowTheHudCamera) {
  GamePlay_UIManager& ui = Ui();
  EXPECT_EQ(ui.Main_Camera.get(), &Cam());
  EXPECT_NE(ui.gamePlay_ShootManager.get(), nullptr);
  ASSERT_NE(ui.Top_UI.get(), nullptr);
  ASSERT_NE(ui.Bottom_UI.get(), nullptr);
  ASSERT_NE(ui.Option.get(), nullptr);
  EXPECT_EQ(ui.Option.get()->name(), "Btn_Option");
  EXPECT_EQ(iPhoneXUIPositionSetter::iPhoneXMargin(true), 0.0f);
  EXPECT_EQ(iPhoneXUIPositionSetter::iPhoneXMargin(false), 0.0f);
  EXPECT_EQ(AnchorOf(ui.Top_UI)->offset(), (engine::Vec2{0, iPhoneXUIPositionSetter::iPhoneXMargin(true)}));

  engine::ObjectRef* parts[] = {&ui.Top_UI, &ui.Bottom_UI, &ui.Option};
  engine::Vec3 before[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(AnchorOf(*parts[i]), nullptr) << i;
    EXPECT_EQ(AnchorOf(*parts[i])->anchorCamera(), &Cam()) << i;
    before[i] = parts[i]->get()->transform().position();
  }
  // The gear stays at the right end of the top strip, inside the view.
  EXPECT_GT(before[2].x, 2.5f);
  EXPECT_LT(before[2].x, Cam().viewMax().x);
  EXPECT_GT(before[2].y, 4.0f);
  EXPECT_LT(before[2].y, Cam().viewMax().y);

  // Another stage start places nothing elsewhere.
  ui.Force_Start();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(parts[i]->get()->transform().position(), before[i]) << i;

  // The camera moves: the HUD goes with it within the frame.
  Cam().transform().SetPosition({0.5f, -1.0f, -1000});
  world_->Step(1.0 / 60);
  for (int i = 0; i < 3; ++i) {
    const engine::Vec3 p = parts[i]->get()->transform().position();
    EXPECT_NEAR(p.x, before[i].x + 0.5f, 1e-4f) << i;
    EXPECT_NEAR(p.y, before[i].y - 1.0f, 1e-4f) << i;
    EXPECT_FLOAT_EQ(p.z, before[i].z) << i;
  }
}

TEST_F(HudLayout, AnObjectWithoutAnAnchorIsPinnedWhereItStands) {
  engine::GameObject& extra = world_->CreateObject("Extra_UI");
  extra.transform().SetPosition({1, 2, -40});
  Ui().Bottom_UI = engine::ObjectRef(&extra);
  Ui().Force_Start();
  ASSERT_NE(extra.GetComponent<engine::CameraAnchor>(), nullptr);
  EXPECT_EQ(extra.transform().position(), (engine::Vec3{1, 2, -40}));
  Cam().transform().SetPosition({0, 1, -1000});
  world_->Step(1.0 / 60);
  EXPECT_NEAR(extra.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(HudLayout, TheFireballControlTurnsTheReadyBubbleIntoAFireball) {
  Bubble* ready = Shoot().mReadyBubble.get();
  ASSERT_NE(ready, nullptr);
  Ui().UseFireBallItem();
  EXPECT_EQ(ready->CurrentBubbleType, Define_GamePlay::BubbleType::FireBall);
  ASSERT_NE(ready->BubbleImg, nullptr);
  EXPECT_EQ(ready->BubbleImg->spriteName(), "Item_Fire") << "its picture is refreshed";
  // Without a ready bubble it does nothing.
  ClearQueue();
  Ui().UseFireBallItem();
  EXPECT_EQ(Shoot().mReadyBubble.get(), nullptr);
}

TEST_F(HudLayout, TheResetControlLoadsThePlaySceneAloneAndAfresh) {
  engine::ObjectRef oldRoot(engine::Scenes::GetRoot("GamePlay"));
  engine::ObjectRef oldUi(&Ui().gameObject());
  engine::LogCapture log;
  Ui().TestResetBtn();
  EXPECT_TRUE(log.Contains("Test"));
  EXPECT_TRUE(oldRoot) << "the scene goes in the next frame";
  world_->Step(1.0 / 60);
  world_->Step(1.0 / 60);
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldUi);
  ASSERT_TRUE(engine::Scenes::IsLoaded("GamePlay"));
  engine::GameObject* root = engine::Scenes::GetRoot("GamePlay");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(world_->Find("GamePlay_UIManager"), nullptr);
  // The fresh scene runs on, and a stage starts in it as in the first.
  for (int i = 0; i < 120; ++i) world_->Step(1.0 / 60);
  BuildMap("N1,N2");
  for (int i = 0; i < 60; ++i) world_->Step(1.0 / 60);
  EXPECT_NE(Shoot().mReadyBubble.get(), nullptr);
  EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
