#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

using namespace engine;

namespace {

void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step(1.0 / 60);
}

// Rows of one height, each a button over the whole row; the delegate names a row after the data it shows.
struct Rows : ListViewDelegate {
  int count = 10;
  float height = 170;
  int built = 0;
  std::vector<int> clicks;
  std::vector<int> filled;

  int GetNumberOfCells(ListView&) override { return count; }
  float GetCellViewSize(ListView&, int) override { return height; }
  GameObject* GetCellView(ListView& view, int dataIndex, int) override {
    GameObject* row = view.GetCellView("Row");
    row->SetName("Row " + std::to_string(dataIndex));
    filled.push_back(dataIndex);
    return row;
  }
};

// The list sits at the world origin scaled so that one local unit is one screen pixel (the default framing
// draws 100 pixels a unit with the origin at screen (320, 480)); the viewport is 600 x 680, four rows.
struct ListViewTest : ::testing::Test {
  World w;
  Rows rows;
  ListView* list = nullptr;

  void SetUp() override {
    auto& root = w.CreateObject("List");
    root.transform().SetLocalScale({0.01f, 0.01f, 1});
    list = &root.AddComponent<ListView>(Vec2{600, 680});
    list->RegisterCellTemplate("Row", [this](World& world) -> GameObject& {
      ++rows.built;
      auto& row = world.CreateObject("Row");
      auto& button = row.AddComponent<Button>("", "Play");
      button.control()->SetBox({600, 170});
      button.onClick.Add([this, &row] { rows.clicks.push_back(std::stoi(row.name().substr(4))); });
      return row;
    });
  }
  // Screen pixels of a point in the list's local units.
  static Vec2 S(float x, float y) { return {320 + x, 480 + y}; }
  std::vector<int> Active() const { return list->ActiveDataIndices(); }
  float RowY(int dataIndex) const { return list->ActiveCellView(dataIndex)->transform().localPosition().y; }
};

std::vector<int> Range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST_F(ListViewTest, OnlyRowsOverlappingTheViewAreActiveAndPlacedFromTheTop) {
  list->SetDelegate(&rows);
  struct Case {
    float scroll, expectScroll;
    std::vector<int> active;
  };
  const Case cases[] = {
      {0, 0, Range(0, 3)},        {85, 85, Range(0, 4)},         {170, 170, Range(1, 4)},
      {169, 169, Range(0, 4)},    {1020, 1020, Range(6, 9)},     {5000, 1020, Range(6, 9)},
      {-50, 0, Range(0, 3)},      {600, 600, Range(3, 7)},
  };
  for (const auto& c : cases) {
    list->SetScrollPosition(c.scroll);
    SCOPED_TRACE(c.scroll);
    EXPECT_FLOAT_EQ(list->scrollPosition(), c.expectScroll);
    EXPECT_EQ(Active(), c.active);
    for (int i : c.active) {
      GameObject* row = list->ActiveCellView(i);
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(row->activeSelf());
      EXPECT_EQ(row->name(), "Row " + std::to_string(i));
      // Top of the view is local y 340; a row's origin is the middle of its slot.
      EXPECT_FLOAT_EQ(RowY(i), 340 - (170.0f * i - c.expectScroll) - 85);
    }
    EXPECT_EQ(list->activeCount() + list->recycledCount(), rows.built);
  }
}

TEST_F(ListViewTest, RowsThatLeaveAreReusedScrollingDownAndBackUp) {
  list->SetDelegate(&rows);
  std::set<GameObject*> first;
  for (int i : Active()) first.insert(list->ActiveCellView(i));
  ASSERT_EQ(first.size(), 4u);

  std::set<GameObject*> seen = first;
  auto walk = [&](float from, float to, float step) {
    for (float s = from; step > 0 ? s <= to : s >= to; s += step) {
      list->SetScrollPosition(s);
      for (int i : Active()) {
        seen.insert(list->ActiveCellView(i));
        EXPECT_EQ(list->ActiveCellView(i)->name(), "Row " + std::to_string(i));
      }
    }
  };
  walk(0, 1020, 17);
  EXPECT_EQ(rows.built, 5);  // never more than five rows in view at once
  walk(1020, 0, -17);
  EXPECT_EQ(rows.built, 5);
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Active(), Range(0, 3));
  // Going back up refilled rows that had shown the bottom of the list.
  std::set<GameObject*> now;
  for (int i : Active()) now.insert(list->ActiveCellView(i));
  for (GameObject* o : now) EXPECT_TRUE(seen.count(o));
  EXPECT_EQ(list->recycledCount(), 1);

  // A jump across the whole list reuses the kept rows as well.
  list->JumpToDataIndex(9);
  EXPECT_EQ(rows.built, 5);
  EXPECT_EQ(Active(), Range(6, 9));
}

TEST_F(ListViewTest, ReloadKeepsTheRowsAndClampsTheScroll) {
  list->SetDelegate(&rows);
  list->SetScrollPosition(1020);
  rows.count = 2;
  list->ReloadData();
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  EXPECT_EQ(Active(), Range(0, 1));
  EXPECT_EQ(rows.built, 4);
  rows.count = 0;
  list->ReloadData();
  EXPECT_TRUE(Active().empty());
  EXPECT_FLOAT_EQ(list->contentHeight(), 0);
  list->JumpToDataIndex(3, 0.5f);  // nothing to jump to
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}

