#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "engine/physics/CircleCollider2D.h"
#include "obstacles/Obstacle_Crystal.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_Ice.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using CT = Define_GamePlay::CollectType;
using PT = Define_GamePlay::PlugType;

namespace bubble_suite {

// The suite is named after the class under test; inside it the component is ::Bubble.
class Bubble : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    BuildMap("0");  // the play scene with an empty board
  }
  ::Bubble& Spawn(const char* templateName = "Blue_Bubble") {
    engine::GameObject* board = world_->Find("Bubble_Board");
    engine::GameObject* o = Pool().Spawn(templateName, &board->transform());
    return *o->GetComponent<::Bubble>();
  }
  static bool Active(const engine::ObjectRef& r) { return r.get() && r.get()->activeSelf(); }
};

TEST_F(Bubble, PictureRuleTable) {
  struct Case {
    BT kind;
    OT marker;
    CT collect;
    PT plug;
    int posX;
    const char* image;  // sprite of BubbleImg; "" where the rule leaves it as it was
    bool imageShown;
    const char* markerSprite;  // "" when the marker picture is hidden
    BT kindAfter;
    PT plugAfter;
    CT collectAfter;
  } cases[] = {
      {BT::Green_Bubble, OT::None, CT::None, PT::None, 0, "Bubble_Green", true, "", BT::Green_Bubble, PT::None, CT::None},
      {BT::Yellow_Bubble, OT::None, CT::None, PT::None, 0, "Bubble_Yellow", true, "", BT::Yellow_Bubble, PT::None, CT::None},
      {BT::Green_Bubble, OT::O1, CT::None, PT::None, 0, "Bubble_Green", true, "Bubble_character_01_Fly", BT::Green_Bubble, PT::None, CT::None},
      {BT::Red_Bubble, OT::O18, CT::None, PT::None, 0, "Bubble_Red", true, "Bubble_character_18_Dragonfly", BT::Red_Bubble, PT::None, CT::None},
      {BT::Purple_Bubble, OT::O4, CT::None, PT::None, 0, "Bubble_Purple", true, "Bubble_character_04_Scolpion", BT::Purple_Bubble, PT::None, CT::None},
      // A marker without a picture of its own hides the marker picture.
      {BT::Green_Bubble, OT::O19, CT::None, PT::None, 0, "Bubble_Green", true, "", BT::Green_Bubble, PT::None, CT::None},
      {BT::O41, OT::O41, CT::None, PT::None, 0, "Bubble_O41", true, "", BT::O41, PT::None, CT::None},
      {BT::O44, OT::O44, CT::None, PT::None, 0, "Bubble_O44", true, "", BT::O44, PT::None, CT::None},
      {BT::O45, OT::O45, CT::None, PT::None, 0, "Bubble_O43", false, "", BT::O45, PT::None, CT::None},
      // The bomb marker makes a bomb: inactive off the board, active on it.
      {BT::Green_Bubble, OT::M1, CT::None, PT::None, -1, "Bubble_bomb", true, "", BT::M1, PT::None, CT::None},
      {BT::M1, OT::M1, CT::None, PT::None, 4, "Bubble_bomb_active", true, "", BT::M1, PT::None, CT::None},
      {BT::FireBall, OT::None, CT::None, PT::None, -1, "Item_Fire", true, "", BT::FireBall, PT::None, CT::None},
      {BT::RainBowBall, OT::None, CT::None, PT::None, -1, "Item_Rainbow", true, "", BT::RainBowBall, PT::None, CT::None},
      {BT::FeatherBall, OT::None, CT::None, PT::None, -1, "Bubble_Feather", true, "", BT::FeatherBall, PT::None, CT::None},
      // A plug takes the colour's plug picture and number; a beehive cell once coloured does the same.
      {BT::Red_Bubble, OT::None, CT::None, PT::P3, 0, "Plug_Red", true, "", BT::Red_Bubble, PT::P3, CT::None},
      {BT::Purple_Bubble, OT::None, CT::None, PT::P5, 0, "Plug_Purple", true, "", BT::Purple_Bubble, PT::P2, CT::None},
      // A plug of no colour changes nothing.
      {BT::None, OT::None, CT::None, PT::P5, 0, "", true, "", BT::None, PT::P5, CT::None},
      {BT::Q1, OT::None, CT::Q1, PT::None, 0, "Collect_1", false, "", BT::Q1, PT::None, CT::Q1},
      {BT::Q3, OT::None, CT::Q4, PT::None, 0, "Collect_6", false, "", BT::Q3, PT::None, CT::Q3},
      {BT::Spider, OT::None, CT::None, PT::None, 0, "spider_ball", true, "", BT::Spider, PT::None, CT::None},
      {BT::Larva, OT::None, CT::None, PT::None, 0, "Cocoon_A", true, "", BT::Larva, PT::None, CT::None},
      {BT::D1, OT::None, CT::None, PT::None, 0, "", false, "", BT::D1, PT::None, CT::None},
      // A crystal block has no picture of its own: the template's, never a previous use's.
      {BT::O48, OT::O48, CT::None, PT::None, 0, "Bubble_Blue", true, "", BT::O48, PT::None, CT::None},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    ::Bubble& b = Spawn();
    // A previous use of the pooled object left a green picture and a marker icon.
    b.CurrentBubbleType = BT::Green_Bubble;
    b.CurrentObstacleType = OT::O2;
    b.SetBubbleImg();
    b.CurrentObstacleType = OT::None;

    b.CurrentBubbleType = c.kind;
    b.CurrentObstacleType = c.marker;
    b.CurrentCollectType = c.collect;
    b.CurrentPlugType = c.plug;
    b.PosX = c.posX;
    b.SetBubbleImg();
    if (*c.image) {
      EXPECT_EQ(b.ImageSprite(), c.image);
    }
    EXPECT_EQ(b.IsImageShown(), c.imageShown);
    EXPECT_EQ(b.MarkerSprite(), c.markerSprite);
    EXPECT_EQ(b.CurrentBubbleType, c.kindAfter);
    EXPECT_EQ(b.CurrentPlugType, c.plugAfter);
    EXPECT_EQ(b.CurrentCollectType, c.collectAfter);
    EXPECT_TRUE(b.mCircleCollider2D->enabled());
  }
}

