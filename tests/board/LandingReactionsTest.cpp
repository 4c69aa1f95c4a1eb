// What a landing or a pop does to the special bubbles around it: the spider, spike and tornado finders,
// the spike's and the tornado's reactions, and the larva, spider-host and web routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GameUtils.h"
#include "engine/physics/CircleCollider2D.h"
#include "stage/GamePlay_ComboManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using GPD = GamePlayDatas;
using engine::Vec3;

namespace landing_suite {

constexpr double kFrame = 1.0 / 60;

class Landing : public PlayFixture {
 protected:
  void Start(const std::string& map, int controller = 1) {
    BuildMap(map, controller);
    world_->Advance(3.2);
    ClearQueue();
    GPD::CURRENT_STATE = GPD::STATE_READY;
    TakeSounds();
  }
  engine::GameObject& Obj(const char* name) { return *world_->Find(name); }
  GamePlay_DestroyBubble& Destroy() { return *Obj("GamePlay_DestroyBubble").GetComponent<GamePlay_DestroyBubble>(); }
  static ::Bubble* Live(int x, int y) {
    auto* cell = GPD::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// A shot of `kind` that lands at cell (x, y): fired, then met there.
  ::Bubble& LandAt(int x, int y, BT kind) {
    engine::GameObject& slot = Obj("Shoot_StartPos");
    ::Bubble& b = *Pool().Spawn("Yellow_Bubble", &slot.transform())->GetComponent<::Bubble>();
    b.CurrentBubbleType = kind;
    b.SetBubbleImg();
    b.Shoot();
    b.transform().SetPosition(Obj("Bubble_Board").transform().TransformPoint(GameUtils::GetPosXY(x, y)));
    b.CheckCollision_Process(*b.mCircleCollider2D);
    return b;
  }
  bool InPool(const ::Bubble& b) { return !Pool().IsSpawned(b.gameObject()); }
  /// The child of `b` that is an instance of the template `name`, or nullptr.
  static engine::Transform* Child(::Bubble& b, const std::string& name) {
    for (engine::Transform* c : b.transform().childList())
      if (c->gameObject().name().rfind(name + "(", 0) == 0) return c;
    return nullptr;
  }
};

// Each finder sees its kind on all six sides of a bubble of an even and of an odd row, and nothing
// beyond them; cells off the board are passed over.
TEST_F(Landing, FindersSeeTheirKindOnEverySideOnly) {
  Start("N1,N1,N1,N1,N1/N1,N1,N1,N1/N1,N1,N1,N1,N1/N1,N1,N1,N1");
  struct Finder {
    const char* what;
    BT kind;
    bool (::Bubble::*find)();
  } finders[] = {{"spider", BT::Spider, &::Bubble::CheckSpiderArround},
                 {"spike", BT::O45, &::Bubble::CheckSpikeArround},
                 {"tornado", BT::O46, &::Bubble::CheckTornadoArround}};
  const std::pair<int, int> centres[] = {{2, 2}, {1, 1}, {0, 2}};
  for (const Finder& f : finders)
    for (auto [cx, cy] : centres) {
      SCOPED_TRACE(std::string(f.what) + " around " + std::to_string(cx) + "," + std::to_string(cy));
      ::Bubble& centre = *Live(cx, cy);
      for (const GameUtils::Cell& c : GameUtils::Neighbours(cx, cy)) {
        ::Bubble* n = Live(c.x, c.y);
        if (!n) continue;  // off the board
        n->CurrentBubbleType = f.kind;
        EXPECT_TRUE((centre.*f.find)()) << c.x << "," << c.y;
        if (f.kind == BT::O46) { EXPECT_EQ(centre.FindTornadoBubble.get(), n); }
        n->CurrentBubbleType = BT::Green_Bubble;
      }
      // The cell two columns away on the same row is no neighbour.
      if (::Bubble* far = Live(cx + 2, cy)) {
        far->CurrentBubbleType = f.kind;
        EXPECT_FALSE((centre.*f.find)());
        far->CurrentBubbleType = BT::Green_Bubble;
      }
    }
  // The first tornado in scan order is the one kept.
  ::Bubble& centre = *Live(2, 2);
  Live(3, 2)->CurrentBubbleType = BT::O46;  // scanned second
  Live(2, 1)->CurrentBubbleType = BT::O46;  // scanned last
  EXPECT_TRUE(centre.CheckTornadoArround());
  EXPECT_EQ(centre.FindTornadoBubble.get(), Live(3, 2));
}

// A shot landing beside a spike is destroyed at once and the turn comes back; beside a spike and a
// tornado the spike wins.
TEST_F(Landing, SpikeDestroysTheShotAndBeatsTheTornado) {
  for (bool withTornado : {false, true}) {
    SCOPED_TRACE(withTornado ? "spike and tornado" : "spike");
    Start(withTornado ? "N1,R1:O45,R1:O46,N2" : "N1,R1:O45,0,N2");
    ::Bubble& shot = LandAt(1, 1, BT::Red_Bubble);  // below (1, 0) and (2, 0)
    EXPECT_TRUE(InPool(shot));
    EXPECT_EQ(Live(1, 1), nullptr);
    EXPECT_NE(Live(1, 0), nullptr);  // the spike stays
    auto sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wb2_spikebubble_destroy"), sounds.end());
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "wb2_tornado_hole"), sounds.end());
    EXPECT_NE(GPD::CURRENT_STATE, GPD::STATE_TORNADO);
  }
}