TEST_F(ListViewTest, JumpPlacesTheRowAtTheViewOffsetClampedAtTheEnds) {
  list->SetDelegate(&rows);
  struct Case {
    int row;
    float scrollerOffset, cellOffset, expectScroll;
  };
  const Case cases[] = {
      {0, 0.5f, 0, 0},     {1, 0.5f, 0, 0},      {4, 0.5f, 0, 340},   {9, 0.5f, 0, 1020},
      {4, 0, 0, 680},      {4, 0.5f, 0.5f, 425}, {2, 0.5f, 0, 0},     {5, 0.5f, 0, 510},
      {-3, 0.5f, 0, 0},    {40, 0, 0, 1020},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    list->SetScrollPosition(500);
    list->JumpToDataIndex(c.row, c.scrollerOffset, c.cellOffset);
    EXPECT_FLOAT_EQ(list->scrollPosition(), c.expectScroll);
  }
  // Row 4 at the middle: its top at local y 0, so its origin at -85, and rows 2..5 in view.
  list->JumpToDataIndex(4, 0.5f, 0);
  EXPECT_FLOAT_EQ(RowY(4), -85);
  EXPECT_EQ(Active(), Range(2, 5));
}

TEST_F(ListViewTest, SpacingCountsInTheContentAndTheJumps) {
  list->SetSpacing(10);
  list->SetDelegate(&rows);
  EXPECT_FLOAT_EQ(list->contentHeight(), 1700 + 9 * 10);
  EXPECT_FLOAT_EQ(list->maxScrollPosition(), 1790 - 680);
  EXPECT_FLOAT_EQ(list->CellTop(4), 720);
  list->JumpToDataIndex(4, 0.5f, 0);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 720 - 340);
  EXPECT_FLOAT_EQ(RowY(4), -85);
  list->JumpToDataIndex(9, 0.5f, 0);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 1110);
  EXPECT_EQ(Active(), Range(6, 9));  // row 6 ends at 1190, inside the view from 1110
  list->SetScrollPosition(1195);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 1110);

  // Content shorter than the view: four rows and their spacing (710) exceed 680, three (530) do not.
  rows.count = 4;
  list->ReloadData();
  EXPECT_FLOAT_EQ(list->maxScrollPosition(), 30);
  rows.count = 3;
  list->ReloadData();
  list->SetScrollPosition(100);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  list->JumpToDataIndex(2, 0, 0);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}

TEST_F(ListViewTest, DraggingScrollsWithThePointerClampedAtBothEnds) {
  list->SetDelegate(&rows);
  Frames(w, 1);
  Input::InjectPress(S(0, 0));
  Frames(w, 1);
  Input::InjectMove(S(0, 200));
  Frames(w, 1);
  EXPECT_TRUE(list->isDragging());
  EXPECT_FLOAT_EQ(list->scrollPosition(), 200);
  Input::InjectMove(S(30, 150));  // sideways does not scroll; back down by 50
  Frames(w, 1);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 150);
  Input::InjectMove(S(0, 2000));
  Frames(w, 1);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 1020);
  EXPECT_EQ(Active(), Range(6, 9));
  Input::InjectRelease(S(0, 2000));
  Frames(w, 1);
  EXPECT_FALSE(list->isDragging());
  EXPECT_TRUE(rows.clicks.empty());

  // Dragging down past the top stops at 0.
  Input::InjectPress(S(0, -300));
  Input::InjectMove(S(0, -1800));
  Input::InjectRelease(S(0, -1800));
  Frames(w, 3);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  EXPECT_EQ(rows.built, 5);

  // A press outside the viewport does not drag the list.
  Input::InjectPress(S(0, 345));
  Input::InjectMove(S(0, 600));
  Frames(w, 2);
  EXPECT_FALSE(list->isDragging());
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  Input::InjectRelease(S(0, 600));
  Frames(w, 1);
}

// The wheel over the viewport scrolls a step a notch (towards the user shows rows further down),
// clamped at both ends; over anything else it does nothing.
TEST_F(ListViewTest, TheWheelOverTheViewScrollsAStepANotchClampedAtBothEnds) {
  list->SetDelegate(&rows);
  Input::InjectMove(S(0, 0));
  Frames(w, 1);
  struct Case {
    float notches, expectScroll;
  };
  const float step = ListView::kWheelStepPixels;
  const Case cases[] = {{-1, step}, {-2, 3 * step}, {1, 2 * step}, {-100, 1020}, {100, 0}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notches);
    Input::InjectWheel(c.notches);
    Frames(w, 1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), c.expectScroll);
  }
  Input::InjectMove(S(0, 345));  // above the viewport
  Input::InjectWheel(-1);
  Frames(w, 2);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}

TEST_F(ListViewTest, APressThatMovesIsADragAndClicksNothing) {
  list->SetDelegate(&rows);
  Frames(w, 1);
  // Row 0 spans local y 340..170: a still tap clicks it.
  Input::InjectTap(S(0, 255));
  Frames(w, 2);
  EXPECT_EQ(rows.clicks, (std::vector<int>{0}));

  // A few pixels of jitter is still a tap and scrolls nothing.
  rows.clicks.clear();
  Input::InjectPress(S(0, 255));
  Input::InjectMove(S(4, 261));
  Input::InjectRelease(S(4, 261));
  Frames(w, 3);
  EXPECT_EQ(rows.clicks, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);

  // Past the threshold it is a drag: the content follows and the row under the pointer, still under
  // it when released, is not clicked.
  rows.clicks.clear();
  int releases = 0;
  list->ActiveCellView(1)->GetComponent<UIControl>()->onRelease.Add([&releases] { ++releases; });
  Input::InjectPress(S(0, 100));
  Input::InjectMove(S(0, 140));
  Input::InjectRelease(S(0, 140));
  Frames(w, 3);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 40);
  EXPECT_TRUE(rows.clicks.empty());
  EXPECT_EQ(releases, 1);  // the pressed control still hears its release

  // The next tap clicks again.
  Input::InjectTap(S(0, 100));
  Frames(w, 2);
  EXPECT_EQ(rows.clicks, (std::vector<int>{1}));
}