TEST_F(Bubble, BombOnTheBoardSitsInFrontAndCollectBubblesGetTheirBees) {
  ::Bubble& bomb = Spawn();
  bomb.CurrentBubbleType = BT::M1;
  bomb.PosX = 2;
  bomb.SetBubbleImg();
  EXPECT_FLOAT_EQ(bomb.BubbleImg->transform().localPosition().z, -0.1f);

  ::Bubble& bee = Spawn();
  bee.CurrentBubbleType = BT::Q2;
  bee.CurrentCollectType = CT::Q2;
  bee.SetBubbleImg();
  ASSERT_TRUE(bee.Bee_Anim && bee.Bee_Bubble && bee.Bee_Anim_Goal);
  EXPECT_EQ(bee.Bee_Anim->name().rfind("Obstacle_Workbee(Clone)", 0), 0u);
  EXPECT_EQ(bee.Bee_Bubble->name().rfind("Obstacle_Workbee_bubble(Clone)", 0), 0u);
  EXPECT_EQ(bee.Bee_Anim_Goal->name().rfind("Obstacle_Workbee_re(Clone)", 0), 0u);
  EXPECT_EQ(bee.Bee_Anim->transform().localPosition(), (engine::Vec3{0, -0.34f, -1}));
  EXPECT_EQ(bee.Bee_Anim_Goal->transform().localPosition(), (engine::Vec3{0, -0.34f, -10}));
  EXPECT_FALSE(bee.Bee_Anim_Goal->activeSelf());
  EXPECT_TRUE(bee.Bee_Anim->activeSelf());
  // A second refresh replaces the bees rather than stacking a second set.
  bee.SetBubbleImg();
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Workbee"), 1);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Workbee_re"), 1);
}