// Beside a tornado the shot is pulled in: STATE_TORNADO for the half second of the pull, then the shot
// is popped and the turn goes on.
TEST_F(Landing, TornadoPullsTheShotInAndThenPopsIt) {
  Start("N1,R1:O46,0,N2");
  Shoot().ballCount = 5;
  Shoot().FirstReadyBubble();  // a next bubble to bring up once the turn goes on
  ::Bubble& shot = LandAt(1, 1, BT::Red_Bubble);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_TORNADO);
  EXPECT_TRUE(shot.isTornading);
  EXPECT_FLOAT_EQ(shot.transform().position().z, -203);
  ::Bubble& tornado = *Live(1, 0);
  EXPECT_TRUE(tornado.Tornado_Collision.get()->activeSelf());
  world_->Advance(0.45, kFrame);
  EXPECT_EQ(Live(1, 1), &shot);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_TORNADO);
  world_->Advance(0.1, kFrame);
  EXPECT_TRUE(InPool(shot));
  EXPECT_EQ(Live(1, 1), nullptr);
  EXPECT_TRUE(tornado.Tornado_Default.get()->activeSelf());
  EXPECT_FALSE(tornado.Tornado_Collision.get()->activeSelf());
  world_->Advance(0.3, kFrame);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// A match beside a wooden block breaks it with the group.
TEST_F(Landing, AMatchBesideWoodBreaksIt) {
  Start("N1,N1,R1:O42,N2");
  LandAt(1, 1, BT::Green_Bubble);
  world_->Advance(0.6, kFrame);
  EXPECT_EQ(Live(2, 0), nullptr);
  EXPECT_NE(Live(3, 0), nullptr);
}

// The three routines: the kind changes after 0.5 s with the colour kept, the effect shows for 0.5 s,
// then the picture; the web also loses the combo at once and hands back only the spider's hold.
TEST_F(Landing, LarvaSpiderAndWebRoutinesRunOnTheClock) {
  struct Case {
    const char* what;
    void (*start)(::Bubble&);
    BT kind;
    const char* effect;
    const char* picture;
  } cases[] = {
      {"larva", [](::Bubble& b) { b.SetLarvaBubble(true); }, BT::Larva, "Eff_Larva", "Cocoon_A"},
      {"spider", [](::Bubble& b) { b.SetSpiderBubble(); }, BT::Spider, "Eff_Spider_ball", "spider_ball"},
      {"web", [](::Bubble& b) { b.SetSpiderArroundBubble(); }, BT::Spider_Arround, "Eff_Spider_ball", "spider_ball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start("N3:O5,N2");
    ::Bubble& b = *Live(0, 0);
    const BT colour = b.CurrentBubbleType;
    c.start(b);
    world_->Advance(0.45, kFrame);
    EXPECT_EQ(b.CurrentBubbleType, colour);
    world_->Advance(0.1, kFrame);
    EXPECT_EQ(b.CurrentBubbleType, c.kind);
    EXPECT_EQ(b.BeforeBubbleType, colour);
    engine::Transform* fx = Child(b, c.effect);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    world_->Advance(0.5, kFrame);
    EXPECT_EQ(b.ImageSprite(), c.picture);
    EXPECT_EQ(b.MarkerSprite(), "");
    EXPECT_FALSE(Pool().IsSpawned(fx->gameObject()));
    // The bubble gets its colour back, a larva with its leaving effect for half a second.
    b.ReturnBeforeColor();
    EXPECT_EQ(b.CurrentBubbleType, colour);
    engine::Transform* gone = Child(b, "Eff_Larva_disappear");
    EXPECT_EQ(gone != nullptr && Pool().IsSpawned(gone->gameObject()), c.kind == BT::Larva);
    world_->Advance(0.55, kFrame);
    if (gone) { EXPECT_FALSE(Pool().IsSpawned(gone->gameObject())); }
  }
}

// A bubble already a larva, host or web keeps the colour it had first; a host is never webbed; the web's
// hand-back lifts only a hold of STATE_CHANGING.
TEST_F(Landing, TemporaryKindsKeepTheFirstColourAndTheWebLiftsOnlyTheSpidersHold) {
  Start("N3,N2,N1");
  ::Bubble& larva = *Live(0, 0);
  larva.SetLarvaBubble(false);
  world_->Advance(1.05, kFrame);
  larva.SetSpiderArroundBubble();
  world_->Advance(1.05, kFrame);
  EXPECT_EQ(larva.CurrentBubbleType, BT::Spider_Arround);
  EXPECT_EQ(larva.BeforeBubbleType, BT::Red_Bubble);

  ::Bubble& host = *Live(1, 0);
  host.SetSpiderBubble();
  world_->Advance(1.05, kFrame);
  host.SetSpiderArroundBubble();
  world_->Advance(1.05, kFrame);
  EXPECT_EQ(host.CurrentBubbleType, BT::Spider);
  EXPECT_EQ(host.BeforeBubbleType, BT::Purple_Bubble);

  struct Hold {
    int state;
    int after;
  } holds[] = {{GPD::STATE_CHANGING, GPD::STATE_READY},
               {GPD::STATE_SHOOT, GPD::STATE_SHOOT},
               {GPD::STATE_FAILED, GPD::STATE_FAILED}};
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.state);
    ::Bubble& web = *Live(2, 0);
    web.ReturnBeforeColor();
    web.SetSpiderArroundBubble();
    GPD::CURRENT_STATE = h.state;
    world_->Advance(1.05, kFrame);
    EXPECT_EQ(GPD::CURRENT_STATE, h.after);
  }
}

}  // namespace landing_suite
