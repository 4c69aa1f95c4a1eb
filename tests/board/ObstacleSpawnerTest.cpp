// The pop manager's insects: the spawner of popped markers, the larva and spider-host rules of a pop
// list, the riders' turns and spreads, the field insects' turns and the sweep at a stage reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GameUtils.h"
#include "board/GamePlay_Canon_Top.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "stage/GamePlay_ComboManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using GPD = GamePlayDatas;
using List = GamePlay_DestroyBubble::BubbleList;

namespace spawner_suite {

constexpr double kFrame = 1.0 / 60;

class Spawner : public PlayFixture {
 protected:
  void Start(const std::string& map, int level = 900, int controller = 1) {
    Stage s;
    s.map = map;
    s.controller = controller;
    Build(s, level);
    world_->Advance(3.2);
    GPD::CURRENT_STATE = GPD::STATE_READY;
    TakeSounds();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  GamePlay_ComboManager& Combo() {
    return *world_->Find("GamePlay_ComboManager")->GetComponent<GamePlay_ComboManager>();
  }
  static ::Bubble* Live(int x, int y) {
    auto* cell = GPD::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// Cells (x0..x1, y) as a pop list counted on the pop counter.
  static List Row(int y, int from, int to) {
    List list;
    for (int x = from; x <= to; ++x) list.emplace_back(Live(x, y));
    GPD::DestroyBubble_Count += static_cast<int>(list.size());
    return list;
  }
  void PopAndWait(const List& list, double seconds = 1.2) {
    Destroy().DestroyBubble(*list.front().get(), list);
    world_->Advance(seconds, kFrame);
  }
  static std::string Rows(int n, const std::string& row) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "/" : "") + row;
    return out;
  }
  static std::set<int> RowsOf(const List& list) {
    std::set<int> rows;
    for (const auto& r : list) rows.insert(r->PosY);
    return rows;
  }
  static int Riders(bool ::Bubble::*flag) {
    int n = 0;
    const BubbleGrid& board = GPD::Bubble_Tile;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        if (::Bubble* b = board.At(x, y)->get(); b && b->*flag) ++n;
    return n;
  }
  /// Every instance of the template `templ` under the play scene and the pool's object, spawned or not.
  std::vector<engine::GameObject*> Instances(const std::string& templ) {
    std::vector<engine::GameObject*> out;
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
      if (t.gameObject().name().rfind(templ + "(", 0) == 0) out.push_back(&t.gameObject());
      for (engine::Transform* c : t.childList()) walk(*c);
    };
    walk(world_->Find("GamePlay")->transform());
    walk(Pool().root().transform());
    return out;
  }
  void TearDown() override {
    GamePlay_DestroyBubble::IS_DESTROY = false;
    PlayFixture::TearDown();
  }
};

// A group of five reds holding one larva marker pops nothing: all five become larvae after half a
// second, the pop counter comes back to where it was and the combo ends.
TEST_F(Spawner, ALarvaMarkerTurnsItsWholeColourGroupIntoLarvae) {
  Start("N3,N3,N3:O5,N3,N3,N1");
  Combo().current_Combo = 3;
  const int before = GPD::DestroyBubble_Count;
  PopAndWait(Row(0, 0, 4));
  for (int x = 0; x <= 4; ++x) {
    ASSERT_NE(Live(x, 0), nullptr) << x;
    EXPECT_EQ(Live(x, 0)->CurrentBubbleType, BT::Larva) << x;
    EXPECT_EQ(Live(x, 0)->BeforeBubbleType, BT::Red_Bubble) << x;
  }
  EXPECT_EQ(Live(2, 0)->CurrentObstacleType, OT::None);
  EXPECT_EQ(Live(5, 0)->CurrentBubbleType, BT::Green_Bubble);
  EXPECT_EQ(GPD::DestroyBubble_Count, before);
  EXPECT_EQ(Combo().current_Combo, 0);
}