TEST_F(Bubble, OverlaysOfIceCrystalAndSmoke) {
  ::Bubble& ice = Spawn("Green_Bubble");
  ice.CurrentBubbleType = BT::Green_Bubble;
  ice.CurrentObstacleType = OT::O47;
  ice.SetBubbleImg();
  ASSERT_TRUE(ice.Ice_Bubble);
  EXPECT_EQ(ice.BeforeBubbleType, BT::Green_Bubble);
  EXPECT_EQ(ice.CurrentObstacleType, OT::O47);
  EXPECT_EQ(ice.Ice_Bubble->transform().localScale(), (engine::Vec3{1.4f, 1.4f, 1.4f}));
  EXPECT_EQ(ice.Ice_Bubble->transform().localPosition(), (engine::Vec3{0, 0, -0.1f}));
  EXPECT_EQ(ice.MarkerSprite(), "");
  engine::GameObject* iceCover = ice.Ice_Bubble.get();
  auto* cover = iceCover->GetComponent<Obstacle_Ice>();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->Appear_Anim->activeSelf());  // the cover appears

  // Thawing restores the kept colour and hands the ice its break.
  ice.ReturnBeforeColor();
  EXPECT_TRUE(cover->Break_Anim->activeSelf());
  EXPECT_FALSE(cover->Appear_Anim->activeSelf());
  EXPECT_FALSE(ice.Ice_Bubble);
  EXPECT_EQ(ice.CurrentBubbleType, BT::Green_Bubble);
  EXPECT_EQ(ice.CurrentObstacleType, OT::None);
  EXPECT_EQ(ice.ImageSprite(), "Bubble_Green");

  ::Bubble& crystal = Spawn("Yellow_Bubble");
  crystal.CurrentBubbleType = BT::Yellow_Bubble;
  crystal.CurrentObstacleType = OT::O48;
  crystal.SetBubbleImg();
  EXPECT_TRUE(crystal.isCrystal);
  EXPECT_FALSE(crystal.IsImageShown());
  ASSERT_TRUE(crystal.CurrentCrystal_Effect && crystal.NewCrystal_Effect);
  EXPECT_EQ(crystal.CurrentCrystal_Effect->name().rfind("Obstacle_Crystal_Y", 0), 0u);
  EXPECT_NE(crystal.CrystalBubbleType, BT::Yellow_Bubble);
  EXPECT_EQ(crystal.CurrentCrystal_Effect->transform().localPosition().z, -1.0f);
  auto* cur = crystal.CurrentCrystal_Effect->GetComponent<Obstacle_Crystal>();
  ASSERT_NE(cur, nullptr);
  EXPECT_EQ(cur->_bubble.get(), &crystal);
  EXPECT_TRUE(cur->Idle_Anim->activeSelf());

  // A turn swaps the colours and the overlays' roles.
  BT other = crystal.CrystalBubbleType;
  engine::GameObject* oldCurrent = crystal.CurrentCrystal_Effect.get();
  crystal.ChangeCrystal_Bubble();
  EXPECT_EQ(crystal.CurrentBubbleType, other);
  EXPECT_EQ(crystal.CrystalBubbleType, BT::Yellow_Bubble);
  EXPECT_EQ(crystal.BeforeBubbleType, BT::Yellow_Bubble);
  EXPECT_EQ(crystal.NewCrystal_Effect.get(), oldCurrent);
  EXPECT_EQ(oldCurrent->transform().localPosition(), (engine::Vec3{0, 0, -0.2f}));
  EXPECT_EQ(crystal.CurrentCrystal_Effect->transform().localPosition(), (engine::Vec3{0, 0, -0.1f}));
  EXPECT_TRUE(cur->Change_Anim->activeSelf());  // the overlay just left shows the change
  EXPECT_FALSE(cur->Idle_Anim->activeSelf());
  EXPECT_TRUE(crystal.CurrentCrystal_Effect->GetComponent<Obstacle_Crystal>()->Idle_Anim->activeSelf());

  // Releasing the crystal returns both overlays.
  crystal.DespawnCrystalBubble();
  EXPECT_FALSE(crystal.isCrystal);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Crystal_Y"), 0);

  ::Bubble& smoke = Spawn("Purple_Bubble");
  smoke.CurrentBubbleType = BT::Purple_Bubble;
  smoke.CurrentObstacleType = OT::O49;
  smoke.SetBubbleImg();
  EXPECT_TRUE(smoke.isSmoke);
  EXPECT_FALSE(smoke.IsImageShown());
  ASSERT_TRUE(smoke.Smoke_Transform);
  EXPECT_EQ(smoke.Smoke_Transform->transform().localScale(), (engine::Vec3{1.3f, 1.3f, 1}));
  smoke.ReturnSmokeColor();
  EXPECT_FALSE(smoke.Smoke_Transform);
  EXPECT_EQ(smoke.CurrentObstacleType, OT::None);
  EXPECT_TRUE(smoke.IsImageShown());
  world_->Advance(0.6);  // the smoke clears, then goes back to the pool
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Smoke"), 0);
}

TEST_F(Bubble, CrystalsOfOneColourShareTheirPartnerColour) {
  for (int round = 0; round < 20; ++round) {
    ::Bubble& a = Spawn("Red_Bubble");
    ::Bubble& b = Spawn("Red_Bubble");
    for (::Bubble* x : {&a, &b}) {
      x->CurrentBubbleType = BT::Red_Bubble;
      x->CurrentObstacleType = OT::O48;
      x->SetBubbleImg();
    }
    EXPECT_EQ(a.CrystalBubbleType, b.CrystalBubbleType);
    EXPECT_NE(a.CrystalBubbleType, BT::Red_Bubble);
  }
}

