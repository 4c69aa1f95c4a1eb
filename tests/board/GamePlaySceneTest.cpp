#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "board/GameUtils.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace board_test;

namespace scene_suite {

class GamePlayScene : public PlayFixture {};

// A root component that answers "Force_Start", as the stage controller will.
struct RootProbe : engine::Component {
  int starts = 0;
  RootProbe() { OnMessage("Force_Start", [this] { ++starts; }); }
};

TEST_F(GamePlayScene, HoldsTheNamedObjects) {
  BuildMap("N1");
  engine::GameObject* root = engine::Scenes::GetRoot(::GamePlayScene::kName);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "GamePlay");
  for (const char* name : {"MainCamera2d", "GameScale", "GameScale/Bubble_Set", "GameScale/Bubble_Set/Bubble_Board",
                           "GameScale/DropingBubble_Set", "GameScale/Obstacle_Set", "GameScale/Canon_Top",
                           "GameScale/Shoot_StartPos", "GameScale/Shoot_Pos", "GameScale/TopLine",
                           "GameScale/BottomLine", "GameUtils", "GamePlay_BubbleSetter"})
    EXPECT_NE(root->transform().Find(name), nullptr) << name;
  // The clearing puts the board holder back at its rest position, in front until the opening scroll
  // ends; the bubbles sit under the bubble holder.
  EXPECT_EQ(world_->Find("Bubble_Set")->transform().localPosition(), (engine::Vec3{0, 0, 100}));
  ::Bubble* b = At(0, 0);
  EXPECT_EQ(b->Bubbles_Transform.get(), world_->Find("Bubble_Board"));
  EXPECT_EQ(b->DropingBubbles_Transform.get(), world_->Find("DropingBubble_Set"));
  EXPECT_EQ(b->ShootingStartPos_Transform.get(), world_->Find("Shoot_StartPos"));
  EXPECT_EQ(b->gamePlay_BubbleSetter.get(), &Setter());
}

TEST_F(GamePlayScene, ReadySlotTurnsWithTheCannonOnce) {
  BuildMap("N1");
  // The cannon's aiming gives the slot the cannon's local angles; the slot's world angle is then the
  // aim angle, not twice it.
  engine::Transform& cannon = world_->Find("Canon_Top")->transform();
  engine::Transform& slot = world_->Find("Shoot_StartPos")->transform();
  cannon.SetLocalEulerAngles({0, 0, 30});
  slot.SetLocalEulerAngles(cannon.localEulerAngles());
  EXPECT_NEAR(slot.eulerAngles().z, 30.0f, 1e-4f);
  EXPECT_NEAR(slot.position().x, cannon.position().x, 1e-6f);
  EXPECT_NEAR(slot.position().y, cannon.position().y, 1e-6f);
}

