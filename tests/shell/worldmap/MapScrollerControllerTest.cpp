// The world map's grid: rows of four levels over the stage count, the jumps to a level's row (at the
// first entry to GID, later to the level last set for play) and the rows recycled while scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/GamePlayDatas.h"
#include "engine/MessageBroker.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/ConditionInterstitial.h"
#include "shell/worldmap/MapCellView.h"
#include "shell/worldmap/WorldMapTestSupport.h"

using namespace worldmap_test;
using engine::GameObject;

namespace {

class WorldMapGrid : public WorldMapFixture {
 protected:
  /// The levels of a row view's buttons, and whether each one's content is shown.
  std::vector<std::pair<int, bool>> RowLevels(int dataIndex) {
    std::vector<std::pair<int, bool>> out;
    GameObject* row = List().ActiveCellView(dataIndex);
    if (!row) return out;
    for (auto& cell : row->GetComponent<MapCellView>()->_rowCellViews)
      out.emplace_back(cell->Level, cell->continer->activeSelf());
    return out;
  }
  bool Interactable(int level) {
    GameObject* b = LevelButton(level);
    return b && b->GetComponent<engine::Button>()->interactable();
  }
  bool Shown(int level, const char* part) {
    GameObject* b = LevelButton(level);
    engine::Transform* t = b ? b->transform().Find(part) : nullptr;
    return t && t->gameObject().activeSelf();
  }
};

// Ten stages make three rows of 170; the last row shows levels 9 and 10 and hides its other two
// buttons. A fresh player sees level 1 open, every later level locked without background, and the grid
// at its first row.
TEST_F(WorldMapGrid, TenStagesMakeThreeRowsAndAFreshPlayerOpensAtTheFirst) {
  EnterWorldMap();
  engine::ListView& list = List();
  EXPECT_EQ(list.numberOfCells(), 3);
  EXPECT_FLOAT_EQ(list.contentHeight(), 3 * MapScrollerController::kRowHeight);
  EXPECT_EQ(list.ActiveDataIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(RowLevels(0), (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}, {4, true}}));
  EXPECT_EQ(RowLevels(2), (std::vector<std::pair<int, bool>>{{9, true}, {10, true}, {11, false}, {12, false}}));
  EXPECT_EQ(list.scrollPosition(), 0.0f);

  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    GameObject* button = LevelButton(level);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<engine::Button>()->label(), std::to_string(level));
    EXPECT_EQ(Interactable(level), level == 1);
    EXPECT_EQ(Shown(level, "Img_Normal") || Shown(level, "Img_Boss"), level == 1);
  }
}

// The rows are the stage count over four, rounded up; no stage count gives an empty grid.
TEST_F(WorldMapGrid, RowsAreTheStageCountOverFourRoundedUp) {
  EnterWorldMap();
  const struct {
    int stages, rows;
  } cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {10, 3}, {64, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stages);
    WriteMaxStage(c.stages);
    List().ReloadData();
    EXPECT_EQ(List().numberOfCells(), c.rows);
    EXPECT_EQ(List().activeCount(), std::min(c.rows, 5));  // 790 pixels of view show up to five rows
  }
}

// A jump puts the top of the level's row at the middle of the view, on the next frame; rows are
// (level - 1) / 4, level 0 in the first. With a view of 200 over 510 of content, row 1 sits at 70 and
// row 2 at 240.
TEST_F(WorldMapGrid, JumpsPutTheLevelsRowTopAtTheMiddleOnTheNextFrame) {
  EnterWorldMap();
  List().SetViewport({640, 200});
  const struct {
    int level;
    float scroll;
  } cases[] = {{0, 0}, {1, 0}, {4, 0}, {5, 70}, {9, 240}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    List().SetScrollPosition(List().maxScrollPosition());
    Controller().JumpToDataLevel(c.level);
    EXPECT_EQ(List().scrollPosition(), List().maxScrollPosition()) << "the jump waits for the next frame";
    Frames(1);
    EXPECT_FLOAT_EQ(List().scrollPosition(), c.scroll);
  }

  // Every later switch to the world map jumps to the level last set for play, here while the map is
  // shown already.
  List().SetScrollPosition(0);
  GamePlayDatas::currentPlayLevel = 9;
  SwitchTo(SceneType::WorldMap);
  EXPECT_FLOAT_EQ(List().scrollPosition(), 240);
  ASSERT_NE(LevelButton(9), nullptr);
  EXPECT_TRUE(LevelButton(9)->activeInHierarchy());
}