TEST_F(Bubble, TornadoAppearsThenIdles) {
  ::Bubble& t = Spawn();
  t.CurrentBubbleType = BT::O46;
  t.CurrentObstacleType = OT::O46;
  t.SetBubbleImg();
  ASSERT_TRUE(t.Tornado_Bubble && t.Tornado_Appear && t.Tornado_Default && t.Tornado_Collision);
  EXPECT_FALSE(t.IsImageShown());
  EXPECT_EQ(t.Tornado_Bubble->transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_TRUE(Active(t.Tornado_Appear));
  EXPECT_FALSE(Active(t.Tornado_Default));
  world_->Advance(0.6);
  EXPECT_FALSE(Active(t.Tornado_Appear));
  EXPECT_TRUE(Active(t.Tornado_Default));
  EXPECT_FALSE(Active(t.Tornado_Collision));
  // The next refresh of another kind gives the tornado back and shows the picture again.
  t.CurrentBubbleType = BT::Green_Bubble;
  t.CurrentObstacleType = OT::None;
  t.SetBubbleImg();
  EXPECT_FALSE(t.Tornado_Bubble);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Tornado"), 0);
  EXPECT_TRUE(t.IsImageShown());
}

TEST_F(Bubble, HoneyChipNeverKeepsItsColour) {
  ::Bubble& chip = Spawn("HoneyChip");
  chip.CurrentBubbleType = BT::T1;
  chip.CurrentHoneyChipType = Define_GamePlay::HoneyChipType::T1;
  chip.SetBubbleImg();
  EXPECT_EQ(chip.ImageSprite(), "HoneyChip");
  for (int i = 0; i < 50; ++i) {
    auto before = chip.CurrentHoneyChipColorType;
    chip.SetHoneyChipImg();
    EXPECT_NE(chip.CurrentHoneyChipColorType, before);
    int shown = 0;
    engine::GameObject* faces[] = {chip.Honeychip_Green, chip.Honeychip_Purple, chip.Honeychip_Red, chip.Honeychip_Yellow};
    for (int f = 0; f < 4; ++f)
      if (faces[f]->activeSelf()) {
        ++shown;
        EXPECT_EQ(f + 1, static_cast<int>(chip.CurrentHoneyChipColorType));
      }
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(Bubble, RidersArePlacedAndReleased) {
  ::Bubble& b = Spawn("Green_Bubble");
  b.CurrentBubbleType = BT::Green_Bubble;
  b.SetBubbleImg();
  TakeSounds();
  b.SetMosquitoBubble();
  ASSERT_TRUE(b.Mosquito_Transform);
  EXPECT_TRUE(b.isMosquito);
  EXPECT_EQ(b.CurrentObstacle, Define_GamePlay::CurrentObstacle::Mosquito);
  EXPECT_EQ(b.Mosquito_Transform->transform().localPosition(), (engine::Vec3{0, 0, -4}));
  EXPECT_EQ(b.Mosquito_Transform->GetComponent<Obstacle_Mosquito>()->_bubble.get(), &b);

  ::Bubble& l = Spawn("Red_Bubble");
  l.SetLadybugBubble();
  EXPECT_EQ(l.LadyBug_Transform->transform().localScale(), (engine::Vec3{2, 1.8f, 1.8f}));
  ASSERT_NE(l.LadyBug_Transform->GetComponent<Obstacle_Ladybug>(), nullptr);  // the ladybug keeps no host

  ::Bubble& f = Spawn("Red_Bubble");
  f.SetFireFlyBubble();
  EXPECT_EQ(f.FireFly_Transform->transform().localPosition(), (engine::Vec3{0.2f, 0.15f, -4}));
  ::Bubble& m = Spawn("Blue_Bubble");
  m.SetMiteBubble();
  EXPECT_EQ(m.Mite_Transform->transform().localScale(), (engine::Vec3{1.4f, 1.4f, 1.4f}));
  // Each rider announces itself (the mite with its counting sound).
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_mosquito_appear", "wb2_ladybug_start",
                                                     "wb2_FireFly_Appear", "wb2_Mite_Count"}));

  b.DespawnMosquitoBubble();
  EXPECT_FALSE(b.isMosquito);
  EXPECT_EQ(b.CurrentObstacle, Define_GamePlay::CurrentObstacle::None);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Mosquito"), 0);
  // The next refresh releases any rider left (Init); only a firefly leaves with a sound, and a
  // release with nothing to release is silent.
  l.SetBubbleImg();
  f.SetBubbleImg();
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Ladybug"), 0);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_FireFly"), 0);
  f.DespawnFireFlyBubble();
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_FireFly_Die"}));
}

