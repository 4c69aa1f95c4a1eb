// The level buttons of the world map: what a button shows for its level, the player's record and the
// stage record, its refresh when enabled again, and its click on a locked and an open level.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/GamePlayDatas.h"
#include "engine/MessageBroker.h"
#include "framework/ads/ConditionInterstitial.h"
#include "shell/worldmap/MapCellView.h"
#include "shell/worldmap/WorldMapScene.h"
#include "shell/worldmap/WorldMapTestSupport.h"

using namespace worldmap_test;
using engine::GameObject;
using GPD = GamePlayDatas;

namespace {

enum class Bg { None, Normal, Boss };

/// One level button of a row built from the grid's own template, outside any scene, with only the
/// test's own stage records (so a removed record is missing).
class LevelButtons : public WorldMapFixture {
 protected:
  void SetUp() override {
    WorldMapFixture::SetUp();
    engine::Resources::SetRoots({dir_ / "assets"});
    row_ = &WorldMapScene::BuildMapCellView(*world_);
    row_->SetActive(true);
    cell_ = row_->GetComponent<MapCellView>()->_rowCellViews[0].get();
  }
  bool Active(const engine::ObjectRef& r) { return r.get() && r->activeSelf(); }
  Bg Background() {
    EXPECT_FALSE(Active(cell_->imgNormal) && Active(cell_->imgBoss)) << "at most one background";
    return Active(cell_->imgBoss) ? Bg::Boss : Active(cell_->imgNormal) ? Bg::Normal : Bg::None;
  }
  /// The goal icons shown, by number.
  std::vector<int> Icons() {
    std::vector<int> out;
    const engine::ObjectRef* icons[] = {&cell_->imgIcon1, &cell_->imgIcon2, &cell_->imgIcon3, &cell_->imgIcon4,
                                        &cell_->imgIcon5};
    for (int i = 0; i < 5; ++i)
      if (Active(*icons[i])) out.push_back(i + 1);
    return out;
  }
  /// The star marks shown (1 to 3).
  std::vector<int> Stars() {
    std::vector<int> out;
    for (int k = 0; k < 3; ++k)
      if (Active(cell_->goStar[static_cast<size_t>(k)])) out.push_back(k + 1);
    return out;
  }
  bool Interactable() { return cell_->btnPlay->interactable(); }

  GameObject* row_ = nullptr;
  MapRowCellView* cell_ = nullptr;
};

// What a button shows over (GID, stars of the level before, the stage's controller), with the level's
// own stars: the background and icon by the controller (boss background and icon 3 for 4, icon 4 for
// pots), no background beyond GID + 1, the star mark of its own result, and a usable button exactly
// when the level before has a star (or it is level 1). The cases run on one button one after the
// other, forwards and backwards, so no case inherits anything from the one before.
TEST_F(LevelButtons, InvalidViewFollowsTheRecordsWhateverTheButtonShowedBefore) {
  struct Case {
    const char* what;
    int level, gid;
    std::optional<int> starsBefore, ownStars, controller;  // no controller: no stage record
    Bg bg;
    std::vector<int> icons, stars;
    bool interactable;
  };
  const std::vector<Case> cases = {
      {"level 1 of a fresh player", 1, 0, {}, {}, 1, Bg::Normal, {1}, {}, true},
      {"locked beyond GID + 1", 2, 0, {}, {}, 2, Bg::None, {2}, {}, false},
      {"open, with its own stars", 2, 1, 1, 2, 3, Bg::Normal, {4}, {2}, true},
      {"the level before has 0 stars", 2, 1, 0, {}, 4, Bg::Boss, {3}, {}, false},
      {"GID passed it, 0 stars before", 3, 5, 0, 3, 5, Bg::Normal, {5}, {3}, false},
      {"beyond GID + 1 but stars before", 5, 2, 3, 1, 4, Bg::None, {3}, {1}, true},
      {"an unknown game mode", 6, 9, 2, 0, 7, Bg::Normal, {}, {}, true},
      {"stars out of range", 7, 9, 1, 4, 2, Bg::Normal, {2}, {}, true},
      {"no stage record, level 1", 1, 0, {}, 3, {}, Bg::None, {}, {}, true},
      {"no stage record, locked", 4, 1, {}, {}, {}, Bg::None, {}, {}, false},
  };
  auto run = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    std::map<int, int> stars;
    if (c.starsBefore) stars[c.level - 1] = *c.starsBefore;
    if (c.ownStars) stars[c.level] = *c.ownStars;
    SetRecord(c.gid, stars);
    if (c.controller)
      WriteStage(c.level, StageOf(c.level, *c.controller));
    else
      RemoveStage(c.level);
    cell_->Level = c.level;
    cell_->InvalidView();
    EXPECT_EQ(cell_->textLevel->text(), std::to_string(c.level));
    EXPECT_EQ(Background(), c.bg);
    EXPECT_EQ(Icons(), c.icons);
    EXPECT_EQ(Stars(), c.stars);
    EXPECT_EQ(Interactable(), c.interactable);
  };
  for (const Case& c : cases) run(c);
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) run(*it);
}