// The first entry opens at the row of the highest cleared level: with 64 stages and GID 40, row 9
// (levels 37 to 40) starts at the middle of the 790 of view.
TEST_F(WorldMapGrid, TheFirstEntryOpensAtTheRowOfTheHighestClearedLevel) {
  WriteMaxStage(64);
  SetRecord(40, {{39, 2}, {40, 1}});
  EnterWorldMap();
  ASSERT_EQ(List().numberOfCells(), 16);
  EXPECT_FLOAT_EQ(List().scrollPosition(), 9 * 170 - 395);
  EXPECT_TRUE(Interactable(40));
  EXPECT_TRUE(Interactable(41));
  EXPECT_FALSE(Interactable(42));
}

// Dragging the content scrolls it pixel for pixel. Over 64 stages (16 rows, five or six in view) the
// rows that leave the view are refilled for the rows coming in: their buttons take the new levels'
// names, numbers, stars and states, none of the old ones, and so again on the way back up.
TEST_F(WorldMapGrid, RecycledRowsAreRenamedAndRefilledBothWays) {
  WriteMaxStage(64);
  std::map<int, int> stars;
  for (int level = 1; level <= 46; ++level) stars[level] = 1 + level % 3;
  SetRecord(46, stars);
  EnterWorldMap();
  List().SetScrollPosition(0);
  Frames(1);
  // What the buttons of levels first .. last show.
  auto expectShown = [&](int first, int last) {
    for (int level = first; level <= last; ++level) {
      SCOPED_TRACE(level);
      ASSERT_NE(LevelButton(level), nullptr);
      EXPECT_EQ(LevelButton(level)->GetComponent<engine::Button>()->label(), std::to_string(level));
      EXPECT_EQ(Interactable(level), level <= 47);
      for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Shown(level, ("Img_Star_" + std::to_string(k)).c_str()), level <= 46 && k == stars[level]);
      EXPECT_EQ(Shown(level, "Img_Normal") || Shown(level, "Img_Boss"), level <= 47);
    }
  };
  expectShown(1, 20);

  // The view's middle is at world y -0.15, 15 pixels below the screen's: five strokes of 400 up.
  for (int i = 0; i < 5; ++i) Drag(320, 465, 400);
  EXPECT_FLOAT_EQ(List().scrollPosition(), List().maxScrollPosition());
  EXPECT_EQ(List().ActiveDataIndices(), (std::vector<int>{11, 12, 13, 14, 15}));
  EXPECT_LE(List().activeCount() + List().recycledCount(), 7) << "a handful of row views serve the grid";
  for (int level = 1; level <= 44; ++level) EXPECT_EQ(LevelButton(level), nullptr) << level;
  expectShown(45, 64);
  EXPECT_EQ(GamePlayDatas::GamePlayCount, 0) << "the drags clicked no level";

  for (int i = 0; i < 5; ++i) Drag(320, 465, -400);
  EXPECT_EQ(List().scrollPosition(), 0.0f);
  EXPECT_EQ(List().ActiveDataIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
  for (int level = 21; level <= 64; ++level) EXPECT_EQ(LevelButton(level), nullptr) << level;
  expectShown(1, 20);
}

// The bars lie in front of the grid and take the touches on them: a row scrolled half under the top
// bar is drawn behind it, a tap on the bar over the row's buttons starts nothing, and a tap on the
// part still in view starts the level.
TEST_F(WorldMapGrid, TheBarsCoverTheRowsReachingPastTheView) {
  WriteMaxStage(64);
  SetRecord(8, {{4, 1}});
  std::vector<int> asked;
  engine::Subscription requests = engine::MessageBroker::Default().Receive<Advertisement::Msg::ConditionInterstitial>(
      [&asked](const Advertisement::Msg::ConditionInterstitial& m) { asked.push_back(m.Level()); });
  EnterWorldMap();
  // Row 1 (levels 5 to 8) centred on the view's top edge, world y 3.8.
  List().SetScrollPosition(170 + 85);
  GameObject* five = LevelButton(5);
  ASSERT_NE(five, nullptr);
  ASSERT_TRUE(Interactable(5));
  ASSERT_NEAR(five->transform().position().y, 3.8f, 1e-4f);
  GameObject& topBar = MapRoot().transform().Find("Top_Bar")->gameObject();
  EXPECT_LT(topBar.GetComponent<engine::SpriteRenderer>()->sortDepth(),
            five->GetComponent<engine::SpriteRenderer>()->sortDepth());
  EXPECT_LT(topBar.GetComponent<engine::SpriteRenderer>()->sortDepth(),
            five->transform().Find("Label")->gameObject().GetComponent<engine::TextRenderer>()->sortDepth());

  const float x = five->transform().position().x;
  TapWorld({x, 4.3f, 0});  // on the bar, over the button's upper half
  EXPECT_TRUE(asked.empty());
  TapWorld({x, 3.4f, 0});  // on the button's lower half, inside the view
  EXPECT_EQ(asked, (std::vector<int>{5}));
}

}  // namespace