// Each rider is started (its Init: a reused rider's count starts afresh) once it sits on its host, and
// told its host where it keeps one; the host holds it as its rider.
TEST_F(Bubble, RiderSetUpStartsTheRiderOnItsHost) {
  using Host = ::Bubble;
  using Kind = Define_GamePlay::CurrentObstacle;
  using engine::GameObject;
  struct Case {
    const char* templateName;
    void (Host::*attach)();
    engine::ObjectRef Host::*field;
    bool Host::*flag;
    Kind kind;
    Host* (*hostOf)(GameObject&);  // nullptr for a rider that keeps no host
    int* (*count)(GameObject&);    // nullptr for a rider without a count
    int start;
  };
  const Case cases[] = {
      {"Obstacle_Ladybug", &Host::SetLadybugBubble, &Host::LadyBug_Transform, &Host::isLadybug, Kind::LadyBug, nullptr,
       [](GameObject& o) { return &o.GetComponent<Obstacle_Ladybug>()->Ladybug_HP; }, Obstacle_Ladybug::kStartCount},
      {"Obstacle_Mosquito", &Host::SetMosquitoBubble, &Host::Mosquito_Transform, &Host::isMosquito, Kind::Mosquito,
       [](GameObject& o) { return o.GetComponent<Obstacle_Mosquito>()->_bubble.get(); },
       [](GameObject& o) { return &o.GetComponent<Obstacle_Mosquito>()->Mosquito_HP; }, Obstacle_Mosquito::kStartCount},
      {"Obstacle_Mite", &Host::SetMiteBubble, &Host::Mite_Transform, &Host::isMite, Kind::Mite,
       [](GameObject& o) { return o.GetComponent<Obstacle_Mite>()->_bubble.get(); },
       [](GameObject& o) { return &o.GetComponent<Obstacle_Mite>()->Mite_HP; }, Obstacle_Mite::kStartCount},
      {"Obstacle_FireFly", &Host::SetFireFlyBubble, &Host::FireFly_Transform, &Host::isFireFly, Kind::FireFly,
       [](GameObject& o) { return o.GetComponent<Obstacle_FireFly>()->_bubble.get(); }, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    // A first placing, its count run down, then released: the next placing reuses the same rider.
    Host& first = Spawn("Green_Bubble");
    (first.*c.attach)();
    GameObject* used = (first.*c.field).get();
    ASSERT_NE(used, nullptr);
    if (c.count) *c.count(*used) = 1;
    first.SetBubbleImg();  // the refresh releases the rider
    Host& b = Spawn("Green_Bubble");
    (b.*c.attach)();
    GameObject* rider = (b.*c.field).get();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider, used);
    EXPECT_EQ(rider->name().rfind(std::string(c.templateName) + "(Clone)", 0), 0u);
    EXPECT_EQ(rider->transform().parent(), &b.transform());
    EXPECT_TRUE(b.*c.flag);
    EXPECT_EQ(b.CurrentObstacle, c.kind);
    if (c.count) {
      EXPECT_EQ(*c.count(*rider), c.start);
    }
    if (c.hostOf) {
      EXPECT_EQ(c.hostOf(*rider), &b);
    }
  }
}