// SetData names the button after its level and hides the content of a level beyond the last stage; a
// button that has a level draws itself again whenever it is enabled.
TEST_F(LevelButtons, SetDataRenamesAndAButtonRefreshesWhenEnabledAgain) {
  cell_->SetData(2);
  EXPECT_EQ(cell_->btnPlay->gameObject().name(), "Btn_Level_2");
  EXPECT_TRUE(cell_->continer->activeSelf());
  EXPECT_FALSE(Interactable());

  row_->SetActive(false);
  SetRecord(1, {{1, 2}, {2, 3}});
  row_->SetActive(true);
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(Background(), Bg::Normal);
  EXPECT_EQ(Stars(), (std::vector<int>{3}));

  cell_->SetData(11);
  EXPECT_EQ(cell_->btnPlay->gameObject().name(), "Btn_Level_11");
  EXPECT_FALSE(cell_->continer->activeSelf());
}

/// The grid on the shown world map, with the interstitial requests it publishes.
class LevelClicks : public WorldMapFixture {
 protected:
  void SetUp() override {
    WorldMapFixture::SetUp();
    requests_ = engine::MessageBroker::Default().Receive<Advertisement::Msg::ConditionInterstitial>(
        [this](const Advertisement::Msg::ConditionInterstitial& m) { sent_.push_back(m); });
    EnterWorldMap();
  }
  void TearDown() override {
    requests_.Dispose();
    WorldMapFixture::TearDown();
  }
  std::vector<Advertisement::Msg::ConditionInterstitial> sent_;
  engine::Subscription requests_;
};

// A locked level takes the tap and does nothing, and its click handler refuses it as well: no level
// is set, nothing counted, nothing published.
TEST_F(LevelClicks, ALockedLevelDoesNothing) {
  const int levelBefore = GPD::currentPlayLevel;
  ASSERT_NE(LevelButton(2), nullptr);
  Tap(*LevelButton(2));
  CellOf(2)->OnClick();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(GPD::GamePlayCount, 0);
  EXPECT_EQ(GPD::currentPlayLevel, levelBefore);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::WorldMap);
}

// An open level's tap sets it as the stage, counts a play and asks for the interstitial decision with
// the level; the scene switches to play only once the request's action runs.
TEST_F(LevelClicks, AnOpenLevelAsksForTheInterstitialWhoseActionStartsPlay) {
  GPD::GamePlayCount = 4;
  ASSERT_NE(LevelButton(1), nullptr);
  Tap(*LevelButton(1));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].Level(), 1);
  EXPECT_EQ(GPD::currentPlayLevel, 1);
  EXPECT_EQ(GPD::GamePlayCount, 5);
  ASSERT_NE(GPD::JSONGameRootData().game, nullptr);
  EXPECT_EQ(GPD::JSONGameRootData().game->controller, ControllerOf(1));
  Frames(3);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::WorldMap) << "nothing switches before the action runs";

  ASSERT_TRUE(sent_[0].InterstitialAction());
  sent_[0].InterstitialAction()();
  Frames(3);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::GamePlay);
  EXPECT_TRUE(engine::Scenes::GetRoot("GamePlay")->activeSelf());
  EXPECT_FALSE(MapRoot().activeSelf());
}

}  // namespace
