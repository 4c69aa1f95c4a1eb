#include <gtest/gtest.h>

#include "BoardTestSupport.h"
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
                           "GameScale/Canon_Top/Shoot_StartPos", "GameScale/Shoot_Pos", "GameScale/TopLine",
                           "GameScale/BottomLine", "GameUtils", "GamePlay_BubbleSetter"})
    EXPECT_NE(root->transform().Find(name), nullptr) << name;
  // The clearing puts the board holder back at its rest position; the bubbles sit under the bubble holder.
  EXPECT_EQ(world_->Find("Bubble_Set")->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  ::Bubble* b = At(0, 0);
  EXPECT_EQ(b->Bubbles_Transform.get(), world_->Find("Bubble_Board"));
  EXPECT_EQ(b->DropingBubbles_Transform.get(), world_->Find("DropingBubble_Set"));
  EXPECT_EQ(b->ShootingStartPos_Transform.get(), world_->Find("Shoot_StartPos"));
  EXPECT_EQ(b->gamePlay_BubbleSetter.get(), &Setter());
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
  // With a root that answers "Force_Start", a level start goes through it instead of the builder.
  auto* probe = engine::Scenes::GetRoot(::GamePlayScene::kName)->GetComponent<RootProbe>();
  EXPECT_EQ(probe->starts, 1);
  EXPECT_TRUE(GamePlayDatas::Bubble_Tile.empty());  // nothing called the builder
  ::GamePlayScene::AddStep("test.root", 250, [](engine::GameObject&) {});
  ::GamePlayScene::AddStep("test.late", 400, [](engine::GameObject&) {});
}

TEST_F(GamePlayScene, BuiltStageIsDrawnInItsCells) {
  BuildMap("N1,N4/0,N3");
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