// Giving back the kept kind also forgets it: a later refresh or freeze starts from nothing kept.
TEST_F(Bubble, ReturnBeforeColorGivesBackAndForgetsTheKeptKind) {
  struct Case {
    const char* name;
    BT kind;
    OT marker;
    BT kept;  // BeforeBubbleType before the refresh (the ice keeps the colour itself)
    BT back;
    const char* sprite;
  } cases[] = {
      {"ice", BT::Green_Bubble, OT::O47, BT::None, BT::Green_Bubble, "Bubble_Green"},
      {"web", BT::Spider_Arround, OT::None, BT::Red_Bubble, BT::Red_Bubble, "Bubble_Red"},
      {"spider", BT::Spider, OT::None, BT::Purple_Bubble, BT::Purple_Bubble, "Bubble_Purple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Bubble& b = Spawn("Blue_Bubble");
    b.CurrentBubbleType = c.kind;
    b.CurrentObstacleType = c.marker;
    b.BeforeBubbleType = c.kept;
    b.SetBubbleImg();
    ASSERT_EQ(b.BeforeBubbleType, c.back);
    b.ReturnBeforeColor();
    EXPECT_EQ(b.CurrentBubbleType, c.back);
    EXPECT_EQ(b.BeforeBubbleType, BT::None);
    EXPECT_EQ(b.CurrentObstacleType, OT::None);
    EXPECT_EQ(b.ImageSprite(), c.sprite);
    EXPECT_FALSE(b.Ice_Bubble);
  }
}

// Freezing keeps the bubble's kind as the one to give back only when it is a plain colour; a web,
// spider or larva bubble keeps the colour it already holds, a block or bomb keeps nothing.
TEST_F(Bubble, SetIceBubbleKeepsOnlyAPlainColour) {
  struct Case {
    BT kind;
    BT keptBefore;
    BT keptAfter;
  } cases[] = {
      {BT::Green_Bubble, BT::None, BT::Green_Bubble},   {BT::Purple_Bubble, BT::None, BT::Purple_Bubble},
      {BT::Red_Bubble, BT::Yellow_Bubble, BT::Red_Bubble}, {BT::Yellow_Bubble, BT::None, BT::Yellow_Bubble},
      {BT::Spider_Arround, BT::Red_Bubble, BT::Red_Bubble}, {BT::Spider, BT::Purple_Bubble, BT::Purple_Bubble},
      {BT::Larva, BT::Yellow_Bubble, BT::Yellow_Bubble}, {BT::O41, BT::None, BT::None},
      {BT::M1, BT::None, BT::None},                     {BT::None, BT::None, BT::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ::Bubble& b = Spawn("Blue_Bubble");
    b.CurrentBubbleType = c.kind;
    b.BeforeBubbleType = c.keptBefore;
    b.SetIceBubble();
    EXPECT_EQ(b.BeforeBubbleType, c.keptAfter);
    EXPECT_EQ(b.CurrentBubbleType, c.kind);
    EXPECT_EQ(b.CurrentObstacleType, OT::O47);
    ASSERT_TRUE(b.Ice_Bubble);
    EXPECT_EQ(b.Ice_Bubble->transform().parent(), &b.transform());
    auto* cover = b.Ice_Bubble->GetComponent<Obstacle_Ice>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->Appear_Anim->activeSelf());  // started
  }
}

TEST_F(Bubble, DespawnSpiderReturnsItUnderThePool) {
  if (!Pool().HasTemplate("Obstacle_Spider"))
    Pool().RegisterTemplate("Obstacle_Spider",
                            [](engine::World& w) -> engine::GameObject& { return w.CreateObject("Obstacle_Spider"); });
  ::Bubble& b = Spawn("Red_Bubble");
  engine::GameObject* spider = Pool().Spawn("Obstacle_Spider", &b.transform());
  b.Spider_Transform = engine::ObjectRef(spider);
  b.DespawnSpider();
  EXPECT_FALSE(Pool().IsSpawned(*spider));
  EXPECT_EQ(spider->transform().parent(), &Pool().root().transform());
  EXPECT_FALSE(b.Spider_Transform);

  engine::LogCapture log;
  b.DespawnSpider();  // no spider: nothing to do
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Bubble, DespawnEffectReturnsTheEffect) {
  ::Bubble& b = Spawn("Red_Bubble");
  engine::GameObject* effect = Pool().Spawn("Obstacle_Spike", &b.transform());
  ASSERT_NE(effect, nullptr);
  b.DespawnEffect(effect->transform());
  EXPECT_FALSE(Pool().IsSpawned(*effect));
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Spike"), 0);
}

TEST_F(Bubble, ReleasesLeaveObjectsThePoolNoLongerHolds) {
  engine::LogCapture log;
  ::Bubble& b = Spawn("Green_Bubble");
  b.CurrentBubbleType = BT::O45;
  b.SetBubbleImg();
  engine::GameObject* spike = b.Spike_Bubble.get();
  ASSERT_TRUE(spike);
  Pool().Despawn(*spike);  // someone else returned it already
  b.DespawnSpikeBubble();
  EXPECT_EQ(b.Spike_Bubble.get(), spike);  // left alone, not returned a second time
  EXPECT_TRUE(b.IsImageShown());

  b.SetMiteBubble();
  Pool().Despawn(*b.Mite_Transform.get());
  b.DespawnMiteBubble();
  EXPECT_FALSE(b.Mite_Transform);  // the mite is forgotten either way
  EXPECT_FALSE(b.isMite);
  EXPECT_EQ(log.CountErrors(), 0);
  for (auto& line : log.lines()) EXPECT_NE(line.level, engine::Log::Level::Warning) << line.text;
}

// Every member of the release family, with the pool still holding its overlay and with the overlay
// already taken back by someone else: released means back in the pool under the pool's object, the
// field none and (riders, crystal, smoke) the flag and rider kind cleared; an overlay the pool no longer
// holds is never returned a second time, only forgotten by the mite and the crystal.
TEST_F(Bubble, ReleaseFamilyTable) {
  using Kind = Define_GamePlay::CurrentObstacle;
  struct Case {
    const char* name;
    std::function<void(::Bubble&)> setup;
    std::function<std::vector<engine::ObjectRef*>(::Bubble&)> fields;
    std::function<bool*(::Bubble&)> flag;  // nullptr: no flag
    void (::Bubble::*release)();
    bool clearsKind;       // held: CurrentObstacle None and the flag off
    bool forgets;          // not held: the field is set to none
    bool flagOffAnyway;    // not held: the flag goes off all the same
    bool showsImage;       // afterwards, always: BubbleImg shown
  };
  auto kinds = [](BT kind, OT marker) {
    return [kind, marker](::Bubble& b) {
      b.CurrentBubbleType = kind;
      b.CurrentObstacleType = marker;
      b.SetBubbleImg();
    };
  };
  const Case cases[] = {
      {"spike", kinds(BT::O45, OT::O45), [](::Bubble& b) { return std::vector{&b.Spike_Bubble}; }, nullptr,
       &::Bubble::DespawnSpikeBubble, false, false, false, true},
      {"tornado", kinds(BT::O46, OT::O46), [](::Bubble& b) { return std::vector{&b.Tornado_Bubble}; }, nullptr,
       &::Bubble::DespawnTornadoBubble, false, false, false, true},
      {"ice", kinds(BT::Green_Bubble, OT::O47), [](::Bubble& b) { return std::vector{&b.Ice_Bubble}; }, nullptr,
       &::Bubble::DespawnIceBubble, false, false, false, true},
      {"ladybug", [](::Bubble& b) { b.SetLadybugBubble(); },
       [](::Bubble& b) { return std::vector{&b.LadyBug_Transform}; }, [](::Bubble& b) { return &b.isLadybug; },
       &::Bubble::DespawnLadybugBubble, true, false, false, false},
      {"mosquito", [](::Bubble& b) { b.SetMosquitoBubble(); },
       [](::Bubble& b) { return std::vector{&b.Mosquito_Transform}; }, [](::Bubble& b) { return &b.isMosquito; },
       &::Bubble::DespawnMosquitoBubble, true, false, false, false},
      {"mite", [](::Bubble& b) { b.SetMiteBubble(); }, [](::Bubble& b) { return std::vector{&b.Mite_Transform}; },
       [](::Bubble& b) { return &b.isMite; }, &::Bubble::DespawnMiteBubble, true, true, true, false},
      {"firefly", [](::Bubble& b) { b.SetFireFlyBubble(); },
       [](::Bubble& b) { return std::vector{&b.FireFly_Transform}; }, [](::Bubble& b) { return &b.isFireFly; },
       &::Bubble::DespawnFireFlyBubble, true, false, false, false},
      {"crystal", kinds(BT::Green_Bubble, OT::O48),
       [](::Bubble& b) { return std::vector{&b.CurrentCrystal_Effect, &b.NewCrystal_Effect}; },
       [](::Bubble& b) { return &b.isCrystal; }, &::Bubble::DespawnCrystalBubble, true, true, false, false},
      {"smoke", kinds(BT::Purple_Bubble, OT::O49), [](::Bubble& b) { return std::vector{&b.Smoke_Transform}; },
       [](::Bubble& b) { return &b.isSmoke; }, &::Bubble::DespawnSmokeBubble, true, false, false, false},
  };
  for (const Case& c : cases) {
    for (bool held : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (held ? " held" : " not held"));
      engine::LogCapture log;
      ::Bubble& b = Spawn("Red_Bubble");
      c.setup(b);
      std::vector<engine::GameObject*> objects;
      for (engine::ObjectRef* f : c.fields(b)) {
        ASSERT_TRUE(*f);
        objects.push_back(f->get());
      }
      if (!held)
        for (engine::GameObject* o : objects) Pool().Despawn(*o);  // someone else returned it already
      b.CurrentObstacle = Kind::Spider_Arround;  // a rider kind the release must clear, or leave alone
      if (c.flag) *c.flag(b) = true;
      b.BubbleImg->gameObject().SetActive(false);
      TakeSounds();

      (b.*c.release)();

      std::vector<engine::ObjectRef*> fields = c.fields(b);
      for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_FALSE(Pool().IsSpawned(*objects[i]));
        if (held) {
          EXPECT_FALSE(*fields[i]);
          EXPECT_EQ(objects[i]->transform().parent(), &Pool().root().transform());
        } else {
          EXPECT_EQ(fields[i]->get(), c.forgets ? nullptr : objects[i]);
        }
      }
      bool cleared = held ? c.clearsKind : c.flagOffAnyway;
      if (c.flag) {
        EXPECT_EQ(*c.flag(b), !cleared);
      }
      EXPECT_EQ(b.CurrentObstacle, held && c.clearsKind ? Kind::None : Kind::Spider_Arround);
      EXPECT_EQ(b.IsImageShown(), c.showsImage);
      // Only a firefly that really leaves says so; a crystal overlay is reset on its way back.
      bool fireflyLeaves = held && std::string(c.name) == "firefly";
      EXPECT_EQ(TakeSounds(), fireflyLeaves ? std::vector<std::string>{"wb2_FireFly_Die"} : std::vector<std::string>{});
      if (std::string(c.name) == "crystal" && held) {
        for (engine::GameObject* o : objects) {
          auto* crystal = o->GetComponent<Obstacle_Crystal>();
          ASSERT_NE(crystal, nullptr);
          for (engine::ObjectRef* state : {&crystal->Idle_Anim, &crystal->Change_Anim, &crystal->Destroy_Anim})
            EXPECT_FALSE((*state)->activeSelf());
        }
      }
      for (auto& line : log.lines()) EXPECT_NE(line.level, engine::Log::Level::Warning) << line.text;
      EXPECT_EQ(log.CountErrors(), 0);
    }
  }
}