// From level 40 a spider marker in a group keeps its bubble and its neighbours: the rest pops, the
// marked bubble becomes the spider's host and its neighbours webs. Below level 40 the marked bubble
// pops with its group; its web still falls on the neighbours outside the group.
TEST_F(Spawner, ASpiderMarkerKeepsItsHostAndWebFromLevelFortyOn) {
  for (int level : {39, 40}) {
    SCOPED_TRACE(level);
    // (6, 0) holds row 1 up once the group is gone.
    Start("N1,N1,N1:O7,N1,N1,N1,N3/N2,N2,N2,N2,N2,N2", level);
    PopAndWait(Row(0, 0, 5));
    EXPECT_EQ(Live(0, 0), nullptr);
    EXPECT_EQ(Live(4, 0), nullptr);
    EXPECT_EQ(Live(5, 0), nullptr);
    if (level >= 40) {
      ASSERT_NE(Live(2, 0), nullptr);
      EXPECT_EQ(Live(2, 0)->CurrentBubbleType, BT::Spider);
      for (int x : {1, 3}) {
        ASSERT_NE(Live(x, 0), nullptr) << x;
        EXPECT_EQ(Live(x, 0)->CurrentBubbleType, BT::Spider_Arround) << x;
      }
    } else {
      for (int x : {1, 2, 3}) EXPECT_EQ(Live(x, 0), nullptr) << x;
    }
    for (int x : {1, 2}) {
      ASSERT_NE(Live(x, 1), nullptr) << x;
      EXPECT_EQ(Live(x, 1)->CurrentBubbleType, BT::Spider_Arround) << x;
      EXPECT_EQ(Live(x, 1)->BeforeBubbleType, BT::Purple_Bubble) << x;
    }
    EXPECT_EQ(Live(0, 1)->CurrentBubbleType, BT::Purple_Bubble);
  }
}