// Every template the board builder and the bubble piece spawn, as a fresh instance: its scale, and
// for bubbles their board collider (a kinematic trigger of radius 0.4 in their own units).
TEST_F(GamePlayScene, RegistersEveryTemplateWithItsCollider) {
  BuildMap("N1");
  struct Case {
    const char* name;
    float scale;
    bool bubble;
  };
  const Case cases[] = {{"Green_Bubble", 0.65f, true},   {"Purple_Bubble", 0.65f, true}, {"Red_Bubble", 0.65f, true},
                        {"Yellow_Bubble", 0.65f, true},  {"Blue_Bubble", 0.65f, true},   {"HoneyChip", 1.0f, true},
                        {"Boss_Collect", 1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* o = Pool().Spawn(c.name);
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, c.scale);
    auto* col = o->GetComponent<engine::CircleCollider2D>();
    auto* body = o->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(col, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    if (c.bubble) {
      ::Bubble* b = o->GetComponent<::Bubble>();
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->mCircleCollider2D, col);
      EXPECT_FLOAT_EQ(col->radius(), 0.4f);
      EXPECT_TRUE(col->isTrigger());
      ASSERT_NE(b->BubbleImg, nullptr);
      ASSERT_NE(b->obstacle_Img, nullptr);
      // The fireball aura's first child's first child is what mode 0 switches on.
      engine::GameObject* aura = b->FireBall_Transform;
      ASSERT_NE(aura, nullptr);
      ASSERT_GT(aura->transform().childCount(), 0);
      EXPECT_GT(aura->transform().GetChild(0)->childCount(), 0);
    } else {
      // A honeycomb rests among the bubbles the size of one of them.
      EXPECT_FLOAT_EQ(col->radius(), 0.4f * 0.65f);
    }
    Pool().Despawn(*o);
  }
  ::Bubble* chip = Pool().Spawn("HoneyChip")->GetComponent<::Bubble>();
  for (auto* face : {chip->Honeychip_Green, chip->Honeychip_Purple, chip->Honeychip_Red, chip->Honeychip_Yellow})
    EXPECT_NE(face, nullptr);
  for (const char* overlay : {"Obstacle_Honeybee", "Obstacle_Workbee", "Obstacle_Generalbee", "Obstacle_Honeybee_bubble",
                              "Obstacle_Workbee_bubble", "Obstacle_General_bubble", "Obstacle_Honeybee_re",
                              "Obstacle_Workbee_re", "Obstacle_Generalbee_re", "Obstacle_Spike", "Obstacle_Tornado"})
    EXPECT_TRUE(Pool().HasTemplate(overlay)) << overlay;
  engine::GameObject* tornado = Pool().Spawn("Obstacle_Tornado");
  for (const char* state : {"Eff_tornado_creation", "Eff_tornado_stop", "Eff_tornado_absorb"})
    EXPECT_NE(tornado->transform().Find(state), nullptr) << state;
}