// A refresh starts the bubble's turn afresh: the listed flags, indices and links go back, the bubble
// sits at z 0 with its standard score, its picture in place and its collider on; what the refresh does
// not own (the ice-spread guard, the falling and ready flags) is kept.
TEST_F(Bubble, RefreshResetsTheTurnState) {
  ::Bubble& other = Spawn("Red_Bubble");
  ::Bubble& b = Spawn("Green_Bubble");
  b.CurrentBubbleType = BT::Green_Bubble;
  b.isFireball = b.isInsectBug = b.isTornading = b.isSpiking = b.isWall_Collision = true;
  b.isHoneyChipChild = b.isHoneyChipInActive = b.isShoot = b.isTriggerChecking = true;
  b.isBreakingIce = b.isReadyBubble = true;
  b.HoneyChipIdx = 3;
  b.FireBall_CollisionCount = 2;
  b.FindHoneyChipBubble = &other;
  b.FindTornadoBubble = &other;
  b.HoneyChip_Transform = &other.gameObject();
  b.CurrentObstacle = Define_GamePlay::CurrentObstacle::Spider;
  b.sameBubbleList.push_back(&other);
  b.bubble_Score = 300;
  b.transform().SetLocalPosition({1, 2, -3});
  b.BubbleImg->transform().SetLocalPosition({0, 0, -0.3f});
  b.BubbleImg->gameObject().SetActive(false);
  b.mCircleCollider2D->SetEnabled(false);

  b.SetBubbleImg();

  for (bool f : {b.isFireball, b.isInsectBug, b.isTornading, b.isSpiking, b.isWall_Collision, b.isHoneyChipChild,
                 b.isHoneyChipInActive, b.isShoot, b.isTriggerChecking})
    EXPECT_FALSE(f);
  EXPECT_TRUE(b.isBreakingIce);
  EXPECT_TRUE(b.isReadyBubble);
  EXPECT_EQ(b.HoneyChipIdx, 0);
  EXPECT_EQ(b.FireBall_CollisionCount, 0);
  EXPECT_FALSE(b.FindHoneyChipBubble);
  EXPECT_FALSE(b.FindTornadoBubble);
  EXPECT_FALSE(b.HoneyChip_Transform);
  EXPECT_EQ(b.CurrentObstacle, Define_GamePlay::CurrentObstacle::None);
  EXPECT_TRUE(b.sameBubbleList.empty());
  EXPECT_EQ(b.bubble_Score, b.STANDARD_SCORE);
  EXPECT_EQ(b.transform().localPosition(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(b.BubbleImg->transform().localPosition(), (engine::Vec3{0, 0, -0.05f}));
  EXPECT_TRUE(b.IsImageShown());
  EXPECT_TRUE(b.mCircleCollider2D->enabled());
}

// The shot's end asks the queue for the next bubble only while balls are left (an empty queue says so).
TEST_F(Bubble, SetReadyStateEndsTheShot) {
  ::Bubble& b = Spawn("Green_Bubble");
  Shoot().Init();
  for (int balls : {0, 3}) {
    SCOPED_TRACE(balls);
    b.isShoot = b.isTriggerChecking = true;
    Shoot().ballCount = balls;
    engine::LogCapture log;
    b.SetReadyState();
    EXPECT_FALSE(b.isShoot);
    EXPECT_FALSE(b.isTriggerChecking);
    int asked = 0;
    for (auto& line : log.lines()) asked += line.text.find("mReadyBubble is Null") != std::string::npos;
    EXPECT_EQ(asked, balls > 0 ? 1 : 0);
  }
}

TEST_F(Bubble, FireBallAuraLightsItsInnerChild) {
  ::Bubble& b = Spawn("Green_Bubble");
  engine::GameObject* inner = &b.FireBall_Transform->transform().GetChild(0)->GetChild(0)->gameObject();
  EXPECT_FALSE(inner->activeSelf());
  b.SetFireBall(1);
  EXPECT_FALSE(inner->activeSelf());
  b.SetFireBall(0);
  EXPECT_TRUE(inner->activeSelf());
}

}  // namespace bubble_suite