// Riders go on plain bubbles from nine rows above the lowest occupied row down, never on rows 0 and 1.
TEST_F(Spawner, RiderCandidatesComeFromTheLowestTenRowsButTheTopTwo) {
  struct Case {
    int rows;
    std::set<int> want;
  } cases[] = {{13, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {11, {2, 3, 4, 5, 6, 7, 8, 9, 10}}, {2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Start(Rows(c.rows, "N1,N2"));
    EXPECT_EQ(RowsOf(Destroy().RiderCandidates()), c.want);
  }
}

// What never carries a rider: a marker, an overlay, a plug, a honey chip, another rider, a falling
// bubble, a block.
TEST_F(Spawner, RiderCandidatesLeaveOutEverythingButPlainBubbles) {
  Start(Rows(4, "N1,N1,N1,N1,N1,N1,N1,N1,N1,N1"));
  auto at = [](int x) { return Live(x, 3); };
  at(0)->CurrentObstacleType = OT::O3;
  at(1)->CurrentObstacleType = OT::O47;
  at(2)->CurrentPlugType = Define_GamePlay::PlugType::P1;
  at(3)->CurrentHoneyChipType = Define_GamePlay::HoneyChipType::T1;
  at(4)->isMosquito = true;
  at(5)->isDroping = true;
  at(6)->CurrentBubbleType = BT::O41;
  at(7)->CurrentObstacle = Define_GamePlay::CurrentObstacle::Spider_Arround;
  std::set<int> columns;
  for (const auto& r : Destroy().RiderCandidates())
    if (r->PosY == 3) columns.insert(r->PosX);
  EXPECT_EQ(columns, (std::set<int>{8, 9}));
}

// A kind spreads over at most its cap of candidates, each drawn once; fewer candidates all get one.
TEST_F(Spawner, SpreadsStopAtTheirCapsAndNeverDoubleUp) {
  struct Case {
    const char* what;
    void (GamePlay_DestroyBubble::*spread)();
    bool ::Bubble::*flag;
    int cap;
  } kinds[] = {{"ladybug", &GamePlay_DestroyBubble::SetLadyBubble, &::Bubble::isLadybug, 10},
               {"mosquito", &GamePlay_DestroyBubble::SetMosquitoBubble, &::Bubble::isMosquito, 5},
               {"mite", &GamePlay_DestroyBubble::SetMiteBubble, &::Bubble::isMite, 4},
               {"firefly", &GamePlay_DestroyBubble::SetFireFlyBubble, &::Bubble::isFireFly, 5}};
  // Rows 0 and 1 are never candidates: 2 + 11, 2 + 7 and 2 + 0 bubbles give 11, 7 and 0 candidates.
  const std::pair<std::string, int> boards[] = {
      {"N1,N1/N1,N1/N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1", 11}, {"N1,N1/N1,N1/N1,N1,N1,N1,N1,N1,N1", 7}, {"N1,N1/N1,N1", 0}};
  for (const auto& [map, candidates] : boards)
    for (const Case& k : kinds) {
      SCOPED_TRACE(std::string(k.what) + " with " + std::to_string(candidates));
      Start(map);
      (Destroy().*k.spread)();
      EXPECT_EQ(Riders(k.flag), std::min(k.cap, candidates));
    }
}

// A mosquito and a mite marker in one group: the mosquitoes come first, the mites go on other bubbles.
TEST_F(Spawner, LaterSpreadsOfOneTurnPassOverTheEarlierRiders) {
  // Row 2 (six plain bubbles) hangs from the greens of row 0, which stay.
  Start("N2,N2,N2,N1,N1,N1,N1,N1/0,0,N1,N1,N1,N1,N1/0,0,N1,N1,N1,N1,N1,N1");
  Live(0, 0)->CurrentObstacleType = OT::O11;
  Live(1, 0)->CurrentObstacleType = OT::O16;
  PopAndWait(Row(0, 0, 2));
  EXPECT_EQ(Riders(&::Bubble::isMosquito), 5);
  EXPECT_EQ(Riders(&::Bubble::isMite), 1);
  int both = 0;
  for (int x = 2; x < 8; ++x) both += Live(x, 2)->isMosquito && Live(x, 2)->isMite;
  EXPECT_EQ(both, 0);
  EXPECT_FALSE(Destroy().isMosquito);
  EXPECT_FALSE(Destroy().isMite);
}


// The spawner, marker by marker: which template comes out, under which parent, with which flag and
// sound, and what a second marker of the kind does (a single insect is strengthened, not doubled).
TEST_F(Spawner, EachMarkerBringsItsInsect) {
  using Flag = bool GamePlay_DestroyBubble::*;
  enum Parent { Field, Host, Holder, NoInsect };
  struct Case {
    OT marker;
    const char* templ;
    Parent parent;
    Flag flag;
    const char* sound;
    int afterRepeat;
  } cases[] = {
      {OT::O1, "Obstacle_Fly", Field, nullptr, nullptr, 2},
      {OT::O2, "Obstacle_Beetle", Field, &GamePlay_DestroyBubble::isBeetle, nullptr, 1},
      {OT::O3, "Obstacle_Ant", Field, &GamePlay_DestroyBubble::isAnt, "wb2_ant_start", 1},
      {OT::O4, "Obstacle_Scorpion", Field, nullptr, nullptr, 2},
      {OT::O6, "Obstacle_Flybug", Field, &GamePlay_DestroyBubble::isFlybug, "wb2_flybug_appear", 1},
      {OT::O7, "Obstacle_Spider", Host, nullptr, "wb2_spider_appear", 2},
      {OT::O9, "Obstacle_Cicada", Field, &GamePlay_DestroyBubble::isCicada, "wb2_cicada_start", 1},
      {OT::O10, "Obstacle_Butterfly", Field, nullptr, "wb2_butterfly_appear", 2},
      {OT::O13, "Obstacle_StinkBug", Field, &GamePlay_DestroyBubble::isStinkBug, nullptr, 1},
      {OT::O14, "Obstacle_Moth", Field, nullptr, "wb2_butterfly_appear", 2},
      {OT::O15, "Obstacle_DungBeetle", Field, &GamePlay_DestroyBubble::isDungBeetle_Animationing,
       "wb2_DungBeetle_Appear", 1},
      {OT::O17, "Obstacle_InsectBug", Holder, nullptr, nullptr, 1},
      {OT::O8, nullptr, NoInsect, &GamePlay_DestroyBubble::isLadybug, nullptr, 0},
      {OT::O11, nullptr, NoInsect, &GamePlay_DestroyBubble::isMosquito, nullptr, 0},
      {OT::O12, nullptr, NoInsect, &GamePlay_DestroyBubble::isFireFly, nullptr, 0},
      {OT::O16, nullptr, NoInsect, &GamePlay_DestroyBubble::isMite, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.marker));
    Start(Rows(6, "N1,N2,N3,N4,N1,N2,N3,N4"));
    GamePlay_DestroyBubble& d = Destroy();
    ::Bubble& host = *Live(2, 2);
    Combo().current_Combo = 2;
    TakeSounds();
    d.CheckObstacleBubble(c.marker, host);
    EXPECT_EQ(Combo().current_Combo, 0);
    auto sounds = TakeSounds();
    if (c.sound) {
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end()) << c.sound;
    }
    if (c.flag) {
      EXPECT_TRUE(d.*c.flag);
    }
    if (!c.templ) continue;
    ASSERT_EQ(Pool().SpawnedCount(c.templ), 1);
    engine::GameObject* insect = nullptr;
    for (engine::GameObject* o : Instances(c.templ))
      if (Pool().IsSpawned(*o)) insect = o;
    ASSERT_NE(insect, nullptr);
    engine::Transform* parent = insect->transform().parent();
    switch (c.parent) {
      case Field: EXPECT_EQ(parent, &d.Obstacle_Set->transform()); break;
      case Host: EXPECT_EQ(parent, &host.transform()); break;
      case Holder: EXPECT_EQ(parent, &world_->Find("Bubble_Set")->transform()); break;
      case NoInsect: break;
    }
    // A second marker of the kind (for the spider: on another bubble).
    d.CheckObstacleBubble(c.marker, c.marker == OT::O7 ? *Live(5, 4) : host);
    EXPECT_EQ(Pool().SpawnedCount(c.templ), c.afterRepeat);
  }
}