// The offset rows inside the 640 x 960 view: cells 0.53 apart, odd rows half a cell in, the top row
// 0.9 below the view's top edge, both rows centred, every bubble of a full board wholly in view.
TEST_F(GamePlayScene, BoardGeometryFitsTheView) {
  BuildMap("N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1/N2,N2,N2,N2,N2,N2,N2,N2,N2,N2,N2");
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject().name(), "MainCamera2d");
  EXPECT_FLOAT_EQ(cam->screenPixelsPerUnit(), 100.0f);
  engine::Vec2 lo = cam->viewMin(), hi = cam->viewMax();
  EXPECT_NEAR(hi.x - lo.x, 6.4f, 1e-4f);
  EXPECT_NEAR(hi.y - lo.y, 9.6f, 1e-4f);
  auto world = [&](int x, int y) { return At(x, y)->transform().position(); };
  EXPECT_NEAR(world(1, 0).x - world(0, 0).x, 0.53f, 1e-4f);
  EXPECT_NEAR(world(0, 1).x - world(0, 0).x, 0.265f, 1e-4f);
  EXPECT_NEAR(world(0, 0).y - world(0, 1).y, 0.45f, 1e-4f);
  EXPECT_NEAR(world(0, 0).x + world(11, 0).x, 0.0f, 1e-4f);
  EXPECT_NEAR(world(0, 1).x + world(10, 1).x, 0.0f, 1e-4f);
  EXPECT_NEAR(hi.y - world(0, 0).y, 0.9f, 1e-4f);
  const float r = 0.4f * 0.65f;
  EXPECT_GE(world(0, 0).x - r, lo.x);
  EXPECT_LE(world(11, 0).x + r, hi.x);
  EXPECT_LE(world(0, 0).y + r, hi.y);
  // The cells are where the geometry helper puts them in the bubble holder.
  engine::Transform& holder = world_->Find("Bubble_Board")->transform();
  for (auto [x, y] : {std::pair{0, 0}, {11, 0}, {0, 1}, {10, 1}})
    EXPECT_EQ(At(x, y)->transform().localPosition(), GameUtils::GetPosXY(x, y)) << x << "," << y;
  EXPECT_EQ(&At(0, 0)->transform().parent()->gameObject(), &holder.gameObject());
  // The play area's markers span the board height the play-screen scaler takes at scale 1.
  engine::Transform& area = world_->Find("GameScale")->transform();
  EXPECT_NEAR(area.Find("TopLine")->localPosition().y - area.Find("BottomLine")->localPosition().y, 9.3f, 1e-4f);
  EXPECT_EQ(area.localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(GamePlayScene, LaterStepsJoinTheSameBuilder) {
  std::vector<std::string> order;
  ::GamePlayScene::AddStep("test.late", 400, [&](engine::GameObject& root) {
    order.push_back("late");
    EXPECT_NE(root.transform().Find("GamePlay_BubbleSetter"), nullptr);  // the board's objects exist
  });
  ::GamePlayScene::AddStep("test.root", 250, [&](engine::GameObject& root) {
    order.push_back("root");
    root.AddComponent<RootProbe>();
  });
  BuildMap("N1,N2");
  EXPECT_EQ(order, (std::vector<std::string>{"root", "late"}));
  // With a root that answers "Force_Start", a level start goes through it (the stage controller there
  // answers too and starts the builder).
  auto* probe = engine::Scenes::GetRoot(::GamePlayScene::kName)->GetComponent<RootProbe>();
  EXPECT_EQ(probe->starts, 1);
  EXPECT_FALSE(GamePlayDatas::Bubble_Tile.empty());
  ::GamePlayScene::AddStep("test.root", 250, [](engine::GameObject&) {});
  ::GamePlayScene::AddStep("test.late", 400, [](engine::GameObject&) {});
}

TEST_F(GamePlayScene, BuiltStageIsDrawnInItsCells) {
  BuildMap("N1,N4/0,N3");
  world_->Find("Black_BG")->SetActive(false);  // the goal card's backdrop dims the board at the start
  if (engine::GameObject* picture = world_->Find("Background"))
    picture->SetActive(false);  // a plain backdrop: an empty cell then looks like any spot off the board
  engine::Framebuffer& frame = engine::Graphics::DrawFrame();
  // Cell (0, 0) sits at world (-2.915, 3.9): pixel (29, 90) of the 640 x 960 frame.
  engine::Color32 green = frame.Pixel(29, 90);
  EXPECT_GT(green.g, green.r + 40);
  EXPECT_GT(green.g, green.b + 40);
  engine::Color32 red = frame.Pixel(29 + 53 + 26, 90 + 45);  // cell (1, 1)
  EXPECT_GT(red.r, red.g + 60);
  engine::Color32 empty = frame.Pixel(29 + 26, 90 + 45);  // cell (0, 1) is empty
  engine::Color32 far = frame.Pixel(320, 600);
  EXPECT_EQ(empty, far);
}

TEST_F(GamePlayScene, DumpShowsTheBoardRowsTopToBottom) {
  EXPECT_TRUE(DumpBoard().is_null());  // no board yet
  BuildMap("N1,R1:O41,N3:O47/0,N2:O7/0,0");
  nlohmann::json board = DumpBoard();
  ASSERT_EQ(board.size(), 2u);  // rows down to the lowest holding a bubble
  ASSERT_EQ(board[0].size(), 12u);
  EXPECT_EQ(board[0][0], "Green_Bubble");
  EXPECT_EQ(board[0][1], "O41:O41");
  EXPECT_EQ(board[0][2], "Red_Bubble:O47");
  EXPECT_EQ(board[0][3], "");
  EXPECT_EQ(board[1][0], "");
  EXPECT_EQ(board[1][1], "Purple_Bubble:O7");
  BuildMap("0");
  EXPECT_EQ(DumpBoard(), nlohmann::json::array());
}

}  // namespace scene_suite
