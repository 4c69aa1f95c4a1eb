#include <gtest/gtest.h>

#include <functional>

#include "ObstacleTestSupport.h"
#include "obstacles/Obstacle_Ant.h"
#include "obstacles/Obstacle_Fly.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Spider.h"

using namespace obstacle_test;

namespace base_suite {

class ObstacleBase : public RealOverlays {
 protected:
  template <class T>
  T& SpawnInsect(const char* name) {
    if (!world_->Find("GamePlay_BubbleSetter")) BuildMap("0");
    if (!Pool().HasTemplate(name))
      Pool().RegisterTemplate(name, [name](engine::World& w) -> engine::GameObject& {
        engine::GameObject& o = w.CreateObject(name);
        o.AddComponent<T>();
        w.CreateObject("Appear_Anim", &o);
        w.CreateObject("Died_Anim", &o).SetActive(false);
        return o;
      });
    return *Pool().Spawn(name, &world_->Find("Obstacle_Set")->transform())->GetComponent<T>();
  }
};

TEST_F(ObstacleBase, StageResetReturnsTheInsectOnceWithItsCountRestored) {
  engine::LogCapture log;
  auto& ant = SpawnInsect<Obstacle_Ant>("Obstacle_Ant");
  ant.Ant_HP = 1;
  ::ObstacleBase& base = ant;
  base.DestroyImmidiate();
  EXPECT_EQ(ant.Ant_HP, 4);
  EXPECT_FALSE(Pool().IsSpawned(ant.gameObject()));
  base.DestroyImmidiate();  // already back: nothing happens
  auto& fly = SpawnInsect<Obstacle_Fly>("Obstacle_Fly");
  fly.DestroyImmidiate();
  EXPECT_FALSE(Pool().IsSpawned(fly.gameObject()));
  for (auto& l : log.lines()) EXPECT_EQ(l.level, engine::Log::Level::Info) << l.text;
}

TEST_F(ObstacleBase, SpiderEndsWithItsBubbleNotWithTheSweep) {
  auto& spider = SpawnInsect<Obstacle_Spider>("Obstacle_Spider");
  spider.DestroyImmidiate();
  EXPECT_TRUE(Pool().IsSpawned(spider.gameObject()));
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
    engine::GameObject* rider = (host.*c.link).get();
    ASSERT_NE(rider, nullptr);
    ASSERT_TRUE(host.*c.flag);
    rider->GetComponent<::ObstacleBase>()->DestroyImmidiate();
    EXPECT_FALSE(Pool().IsSpawned(*rider));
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
    ASSERT_EQ((second.*c.link).get(), rider) << "the pool hands the same rider out again";
    EXPECT_EQ(c.count(*rider), c.start);
  }
}

TEST_F(ObstacleBase, BoardClearShowsARidingSpiderDying) {
  BuildMap("N1,N2");
  auto& spider = SpawnInsect<Obstacle_Spider>("Obstacle_Spider");
  ::Bubble* host = At(0, 0);
  spider.transform().SetParent(&host->transform());
  host->Spider_Transform = engine::ObjectRef(&spider.gameObject());
  BuildMap("0");  // the next level's clearing
  EXPECT_EQ(spider.transform().parent(), nullptr);
  EXPECT_TRUE(Pool().IsSpawned(spider.gameObject()));
  world_->Advance(1.1);
  EXPECT_FALSE(Pool().IsSpawned(spider.gameObject()));
}

}  // namespace base_suite