// Flies and dragonflies start at whole hundredths within the board's span; four dragonflies come 0.2 s
// apart, their sound after the fourth; a moth's depth comes from its instance number.
TEST_F(Spawner, FlySpotsAndTheDragonfliesTimeline) {
  Start(Rows(4, "N1,N2,N3,N4"));
  GamePlay_DestroyBubble& d = Destroy();
  for (int i = 0; i < 30; ++i) d.CheckObstacleBubble(OT::O1, *Live(0, 0));
  for (engine::GameObject* fly : Instances("Obstacle_Fly")) {
    const engine::Vec3 p = fly->transform().localPosition();
    EXPECT_GE(p.x, -2.8f);
    EXPECT_LE(p.x, 2.8f);
    EXPECT_GE(p.y, -0.7f);
    EXPECT_LE(p.y, 0.7f);
    EXPECT_NEAR(p.x * 100, std::round(p.x * 100), 1e-3);
    EXPECT_FLOAT_EQ(p.z, -10);
  }
  TakeSounds();
  d.CheckObstacleBubble(OT::O18, *Live(0, 0));
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_DragonFly"), 1);
  world_->Advance(0.41, 0.01);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_DragonFly"), 3);
  auto early = TakeSounds();
  EXPECT_EQ(std::find(early.begin(), early.end(), "wb2_dragonfly_appear"), early.end());
  world_->Advance(0.4, 0.01);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_DragonFly"), 4);
  auto late = TakeSounds();
  EXPECT_NE(std::find(late.begin(), late.end(), "wb2_dragonfly_appear"), late.end());

  d.CheckObstacleBubble(OT::O14, *Live(1, 1));
  for (engine::GameObject* moth : Instances("Obstacle_Moth")) {
    const int n = std::stoi(moth->name().substr(20));
    EXPECT_FLOAT_EQ(moth->transform().position().z, -230.0f - 2.0f * n);
  }
}

