/*
 * Checks the single effects of the effect manager: which template is chosen, where it appears and
 * when it goes back to the pool. Many depend on the ready ball's kind, so tests set that kind
 * before they ask for an effect. Lifetimes are bracketed by looking shortly before and shortly
 * after the expected time. Glows are kept in slots that hold one object at a time, so a new one
 * sends the old one back. The swatter effect also ends the item's use and may change the play
 * state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GameUtils.h"
#include "engine/Log.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"

using namespace board_test;
using GPD = GamePlayDatas;
using BT = Define_GamePlay::BubbleType;

namespace effects_suite {

class Effects : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    GamePlayScene::AddStep("test.managers", 300, [](engine::GameObject&) {});
    GamePlay_EffectManager::AddTemplateStep();
    BuildMap("N1,N2,N3/N4,O44");
    // Runs the stage past its first seconds, so that a ready ball exists for the tests and no
    // early sound is left over.
    Advance(2.5);
    TakeSounds();
  }
  void Advance(double seconds) {
    // Adding 1/60 may end a frame late, so the checks keep at least 0.05 s of distance from a
    // lifetime's end.
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  GamePlay_EffectManager& Fx() {
    return *world_->Find("GamePlay_EffectManager")->GetComponent<GamePlay_EffectManager>();
  }
  engine::GameObject& Obj(const char* name) { return *world_->Find(name); }
  // A null effect counts as not out, so a failed spawn also reads as false.
  bool Out(engine::GameObject* o) { return o && Pool().IsSpawned(*o); }
  static std::string TemplateOf(const engine::GameObject* o) {
    // Spawned copies carry the template's name followed by "(Clone)". Without that suffix find
    // returns npos and substr keeps the whole name; a null object gives an empty name.
    return o ? o->name().substr(0, o->name().find("(Clone)")) : "";
  }
  Bubble& Ready() { return *Shoot().mReadyBubble.get(); }
};

// The choice runs from the strongest rule down: a ready fireball, then the rainbow flag, then the
// popped bubble's own kind.
TEST_F(Effects, PopEffectByKindFirstMatchWins) {
  struct Case {
    BT kind;
    const char* effect;
  } cases[] = {
      {BT::Green_Bubble, "Eff_Bubble_G"}, {BT::Purple_Bubble, "Eff_Bubble_P"}, {BT::Red_Bubble, "Eff_Bubble_R"},
      {BT::Yellow_Bubble, "Eff_Bubble_Y"}, {BT::M1, "Eff_Bubble_Y"},          {BT::Q1, "Eff_Bubble_Y"},
      {BT::O42, "Eff_Woodenball_bomb"},    {BT::O43, "Eff_Stone_bomb"},       {BT::O44, "HardStone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    Ready().CurrentBubbleType = BT::Green_Bubble;
    // The flag is cleared for every case, because the case before leaves it set.
    Fx().isRainbowBubble_Destroyed = false;
    EXPECT_EQ(Fx().BubbleDestroyedTemplate(static_cast<int>(c.kind)), c.effect);
    Fx().isRainbowBubble_Destroyed = true;
    EXPECT_EQ(Fx().BubbleDestroyedTemplate(static_cast<int>(c.kind)), "Eff_Rainbow_one");
    // The rainbow flag is still on at this point, so getting FireballPop shows that the fireball
    // wins over it.
    Ready().CurrentBubbleType = BT::FireBall;
    EXPECT_EQ(Fx().BubbleDestroyedTemplate(static_cast<int>(c.kind)), "FireballPop");
  }
}

TEST_F(Effects, APopShowsAtItsCellAndGoesBackAfterItsTime) {
  Ready().CurrentBubbleType = BT::Green_Bubble;
  // GetPosXY gives a place local to the bubble holder, so it is turned into world space before the
  // comparison.
  engine::Vec3 cell = Setter().Bubbles_Transform.get()->transform().TransformPoint(GameUtils::GetPosXY(1, 0));
  engine::GameObject* pop = Fx().Effect_BubbleDestroyed(1, 0, static_cast<int>(BT::Purple_Bubble));
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(TemplateOf(pop), "Eff_Bubble_P");
  EXPECT_NEAR(pop->transform().position().x, cell.x, 1e-4);
  EXPECT_NEAR(pop->transform().position().y, cell.y, 1e-4);
  // The effect stands ten units nearer in z than the bubble's cell, hence cell.z - 10.
  EXPECT_NEAR(pop->transform().position().z, cell.z - 10, 1e-4);
  EXPECT_FLOAT_EQ(pop->transform().localScale().x, 1);
  // An emptied cell gives the cell's own place; a hard stone's crack is smaller and shorter.
  engine::GameObject* crack = Fx().Effect_BubbleDestroyed(7, 5, static_cast<int>(BT::O44));
  ASSERT_NE(crack, nullptr);
  EXPECT_EQ(TemplateOf(crack), "HardStone");
  EXPECT_FLOAT_EQ(crack->transform().localScale().x, 0.85f);
  // A quarter of a second is enough for the crack but not for the pop, which is gone by 1.05 s.
  Advance(0.25);
  EXPECT_FALSE(Out(crack));
  EXPECT_TRUE(Out(pop));
  Advance(0.8);
  EXPECT_FALSE(Out(pop));
}

TEST_F(Effects, TimedEffectsReturnAfterTheirLifetimes) {
  engine::Transform& bubble = Setter().Bubbles_Transform.get()->transform();
  engine::GameObject& pot = world_->CreateObject("Hole_3", &Obj("GameScale"));
  // The pot is placed by hand, so the drop effect has a known place to appear over.
  pot.transform().SetPosition({1, -4, 0});
  struct Case {
    const char* effect;
    std::function<engine::GameObject*()> spawn;
    double lifetime;
  } cases[] = {
      {"Eff_Cannon_P", [&] { return Fx().CanonFireEffect(); }, 0.8},
      {"Bomb_Boom", [&] { return Fx().BombEffect(bubble); }, 1.0},
      {"Eff_Drop", [&] { return Fx().Effect_BubbleInHole(pot.transform()); }, 1.0},
      {"Eff_Rainbow_big", [&] { return Fx().RainBowBubble_Destroy_Effect(bubble); }, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    engine::GameObject* o = c.spawn();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(TemplateOf(o), c.effect);
    // The two looks fall 0.1 s before the lifetime and 0.05 s after it; for 0.8 s that is 0.7 and
    // 0.85.
    Advance(c.lifetime - 0.1);
    EXPECT_TRUE(Out(o));
    Advance(0.15);
    EXPECT_FALSE(Out(o));
  }
}

TEST_F(Effects, DropEffectsOnlyOverThePotsAndOneForEachEntry) {
  engine::GameObject& pot = world_->CreateObject("Hole_3", &Obj("GameScale"));
  pot.transform().SetPosition({1, -4, 0});
  engine::GameObject& wall = world_->CreateObject("Bottom_Wall", &Obj("GameScale"));
  engine::GameObject* a = Fx().Effect_BubbleInHole(pot.transform());
  engine::GameObject* b = Fx().Effect_BubbleInHole(pot.transform());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // The effect sits 0.4 above the pot and 10 in front: y -4 becomes -3.6, z 0 becomes -10.
  EXPECT_NEAR(a->transform().position().y, -3.6, 1e-4);
  EXPECT_NEAR(a->transform().position().z, -10, 1e-4);
  // The floor gets nothing, so callers have to be ready for a null result.
  EXPECT_EQ(Fx().Effect_BubbleInHole(wall.transform()), nullptr);
}

TEST_F(Effects, BonusEffectGoesBackAfterTwoSeconds) {
  engine::GameObject* combo = Pool().Spawn("Eff_Combo");
  ASSERT_NE(combo, nullptr);
  // The effect is spawned by the test itself; this call does no more than start its two-second
  // return.
  Fx().Despawn_BonusEffect(combo->transform());
  Advance(1.9);
  EXPECT_TRUE(Out(combo));
  Advance(0.15);
  EXPECT_FALSE(Out(combo));
}

TEST_F(Effects, ATemplateThePoolLacksIsSkipped) {
  // The case depends on this gap in the pool; with such a template the null result below would be
  // wrong.
  ASSERT_FALSE(Pool().HasTemplate("Fireball"));  // the ball's own aura serves
  engine::LogCapture log;
  Ready().CurrentBubbleType = BT::FireBall;
  EXPECT_EQ(Fx().FireBallBubble_Spawn(Ready()), nullptr);
  EXPECT_EQ(Fx().FireBallBubble_Effect.get(), nullptr);
  // A missing template is an accepted state and must not fill the log with errors.
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(Effects, TheCannonGlowFollowsTheReadyBall) {
  struct Case {
    BT kind;
    const char* glow;
  } cases[] = {
      {BT::Green_Bubble, "Eff_Lguideline_G"}, {BT::Purple_Bubble, "Eff_Lguideline_P"},
      {BT::Red_Bubble, "Eff_Lguideline_R"},   {BT::Yellow_Bubble, "Eff_Lguideline_Y"},
      {BT::M1, "Eff_turtle_gl"},              {BT::FireBall, "Eff_Fireball_gl"},
      {BT::RainBowBall, "Eff_Rainbow_gl"},    {BT::FeatherBall, "Eff_Owl_gl"},
      {BT::O43, "Eff_Lguideline_Y"},
  };
  engine::Transform& cannon = Obj("Canon_Top").transform();
  // Neighbouring cases use different templates, so the pool cannot hand the old object straight
  // back and hide a glow that was never returned.
  engine::GameObject* before = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glow);
    Ready().CurrentBubbleType = c.kind;
    engine::GameObject* glow = Fx().LongGuideLine_Effect_Spawn();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(TemplateOf(glow), c.glow);
    // Hung under the cannon, the glow moves along with it.
    EXPECT_EQ(glow->transform().parent(), &cannon);
    EXPECT_EQ(Fx().LongGuideLine_Effect.get(), glow);
    if (before) {
      EXPECT_FALSE(Out(before)) << "one glow at a time";
    }
    before = glow;
  }
  // While a dung beetle is about the glow goes and none replaces it.
  Shoot().isDungBeetle_Start = true;
  // The old glow is removed even though the call returns null, so the slot ends up empty.
  EXPECT_EQ(Fx().LongGuideLine_Effect_Spawn(), nullptr);
  EXPECT_FALSE(Out(before));
  EXPECT_EQ(Fx().LongGuideLine_Effect.get(), nullptr);
  // Cleared again, because the flag would block the glows tested next.
  Shoot().isDungBeetle_Start = false;

  // The fireball glow needs a ready fireball; despawning empties the slot.
  Ready().CurrentBubbleType = BT::Green_Bubble;
  EXPECT_EQ(Fx().FireBubble_Effect_Spawn(), nullptr);
  Ready().CurrentBubbleType = BT::FireBall;
  engine::GameObject* fire = Fx().FireBubble_Effect_Spawn();
  EXPECT_EQ(TemplateOf(fire), "Eff_Fireball_gl");
  // The ready ball is still a fireball, yet this call gives the owl glow. It uses the same slot,
  // so the fire glow goes back to the pool.
  EXPECT_EQ(TemplateOf(Fx().FeatherBall_Effect_Spawn(Ready())), "Eff_Owl_gl");
  EXPECT_FALSE(Out(fire));
  Fx().LongGuideLine_Effect_DeSpawn();
  EXPECT_EQ(Fx().LongGuideLine_Effect.get(), nullptr);
}

TEST_F(Effects, ReadyBallAurasComeOnceAndGo) {
  Bubble& ready = Ready();
  engine::GameObject* spin = Fx().RainBowBubble_Spin_Spawn(ready);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(TemplateOf(spin), "Eff_Rainbow_turn");
  // The spin is a sibling of the ball and not its child, so it has to be despawned separately; it
  // does not leave with the ball.
  EXPECT_EQ(spin->transform().parent(), ready.transform().parent());
  EXPECT_NEAR(spin->transform().position().z, ready.transform().position().z - 3, 1e-4);
  // A second request while one spin is out returns null and leaves the first in place.
  EXPECT_EQ(Fx().RainBowBubble_Spin_Spawn(ready), nullptr);
  Fx().RainBowBubble_Spin_Despawn();
  EXPECT_FALSE(Out(spin));
  EXPECT_EQ(Fx().RainbowBubble_Spin_Effect.get(), nullptr);

  // The fireball's own aura lights up and goes out again.
  ready.CurrentBubbleType = BT::FireBall;
  // The pool has no fireball template, so the return value is null, but the ball's built-in aura
  // is still switched on.
  Fx().FireBallBubble_Spawn(ready);
  // Reaches the aura through the first child of the first child, so it relies on that order in the
  // bubble's hierarchy.
  engine::Transform* glow = ready.FireBall_Transform->transform().GetChild(0)->GetChild(0);
  EXPECT_TRUE(glow->gameObject().activeSelf());
  Fx().FireBallBubble_Despawn(ready);
  EXPECT_FALSE(glow->gameObject().activeSelf());
}

TEST_F(Effects, TheGoalPulseNeedsNoGoalPicture) {
  GamePlay_GameClearManager& clear = Clear();
  engine::LogCapture log;
  // With no goal picture the sound still plays, while the visual effect is left out without an
  // error.
  clear.TargetUI_Effect();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_Target_Get"});
  EXPECT_EQ(Pool().SpawnedCount("Eff_Collect_B"), 0);
  EXPECT_EQ(log.CountErrors(), 0);

  engine::GameObject& goal = world_->CreateObject("Goal_Img_Port", &Obj("GameScale"));
  goal.transform().SetPosition({2, 4, -5});
  clear.Goal_Img_Port = engine::ObjectRef(&goal);
  clear.TargetUI_Effect();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_Target_Get"});
  ASSERT_EQ(Pool().SpawnedCount("Eff_Collect_B"), 1);
  // The pulse lasts two seconds: present at 1.9, gone at 2.05.
  Advance(1.9);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Collect_B"), 1);
  Advance(0.15);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Collect_B"), 0);
}

TEST_F(Effects, HammerAndSwatterEffectsAndTheSwattersEnd) {
  engine::Transform& bubble = At(0, 0)->transform();
  engine::GameObject* hammer = Fx().Hammer_Effect(bubble);
  ASSERT_NE(hammer, nullptr);
  EXPECT_EQ(TemplateOf(hammer), "NewHoneyDipper");
  EXPECT_NEAR(hammer->transform().position().y, bubble.position().y - 1, 1e-4);
  // The depth is a fixed -300, while the height follows the bubble, one unit below it.
  EXPECT_FLOAT_EQ(hammer->transform().position().z, -300);
  Advance(0.9);
  EXPECT_TRUE(Out(hammer));
  Advance(0.15);
  EXPECT_FALSE(Out(hammer));

  // The swatter's use ends 2 s after its sweep; a stage decided meanwhile keeps its end state.
  auto& items = *world_->Find("GamePlay_ItemManager")->GetComponent<GamePlay_ItemManager>();
  struct Case {
    // Only the hammer state turns into ready. A stage won or lost during the sweep must not be
    // brought back into play.
    int during, after;
  } cases[] = {{GPD::STATE_HAMMER, GPD::STATE_READY},
               {GPD::STATE_SUCCESS, GPD::STATE_SUCCESS},
               {GPD::STATE_FAILED, GPD::STATE_FAILED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.during);
    items.isUsingSwatter = true;
    // Every sweep starts in the hammer state; the state under test is set after the spawn, as if
    // the stage were decided midway.
    GPD::CURRENT_STATE = GPD::STATE_HAMMER;
    engine::GameObject* sweep = Fx().Swatter_Effect_Spawn();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(TemplateOf(sweep), "Eff_Obstacle_Eliminato");
    GPD::CURRENT_STATE = c.during;
    Advance(1.9);
    EXPECT_TRUE(Out(sweep));
    // The item counts as in use until the effect goes, so the flag and the despawn are checked at
    // the same two moments.
    EXPECT_TRUE(items.isUsingSwatter);
    Advance(0.15);
    EXPECT_FALSE(Out(sweep));
    EXPECT_FALSE(items.isUsingSwatter);
    EXPECT_EQ(GPD::CURRENT_STATE, c.after);
  }
}

TEST_F(Effects, OneGlowPerBoosterButton) {
  struct Case {
    const char* button;
    const char* glow;
    // Member pointers let one loop run all five buttons: arm and disarm are the calls, slot holds
    // the glow, port holds the button it hangs on.
    void (GamePlay_EffectManager::*arm)();
    void (GamePlay_EffectManager::*disarm)();
    engine::ObjectRef GamePlay_EffectManager::*slot;
    engine::ObjectRef GamePlay_EffectManager::*port;
  } cases[] = {
      {"Item_Ranbow_BT", "Eff_itemuse_P", &GamePlay_EffectManager::RainBow_Item_BT_Using,
       &GamePlay_EffectManager::RainBow_Item_BT_Used, &GamePlay_EffectManager::RainBow_Item_BT_Eff_Port,
       &GamePlay_EffectManager::Item_Ranbow_BT_Port},
      {"Item_LongGuide_BT", "Eff_itemuse_R", &GamePlay_EffectManager::LongGuide_Item_BT_Using,
       &GamePlay_EffectManager::LongGuide_Item_BT_Used, &GamePlay_EffectManager::LongGuide_Item_BT_Eff_Port,
       &GamePlay_EffectManager::Item_LongGuide_BT_Port},
      {"Item_Hammer_BT", "Eff_itemuse_G", &GamePlay_EffectManager::Hammer_Item_BT_Using,
       &GamePlay_EffectManager::Hammer_Item_BT_Used, &GamePlay_EffectManager::Hammer_Item_BT_Eff_Port,
       &GamePlay_EffectManager::Item_Hammer_BT_Port},
      {"Item_Swatter_BT", "Eff_itemuse_Y", &GamePlay_EffectManager::Swatter_Item_BT_Using,
       &GamePlay_EffectManager::Swatter_Item_BT_Used, &GamePlay_EffectManager::Swatter_Item_BT_Eff_Port,
       &GamePlay_EffectManager::Item_Swatter_BT_Port},
      {"Item_FireBall_BT", "Eff_itemuse_P", &GamePlay_EffectManager::FireBall_Item_BT_Using,
       &GamePlay_EffectManager::FireBall_Item_BT_Used, &GamePlay_EffectManager::FireBall_Item_BT_Eff_Port,
       &GamePlay_EffectManager::Item_FireBall_BT_Port},
  };
  // The fireball button lights up only with this ready kind; the loop sets it once for all five.
  Ready().CurrentBubbleType = BT::FireBall;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::GameObject& button = world_->CreateObject(c.button, &Obj("GameScale"));
    button.transform().SetPosition({1.5f, -4, -20});
    GamePlay_EffectManager& fx = Fx();
    // The play scene wires its own booster buttons; an empty port is found by the button's name.
    (fx.*c.port).reset();
    (fx.*c.arm)();
    engine::GameObject* first = (fx.*c.slot).get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TemplateOf(first), c.glow);
    EXPECT_EQ(first->transform().parent(), &button.transform());
    EXPECT_NEAR(first->transform().position().x, 1.5f, 1e-4);
    (fx.*c.arm)();
    engine::GameObject* second = (fx.*c.slot).get();
    // The pool may give the same object out again, which is fine. The check fails only when a
    // different glow was made and the first is still out.
    EXPECT_FALSE(Out(first) && first != second) << "arming again keeps one glow";
    EXPECT_TRUE(Out(second));
    (fx.*c.disarm)();
    EXPECT_FALSE(Out(second));
    EXPECT_EQ((fx.*c.slot).get(), nullptr);
  }
  // The fireball button glows only for a ready fireball.
  Ready().CurrentBubbleType = BT::Green_Bubble;
  // The last pass of the loop left this slot empty, so finding it null shows that the call made no
  // glow.
  Fx().FireBall_Item_BT_Using();
  EXPECT_EQ(Fx().FireBall_Item_BT_Eff_Port.get(), nullptr);
}

}  // namespace effects_suite
