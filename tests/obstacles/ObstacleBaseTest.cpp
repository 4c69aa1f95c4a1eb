/*
 * Drives insects from the object pool through the ways they can end: a stage reset, a countdown, a
 * "Kill_Start" message, a board clear or a release through the bubble they ride. Each test spawns
 * an insect, triggers one ending, and checks when it is back in the pool, what its parent is, and
 * what became of its count and the flags on GamePlay_DestroyBubble. Delays pass through
 * world_->Advance, so the tests look shortly before and shortly after a deadline. The tests with
 * several kinds of insect run one body over a table of cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ObstacleTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "obstacles/Obstacle_Ant.h"
#include "obstacles/Obstacle_Beetle.h"
#include "obstacles/Obstacle_Butterfly.h"
#include "obstacles/Obstacle_Cicada.h"
#include "obstacles/Obstacle_DragonFly.h"
#include "obstacles/Obstacle_DungBeetle.h"
#include "obstacles/Obstacle_Fly.h"
#include "obstacles/Obstacle_Flybug.h"
#include "obstacles/Obstacle_Moth.h"
#include "obstacles/Obstacle_Scorpion.h"
#include "obstacles/Obstacle_StinkBug.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Spider.h"

using namespace obstacle_test;

namespace base_suite {

// Inside base_suite the plain name ObstacleBase means this fixture; the insects' base class has to
// be written ::ObstacleBase. The helpers build an empty stage only when no bubble setter exists,
// so a board a test has built itself is kept.
class ObstacleBase : public RealOverlays {
 protected:
  template <class T>
  T& SpawnInsect(const char* name) {
    if (!world_->Find("GamePlay_BubbleSetter")) BuildMap("0");
    // Only a name the pool does not know gets this minimal template: the component and two
    // animation children, with Died_Anim hidden. A template already registered under the name is
    // used as it is.
    if (!Pool().HasTemplate(name))
      Pool().RegisterTemplate(name, [name](engine::World& w) -> engine::GameObject& {
        // The lambda copies the pointer, not the text, so `name` must stay valid for as long as
        // the pool may build from this template. The tests pass string literals.
        engine::GameObject& o = w.CreateObject(name);
        o.AddComponent<T>();
        w.CreateObject("Appear_Anim", &o);
        w.CreateObject("Died_Anim", &o).SetActive(false);
        return o;
      });
    // The component is dereferenced unchecked: T must be the type that the template registered
    // under `name` carries.
    return *Pool().Spawn(name, &world_->Find("Obstacle_Set")->transform())->GetComponent<T>();
  }
  GamePlay_DestroyBubble& Destroyer() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  engine::Transform* ObstacleSet() { return &world_->Find("Obstacle_Set")->transform(); }
  /// A field insect of `name` spawned under "Obstacle_Set" and started.
  engine::GameObject& Field(const char* name) {
    // Unlike SpawnInsect this registers nothing, so the pool must already have a template for
    // `name`.
    if (!world_->Find("GamePlay_BubbleSetter")) BuildMap("0");
    engine::GameObject& o = *Pool().Spawn(name, ObstacleSet());
    return o;
  }
};

// Gives each insect type's Init the same signature, so the case tables below can store it as a
// std::function taking a GameObject. T must be on the object, since the lookup is not checked.
template <class T>
void InitAs(engine::GameObject& o) {
  o.GetComponent<T>()->Init();
}

TEST_F(ObstacleBase, StageResetReturnsTheInsectOnceWithItsCountRestored) {
  engine::LogCapture log;
  auto& ant = SpawnInsect<Obstacle_Ant>("Obstacle_Ant");
  // Any value other than the start count of 4 would do; it makes the check after the reset show a
  // real restore.
  ant.Ant_HP = 1;
  ::ObstacleBase& base = ant;
  base.DestroyImmidiate();
  EXPECT_EQ(ant.Ant_HP, 4);
  EXPECT_FALSE(Pool().IsSpawned(ant.gameObject()));
  base.DestroyImmidiate();  // already back: nothing happens
  auto& fly = SpawnInsect<Obstacle_Fly>("Obstacle_Fly");
  fly.DestroyImmidiate();
  EXPECT_FALSE(Pool().IsSpawned(fly.gameObject()));
  // Anything logged above Info level fails the test, which covers the repeated reset of the ant as
  // well.
  for (auto& l : log.lines()) EXPECT_EQ(l.level, engine::Log::Level::Info) << l.text;
}

TEST_F(ObstacleBase, SpiderEndsWithItsBubbleNotWithTheSweep) {
  auto& spider = SpawnInsect<Obstacle_Spider>("Obstacle_Spider");
  // The reset leaves a spider out of the pool; SetSpiderDied_Anim is what ends it.
  spider.DestroyImmidiate();
  EXPECT_TRUE(Pool().IsSpawned(spider.gameObject()));
  // Throws away what has played so far, so the comparison below sees only the sound of the death.
  TakeSounds();
  spider.SetSpiderDied_Anim();
  EXPECT_TRUE(spider.Died_Anim.get()->activeSelf());
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_spider_disappear"}));
  world_->Advance(1.1);
  EXPECT_FALSE(Pool().IsSpawned(spider.gameObject()));
  EXPECT_FALSE(spider.Died_Anim.get()->activeSelf());
  // The next drop starts from its height again.
  EXPECT_EQ(spider.Appear_Anim.get()->transform().localPosition(), (engine::Vec3{0, 10, 0}));
}

// Riders are ended through their hosts: DestroyImmidiate releases the rider at once and the host
// loses its flag and link.
TEST_F(ObstacleBase, RidersReleaseThroughTheirHostAtOnce) {
  using BT = Define_GamePlay::BubbleType;
  using OT = Define_GamePlay::ObstacleType;
  // Pointers to members let one loop body run for all four riders: the call that places the rider,
  // the host's flag for it, and the host's reference to the rider object.
  struct Case {
    const char* name;
    void (::Bubble::*attach)();
    bool ::Bubble::*flag;
    engine::ObjectRef Bubble::*link;
  };
  const Case cases[] = {
      {"ladybug", &::Bubble::SetLadybugBubble, &::Bubble::isLadybug, &::Bubble::LadyBug_Transform},
      {"mosquito", &::Bubble::SetMosquitoBubble, &::Bubble::isMosquito, &::Bubble::Mosquito_Transform},
      {"mite", &::Bubble::SetMiteBubble, &::Bubble::isMite, &::Bubble::Mite_Transform},
      {"firefly", &::Bubble::SetFireFlyBubble, &::Bubble::isFireFly, &::Bubble::FireFly_Transform},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Bubble& host = ColourBubble(BT::Green_Bubble, OT::None);
    (host.*c.attach)();
    // Kept as a plain pointer because the release empties the host's link, and the rider is still
    // examined afterwards.
    engine::GameObject* rider = (host.*c.link).get();
    ASSERT_NE(rider, nullptr);
    ASSERT_TRUE(host.*c.flag);
    rider->GetComponent<::ObstacleBase>()->DestroyImmidiate();
    EXPECT_FALSE(Pool().IsSpawned(*rider));
    // The rider must hang under the pool's own object, no longer under the bubble it rode.
    EXPECT_EQ(rider->transform().parent(), &Pool().root().transform());
    EXPECT_FALSE(host.*c.flag);
    EXPECT_FALSE(host.*c.link);
    EXPECT_EQ(host.CurrentObstacle, Define_GamePlay::CurrentObstacle::None);
  }
}

// A rider comes back from the pool with the count its last use left; placing it on a bubble starts
// the count afresh.
TEST_F(ObstacleBase, APlacedRiderStartsItsCountAfresh) {
  using BT = Define_GamePlay::BubbleType;
  using OT = Define_GamePlay::ObstacleType;
  struct Case {
    const char* name;
    void (::Bubble::*attach)();
    void (::Bubble::*release)();
    engine::ObjectRef Bubble::*link;
    // Returns a reference, so the test can read the count and also overwrite it to imitate a
    // used-up rider.
    std::function<int&(engine::GameObject&)> count;
    int start;
  };
  const Case cases[] = {
      {"ladybug", &::Bubble::SetLadybugBubble, &::Bubble::DespawnLadybugBubble, &::Bubble::LadyBug_Transform,
       [](engine::GameObject& o) -> int& { return o.GetComponent<Obstacle_Ladybug>()->Ladybug_HP; }, 5},
      {"mosquito", &::Bubble::SetMosquitoBubble, &::Bubble::DespawnMosquitoBubble, &::Bubble::Mosquito_Transform,
       [](engine::GameObject& o) -> int& { return o.GetComponent<Obstacle_Mosquito>()->Mosquito_HP; }, 4},
      {"mite", &::Bubble::SetMiteBubble, &::Bubble::DespawnMiteBubble, &::Bubble::Mite_Transform,
       [](engine::GameObject& o) -> int& { return o.GetComponent<Obstacle_Mite>()->Mite_HP; }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::Bubble& first = ColourBubble(BT::Green_Bubble, OT::None);
    (first.*c.attach)();
    engine::GameObject* rider = (first.*c.link).get();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(c.count(*rider), c.start);
    c.count(*rider) = 1;  // counted down on its last host
    (first.*c.release)();
    ASSERT_FALSE(Pool().IsSpawned(*rider));

    ::Bubble& second = ColourBubble(BT::Red_Bubble, OT::None);
    (second.*c.attach)();
    // The reuse has to be certain: a newly built rider would have the full count anyway, and the
    // next check would prove nothing.
    ASSERT_EQ((second.*c.link).get(), rider) << "the pool hands the same rider out again";
    EXPECT_EQ(c.count(*rider), c.start);
  }
}

TEST_F(ObstacleBase, BoardClearShowsARidingSpiderDying) {
  BuildMap("N1,N2");
  auto& spider = SpawnInsect<Obstacle_Spider>("Obstacle_Spider");
  ::Bubble* host = At(0, 0);
  // The ride is set up by hand and needs both halves: the parent in the scene and the host's
  // Spider_Transform link.
  spider.transform().SetParent(&host->transform());
  host->Spider_Transform = engine::ObjectRef(&spider.gameObject());
  BuildMap("0");  // the next level's clearing
  // The spider is cut loose from its host but stays out of the pool, so its death can still be
  // seen; it is back within 1.1 s.
  EXPECT_EQ(spider.transform().parent(), nullptr);
  EXPECT_TRUE(Pool().IsSpawned(spider.gameObject()));
  world_->Advance(1.1);
  EXPECT_FALSE(Pool().IsSpawned(spider.gameObject()));
}

// Every counting insect follows one rule: a count above 0 drops by 1, and the call that finds 0 sets
// it back to its start and makes the insect leave (start 4: the fifth call). The flag the spawner set
// is cleared; the insect is returned after its leave, still under "Obstacle_Set" (the butterfly goes
// under the pool's object).
TEST_F(ObstacleBase, ACountRunsDownThenTheCallFindingZeroMakesTheInsectLeave) {
  using Turn = std::function<void(engine::GameObject&)>;
  using Count = std::function<int&(engine::GameObject&)>;
  struct Case {
    const char* name;
    // `turn` is one counting call and `repeat` the matching Add call. `repeat` is null for the
    // butterfly, and its second pass is skipped.
    Turn init, turn, repeat;
    Count count;
    // Null for the butterfly, so each flag check below is guarded.
    bool GamePlay_DestroyBubble::*flag;
    // `repeatValue` is the count expected right after `repeat`, which can differ from `start`. The
    // dung beetle starts at 4, two turns leave 2, the repeat makes it 5, and so five more turns
    // reach 0 and the sixth makes it leave.
    int start, repeatValue;
    // Seconds from the call that finds 0 until the insect is back in the pool.
    float leave;
    bool underPool;
    bool flagUntilGone = false;  // the flag stays set while the insect leaves
  };
  const Case cases[] = {
      {"Obstacle_Ant", InitAs<Obstacle_Ant>, [](auto& o) { o.template GetComponent<Obstacle_Ant>()->SetAnt_HP(); },
       [](auto& o) { o.template GetComponent<Obstacle_Ant>()->AddAnt_HP(); },
       [](auto& o) -> int& { return o.template GetComponent<Obstacle_Ant>()->Ant_HP; }, &GamePlay_DestroyBubble::isAnt, 4,
       4, 1.0f, false, true},
      {"Obstacle_Flybug", InitAs<Obstacle_Flybug>,
       [](auto& o) { o.template GetComponent<Obstacle_Flybug>()->SetFlybug_HP(); },
       [](auto& o) { o.template GetComponent<Obstacle_Flybug>()->AddFlybug_HP(); },
       [](auto& o) -> int& { return o.template GetComponent<Obstacle_Flybug>()->Flybug_HP; },
       &GamePlay_DestroyBubble::isFlybug, 5, 5, 0.5f, false},
      {"Obstacle_Cicada", InitAs<Obstacle_Cicada>,
       [](auto& o) { o.template GetComponent<Obstacle_Cicada>()->SetCicada_HP(); },
       [](auto& o) { o.template GetComponent<Obstacle_Cicada>()->AddCicada_HP(); },
       [](auto& o) -> int& { return o.template GetComponent<Obstacle_Cicada>()->Cicada_HP; },
       &GamePlay_DestroyBubble::isCicada, 4, 4, 1.0f, false},
      {"Obstacle_DungBeetle", InitAs<Obstacle_DungBeetle>,
       [](auto& o) { o.template GetComponent<Obstacle_DungBeetle>()->SetDungBeetle_HP(); },
       [](auto& o) { o.template GetComponent<Obstacle_DungBeetle>()->AddDungBeetle_HP(); },
       [](auto& o) -> int& { return o.template GetComponent<Obstacle_DungBeetle>()->DungBeetle_HP; },
       &GamePlay_DestroyBubble::isDungBeetle, 4, 5, 1.5f, false},
      {"Obstacle_Butterfly", InitAs<Obstacle_Butterfly>,
       [](auto& o) { o.template GetComponent<Obstacle_Butterfly>()->SetButterfly_HP(); }, nullptr,
       [](auto& o) -> int& { return o.template GetComponent<Obstacle_Butterfly>()->Butterfly_HP; }, nullptr, 6, 6, 0.5f,
       true},
  };
  for (const Case& c : cases) {
    for (bool repeated : {false, true}) {
      if (repeated && !c.repeat) continue;
      SCOPED_TRACE(std::string(c.name) + (repeated ? " repeated" : ""));
      engine::GameObject& o = Field(c.name);
      c.init(o);
      // The insect is spawned directly here, so the test raises the flag itself.
      if (c.flag) Destroyer().*c.flag = true;
      ASSERT_EQ(c.count(o), c.start);
      int calls = c.start;
      if (repeated) {
        c.turn(o);
        c.turn(o);  // part of the count spent, then a repeat marker
        c.repeat(o);
        ASSERT_EQ(c.count(o), c.repeatValue);
        calls = c.repeatValue;
      }
      for (int i = 0; i < calls; ++i) c.turn(o);
      EXPECT_EQ(c.count(o), 0);
      if (c.flag) {
        EXPECT_TRUE(Destroyer().*c.flag) << "still there after " << calls << " counting calls";
      }
      // Two seconds is longer than the longest leave in the table, 1.5 s, so an insect that
      // wrongly left on reaching 0 would be gone by now.
      world_->Advance(2.0);
      ASSERT_TRUE(Pool().IsSpawned(o));
      c.turn(o);  // the call that finds 0
      EXPECT_EQ(c.count(o), c.start);
      if (c.flag) {
        // For the ant the flag must still be set at this point; for the others the same call has
        // already cleared it.
        EXPECT_EQ(Destroyer().*c.flag, c.flagUntilGone);
      }
      if (c.leave > 0) {
        // Brackets the deadline: with a leave of 1.0 s the insect is still out at 0.9 s and back
        // at 1.1 s.
        world_->Advance(c.leave - 0.1);
        EXPECT_TRUE(Pool().IsSpawned(o)) << "leaving";
      }
      world_->Advance(0.2);
      EXPECT_FALSE(Pool().IsSpawned(o));
      if (c.flag) {
        EXPECT_FALSE(Destroyer().*c.flag);
      }
      EXPECT_EQ(o.transform().parent(), c.underPool ? &Pool().root().transform() : ObstacleSet());
    }
  }
}

// The swatter's "Kill_Start" reaches every field insect by name: each is still there 0.1 s later
// (its leave starts then) and is back in the pool once its leave is over.
TEST_F(ObstacleBase, KillStartMakesEveryFieldInsectLeaveATenthLater) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> init;
    // Counted from the end of the 0.1 s wait. It can be shorter than the leave after a countdown:
    // the cicada takes 0.5 s here and 1.0 s there, the dung beetle 0.5 s and 1.5 s.
    float leave;
    const char* sound;
  };
  const Case cases[] = {
      {"Obstacle_Fly", InitAs<Obstacle_Fly>, 0.5f, "wb2_Fly_Hit"},
      {"Obstacle_DragonFly", InitAs<Obstacle_DragonFly>, 0.5f, "wb2_Fly_Hit"},
      {"Obstacle_Beetle", InitAs<Obstacle_Beetle>, 0.5f, "wb2_Beetle_Disappear"},
      {"Obstacle_Ant", InitAs<Obstacle_Ant>, 1.0f, "wb2_ant_end"},
      {"Obstacle_Scorpion", InitAs<Obstacle_Scorpion>, 0.5f, "wb2_scorpion_end"},
      {"Obstacle_Flybug", InitAs<Obstacle_Flybug>, 0.5f, "wb2_flybug_disappear"},
      {"Obstacle_Cicada", InitAs<Obstacle_Cicada>, 0.5f, "wb2_cicada_end"},
      {"Obstacle_Butterfly", InitAs<Obstacle_Butterfly>, 0.5f, "wb2_butterfly_disappear"},
      {"Obstacle_StinkBug", InitAs<Obstacle_StinkBug>, 1.0f, "wb2_stinkbug_disappear"},
      {"Obstacle_Moth", InitAs<Obstacle_Moth>, 0.5f, "wb2_butterfly_disappear"},
      {"Obstacle_DungBeetle", InitAs<Obstacle_DungBeetle>, 0.5f, "wb2_DungBeetle_Disappear"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& o = Field(c.name);
    c.init(o);
    world_->Advance(0.05);
    TakeSounds();
    EXPECT_TRUE(o.SendMessage("Kill_Start"));
    world_->Advance(0.05);
    EXPECT_TRUE(TakeSounds().empty()) << "nothing before 0.1 s";
    // Now 0.15 s after the message, so the leave began 0.05 s ago. With a leave of 0.5 s the
    // return is due at 0.6 s, and the checks below fall at 0.55 s and 0.70 s.
    world_->Advance(0.1);
    auto sounds = TakeSounds();
    // Searched for instead of compared with the whole list, so other sounds may play in the same
    // span.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end());
    if (c.leave > 0) {
      EXPECT_TRUE(Pool().IsSpawned(o));
      world_->Advance(c.leave - 0.1);
      EXPECT_TRUE(Pool().IsSpawned(o)) << "leaving";
      world_->Advance(0.15);
    }
    EXPECT_FALSE(Pool().IsSpawned(o));
  }
}

// An insect already leaving that gets the message again starts its leave again, but it is returned
// once: the second leave's timer ends with the first return and does not take back the instance's
// next life.
TEST_F(ObstacleBase, ASecondKillStartReturnsTheInsectOnce) {
  for (const char* name : {"Obstacle_Cicada", "Obstacle_Butterfly", "Obstacle_Fly"}) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    engine::GameObject& o = Field(name);
    o.SendMessage("Kill_Start");
    world_->Advance(0.3);  // leaving: returned at 0.6 s
    // This second leave starts at 0.4 s and would end at 0.9 s. The instance is back in the pool
    // by 0.65 s and spawned again at once, so a timer still running would hit its new life.
    o.SendMessage("Kill_Start");
    world_->Advance(0.35);
    ASSERT_FALSE(Pool().IsSpawned(o));
    engine::GameObject* again = Pool().Spawn(name, ObstacleSet());
    ASSERT_EQ(again, &o) << "the pool hands the same instance out again";
    world_->Advance(1.0);  // past the end of the second leave
    EXPECT_TRUE(Pool().IsSpawned(o));
    EXPECT_EQ(log.CountErrors(), 0);
    for (auto& l : log.lines()) EXPECT_NE(l.level, engine::Log::Level::Warning) << l.text;
    Pool().Despawn(o);
  }
}

// The stage reset takes each field insect back at once with its flags off and its count back; the stink
// bug's flag is the shot queue's to clear. Butterflies and moths leave "Obstacle_Set" first.
TEST_F(ObstacleBase, StageResetClearsTheFlagsAndReturnsAtOnce) {
  using F = bool GamePlay_DestroyBubble::*;
  struct Case {
    const char* name;
    // Flags the reset must lower; `kept` holds those it must leave raised. Both are empty for
    // insects with no flag to check.
    std::vector<F> cleared;
    std::vector<F> kept;
    bool underPool;
  };
  const Case cases[] = {
      {"Obstacle_Ant", {&GamePlay_DestroyBubble::isAnt}, {}, false},
      {"Obstacle_Beetle", {&GamePlay_DestroyBubble::isBeetle}, {}, false},
      {"Obstacle_Flybug", {&GamePlay_DestroyBubble::isFlybug}, {}, false},
      {"Obstacle_Cicada", {&GamePlay_DestroyBubble::isCicada}, {}, false},
      {"Obstacle_DungBeetle", {&GamePlay_DestroyBubble::isDungBeetle, &GamePlay_DestroyBubble::isDungBeetle_Animationing}, {}, false},
      {"Obstacle_StinkBug", {}, {&GamePlay_DestroyBubble::isStinkBug}, false},
      {"Obstacle_Scorpion", {}, {}, false},
      {"Obstacle_DragonFly", {}, {}, false},
      {"Obstacle_Butterfly", {}, {}, true},
      {"Obstacle_Moth", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& o = Field(c.name);
    for (F f : c.cleared) Destroyer().*f = true;
    for (F f : c.kept) Destroyer().*f = true;
    o.GetComponent<::ObstacleBase>()->DestroyImmidiate();
    // No time is advanced after the reset, so a return that waited for any leave animation would
    // fail here.
    EXPECT_FALSE(Pool().IsSpawned(o));
    for (F f : c.cleared) EXPECT_FALSE(Destroyer().*f);
    for (F f : c.kept) EXPECT_TRUE(Destroyer().*f);
    EXPECT_EQ(o.transform().parent(), c.underPool ? &Pool().root().transform() : ObstacleSet());
  }
}

// The pop effect of an eater goes back to the pool 1 s after it was shown, also when its insect was
// returned first.
TEST_F(ObstacleBase, ThePopEffectOutlivesItsInsect) {
  ::Bubble& shot = ColourBubble(Define_GamePlay::BubbleType::Red_Bubble, Define_GamePlay::ObstacleType::None);
  auto& fly = *Field("Obstacle_Fly").GetComponent<Obstacle_Fly>();
  // Counts are compared with a baseline, so effects already out do not matter.
  const int before = Pool().SpawnedCount("Eff_Bubble_R");
  fly.Effect_BubbleDestroyed(shot.transform(), Define_GamePlay::BubbleType::Red_Bubble);
  ASSERT_EQ(Pool().SpawnedCount("Eff_Bubble_R"), before + 1);
  // The insect goes back while its effect is showing, so the effect's 1 s must not depend on the
  // fly staying out: it is there at 0.9 s and gone at 1.1 s.
  fly.DestroyImmidiate();
  world_->Advance(0.9);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_R"), before + 1);
  world_->Advance(0.2);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_R"), before);

  // A fireball shows the rainbow effect.
  auto& beetle = *Field("Obstacle_Beetle").GetComponent<Obstacle_Beetle>();
  const int rainbow = Pool().SpawnedCount("Eff_Rainbow_one");
  // The type passed in picks the effect, not the bubble's own colour: `shot` is still red here.
  // The transform is that of the same shot.
  beetle.Effect_BubbleDestroyed(shot.transform(), Define_GamePlay::BubbleType::FireBall);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Rainbow_one"), rainbow + 1);
}

}  // namespace base_suite