// Riders count their turns on the rows from 14 above the lowest occupied row down, every row when
// that is above row 1.
TEST_F(Spawner, RidersCountOnlyOnTheLowestFifteenRows) {
  struct Case {
    int rows;  // the lowest occupied row is rows - 1
    int firstCounting;
  } cases[] = {{21, 6}, {16, 1}, {15, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Start(Rows(c.rows, "N1,N2"));
    for (int y = 0; y < c.rows; ++y) Live(0, y)->SetLadybugBubble();
    Destroy().CheckObstacleCount();
    for (int y = 0; y < c.rows; ++y) {
      auto* r = Live(0, y)->LadyBug_Transform->GetComponent<Obstacle_Ladybug>();
      EXPECT_EQ(r->Ladybug_HP, y >= c.firstCounting ? 4 : 5) << y;
    }
  }
}

// The stage reset removes every spawned field insect at once (the ants once their pots are home) and
// passes over those already back in the pool; riders leave their hosts and larvae turn back.
TEST_F(Spawner, TheStageResetSweepsWhatIsStillOut) {
  Start(Rows(4, "N1,N2,N3,N4"));
  GamePlay_DestroyBubble& d = Destroy();
  d.CheckObstacleBubble(OT::O3, *Live(0, 0));
  d.CheckObstacleBubble(OT::O4, *Live(0, 0));
  d.CheckObstacleBubble(OT::O4, *Live(0, 0));
  // One scorpion is already back in the pool, still under the holder.
  engine::GameObject* gone = Instances("Obstacle_Scorpion").front();
  Pool().Despawn(*gone);
  ASSERT_EQ(gone->transform().parent(), &d.Obstacle_Set->transform());
  Live(1, 1)->SetMosquitoBubble();
  Live(2, 2)->SetLarvaBubble(false);
  world_->Advance(1.1, kFrame);
  ASSERT_EQ(Live(2, 2)->CurrentBubbleType, BT::Larva);

  d.Clean_Obstacle();
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Scorpion"), 0);
  // The ants wait for their pots to come home (1 s).
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Ant"), 1);
  EXPECT_TRUE(d.isAnt);
  EXPECT_EQ(Live(2, 2)->CurrentBubbleType, BT::Red_Bubble);
  world_->Advance(1.5, kFrame);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Ant"), 0);
  EXPECT_FALSE(d.isAnt);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Mosquito"), 0);
  EXPECT_FALSE(Live(1, 1)->Mosquito_Transform);
}


// The swatter's message and the stage reset over a field holding every field insect: each insect is
// back in the pool once (also one that was already leaving when the message came again), the flags
// are cleared, and the cannon's limits, the pots and the shooter's pictures are given back.
TEST_F(Spawner, TheSwatterAndTheResetClearAFieldOfEveryInsect) {
  const OT markers[] = {OT::O1, OT::O2, OT::O3, OT::O4, OT::O6, OT::O9, OT::O10, OT::O13, OT::O14, OT::O15, OT::O18};
  const char* templates[] = {"Obstacle_Fly",    "Obstacle_Beetle",   "Obstacle_Ant",        "Obstacle_Scorpion",
                             "Obstacle_Flybug", "Obstacle_Cicada",   "Obstacle_Butterfly",  "Obstacle_StinkBug",
                             "Obstacle_Moth",   "Obstacle_DungBeetle", "Obstacle_DragonFly"};
  for (bool swatter : {true, false}) {
    SCOPED_TRACE(swatter ? "swatter" : "reset");
    Start(Rows(6, "N1,N2,N3,N4,N1,N2,N3,N4"));
    GamePlay_DestroyBubble& d = Destroy();
    engine::GameObject* holes[] = {world_->Find("Hole_1"), world_->Find("Hole_5")};
    const engine::Vec3 home[] = {holes[0]->transform().localPosition(), holes[1]->transform().localPosition()};
    for (OT m : markers) d.CheckObstacleBubble(m, *Live(2, 2));
    world_->Advance(4.0, kFrame);  // the dragonflies are out and the dung beetle has arrived
    ASSERT_TRUE(d.isDungBeetle);
    auto* canon = world_->Find("Canon_Top")->GetComponent<GamePlay_Canon_Top>();
    EXPECT_TRUE(canon->L_Aim != 60 || canon->R_Aim != 300);
    if (swatter) {
      // Twice, 0.05 s apart: insects already leaving get the message again.
      for (int round = 0; round < 2; ++round) {
        std::vector<engine::GameObject*> field;
        for (engine::Transform* c : d.Obstacle_Set->transform().childList())
          if (Pool().IsSpawned(c->gameObject())) field.push_back(&c->gameObject());
        for (engine::GameObject* o : field) o->SendMessage("Kill_Start", {}, engine::SendMessageOptions::DontRequireReceiver);
        world_->Advance(0.05, kFrame);
      }
    } else {
      d.Clean_Obstacle();
    }
    world_->Advance(2.5, kFrame);
    for (const char* t : templates) EXPECT_EQ(Pool().SpawnedCount(t), 0) << t;
    for (bool GamePlay_DestroyBubble::*flag :
         {&GamePlay_DestroyBubble::isAnt, &GamePlay_DestroyBubble::isBeetle, &GamePlay_DestroyBubble::isFlybug,
          &GamePlay_DestroyBubble::isCicada, &GamePlay_DestroyBubble::isDungBeetle,
          &GamePlay_DestroyBubble::isDungBeetle_Animationing})
      EXPECT_FALSE(d.*flag);
    EXPECT_FLOAT_EQ(canon->L_Aim, 60);
    EXPECT_FLOAT_EQ(canon->R_Aim, 300);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(holes[i]->transform().localPosition().x, home[i].x, 1e-3) << i;
      EXPECT_NEAR(holes[i]->transform().localPosition().y, home[i].y, 1e-3) << i;
    }
    if (::Bubble* ready = Shoot().mReadyBubble.get()) { EXPECT_NE(ready->ImageSprite(), "Bubble_Dung"); }
  }
}

}  // namespace spawner_suite
