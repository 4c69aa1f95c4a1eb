#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ObstacleTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"

using namespace obstacle_test;

namespace riders_suite {

using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;

class Riders : public RealOverlays {
 protected:
  GamePlay_DestroyBubble& Destroyer() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  /// A plain bubble past its first frame.
  ::Bubble& Green() {
    ::Bubble& b = ColourBubble(BT::Green_Bubble, OT::None);
    world_->Advance(0.02);
    return b;
  }
};

// A ladybug leaves at its fifth turn and changes nothing on its host.
TEST_F(Riders, ALadybugLeavesAtItsFifthTurn) {
  ::Bubble& host = Green();
  host.SetLadybugBubble();
  auto& lady = *host.LadyBug_Transform.get()->GetComponent<Obstacle_Ladybug>();
  world_->Advance(2.1);
  EXPECT_TRUE(Shown(lady.Stay_Anim));
  for (int i = 0; i < 4; ++i) lady.SetLadybug_HP();
  EXPECT_TRUE(Shown(lady.Stay_Anim));
  TakeSounds();
  lady.SetLadybug_HP();
  EXPECT_TRUE(Shown(lady.Out_Anim));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_ladybug_end"}));
  EXPECT_EQ(lady.Ladybug_HP, 5);
  world_->Advance(0.4);
  EXPECT_TRUE(host.isLadybug) << "its host keeps it while it leaves";
  world_->Advance(0.2);
  EXPECT_FALSE(host.isLadybug);
  EXPECT_FALSE(Pool().IsSpawned(lady.gameObject()));
  EXPECT_EQ(host.CurrentBubbleType, BT::Green_Bubble);
}

// A mosquito shows 3, 2, 1 and at its fourth turn makes its host the black block, then leaves.
TEST_F(Riders, AMosquitoSpoilsItsHostAtItsFourthTurn) {
  ::Bubble& host = Green();
  host.SetMosquitoBubble();
  engine::GameObject* rider = host.Mosquito_Transform.get();
  auto& mosquito = *rider->GetComponent<Obstacle_Mosquito>();
  world_->Advance(2.1);
  EXPECT_TRUE(Shown(mosquito.Mosquito_4));
  const engine::ObjectRef* shown[] = {&mosquito.Mosquito_3, &mosquito.Mosquito_2, &mosquito.Mosquito_1};
  for (const engine::ObjectRef* number : shown) {
    mosquito.SetMosquito_HP();
    EXPECT_TRUE(Shown(*number));
    EXPECT_EQ(host.CurrentBubbleType, BT::Green_Bubble);
  }
  mosquito.SetMosquito_HP();
  EXPECT_EQ(host.CurrentBubbleType, BT::O41);
  EXPECT_EQ(host.CurrentObstacleType, OT::O41);
  EXPECT_EQ(host.Mosquito_Transform.get(), rider);
  EXPECT_EQ(rider->transform().parent(), &Pool().root().transform());
  EXPECT_TRUE(Shown(mosquito.Mosquito_0));
  world_->Advance(0.25);
  EXPECT_TRUE(Shown(mosquito.Out_Anim));
  world_->Advance(0.9);
  EXPECT_EQ(host.Mosquito_Transform.get(), rider) << "its host keeps it while it leaves";
  world_->Advance(0.1);
  EXPECT_FALSE(host.isMosquito);
  EXPECT_FALSE(host.Mosquito_Transform);
  EXPECT_FALSE(Pool().IsSpawned(*rider));
  EXPECT_EQ(host.CurrentBubbleType, BT::O41);
}

// A mite counts 5 to 1 with its sound; at its sixth turn its host becomes the black block (keeping its
// flag, losing its link) and 1 s later a fresh mite sits on a rider candidate.
TEST_F(Riders, AMiteSpoilsItsHostThenJumpsToACandidate) {
  BuildMap("N1,N2,N3,N4/N2,N3,N4/N3,N4,N1,N2/N4,N1,N2");
  ::Bubble& host = *At(1, 2);
  host.SetMiteBubble();
  engine::GameObject* rider = host.Mite_Transform.get();
  auto& mite = *rider->GetComponent<Obstacle_Mite>();
  world_->Advance(0.25);
  EXPECT_TRUE(Shown(mite.Mite_6));
  TakeSounds();
  for (int i = 0; i < 5; ++i) mite.SetMite_HP();
  EXPECT_TRUE(Shown(mite.Mite_1));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>(5, "wb2_Mite_Count"));
  mite.SetMite_HP();
  EXPECT_EQ(host.CurrentBubbleType, BT::O41);
  EXPECT_EQ(host.CurrentObstacleType, OT::O41);
  EXPECT_TRUE(host.isMite);
  EXPECT_FALSE(host.Mite_Transform);
  EXPECT_TRUE(Shown(mite.Mite_0));
  EXPECT_FALSE(Shown(mite.Mite_1));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_Mite_Black"}));
  auto candidates = Destroyer().RiderCandidates();
  ASSERT_FALSE(candidates.empty());
  world_->Advance(0.9);
  EXPECT_TRUE(Pool().IsSpawned(*rider)) << "the jump comes 1 s later";
  world_->Advance(0.15);
  EXPECT_FALSE(Pool().IsSpawned(*rider));
  int mites = 0;
  for (auto& c : candidates) {
    ::Bubble* b = c.get();
    if (b && b->Mite_Transform) {
      ++mites;
      EXPECT_NE(b->Mite_Transform.get(), rider) << "a mite of its own";
      EXPECT_EQ(b->Mite_Transform.get()->GetComponent<Obstacle_Mite>()->Mite_HP, 6);
    }
  }
  EXPECT_EQ(mites, 1);
  EXPECT_FALSE(host.Mite_Transform);
}

// A firefly recolours its host from the board's colours 2 s after it came and at each turn, with the
// change state of the drawn colour; with no colours nothing changes.
TEST_F(Riders, AFireflyRecoloursItsHostFromTheBoardsColours) {
  ::Bubble& host = Green();
  Destroyer().bubbleTypeList = {BT::Yellow_Bubble};
  host.SetFireFlyBubble();
  engine::GameObject* rider = host.FireFly_Transform.get();
  auto& firefly = *rider->GetComponent<Obstacle_FireFly>();
  world_->Advance(1.9);
  EXPECT_EQ(host.CurrentBubbleType, BT::Green_Bubble);
  TakeSounds();
  world_->Advance(0.2);
  EXPECT_EQ(host.CurrentBubbleType, BT::Yellow_Bubble);
  EXPECT_TRUE(Shown(firefly.Change_Yellow_Anim));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_FireFly_ChangeColor"}));

  Destroyer().bubbleTypeList = {BT::Red_Bubble};
  firefly.SetFireFly_HP();
  EXPECT_EQ(host.CurrentBubbleType, BT::Red_Bubble);
  EXPECT_TRUE(Shown(firefly.Change_Red_Anim));
  EXPECT_EQ(rider->transform().parent(), &host.transform());
  EXPECT_EQ(host.FireFly_Transform.get(), rider);
  EXPECT_TRUE(host.isFireFly);

  Destroyer().bubbleTypeList.clear();
  TakeSounds();
  firefly.SetFireFly_HP();
  EXPECT_EQ(host.CurrentBubbleType, BT::Red_Bubble);
  EXPECT_TRUE(TakeSounds().empty());
}

// A popped host: the rider moves under the pool's object and goes back after its delay. The swatter or
// the stage reset: the host keeps its rider until the rider is released after its delay.
TEST_F(Riders, PoppedAndEndedRidersLeaveAfterTheirDelays) {
  struct Case {
    const char* name;
    void (::Bubble::*attach)();
    engine::ObjectRef Bubble::*link;
    bool ::Bubble::*flag;
    std::function<void(engine::GameObject&)> destroy, end;
    float destroyDelay, endDelay;
  };
  const Case cases[] = {
      {"ladybug", &::Bubble::SetLadybugBubble, &::Bubble::LadyBug_Transform, &::Bubble::isLadybug,
       [](auto& o) { o.template GetComponent<Obstacle_Ladybug>()->LadyObstacle_Destroy(); },
       [](auto& o) { o.template GetComponent<Obstacle_Ladybug>()->LadyObstacle_End(); }, 2.0f, 0.5f},
      {"mosquito", &::Bubble::SetMosquitoBubble, &::Bubble::Mosquito_Transform, &::Bubble::isMosquito,
       [](auto& o) { o.template GetComponent<Obstacle_Mosquito>()->MosquitoObstacle_Destroy(); },
       [](auto& o) { o.template GetComponent<Obstacle_Mosquito>()->MosquitoObstacle_End(); }, 2.0f, 1.2f},
      {"mite", &::Bubble::SetMiteBubble, &::Bubble::Mite_Transform, &::Bubble::isMite,
       [](auto& o) { o.template GetComponent<Obstacle_Mite>()->MiteObstacle_Destroy(); },
       [](auto& o) { o.template GetComponent<Obstacle_Mite>()->MiteObstacle_End(); }, 0.5f, 1.0f},
      {"firefly", &::Bubble::SetFireFlyBubble, &::Bubble::FireFly_Transform, &::Bubble::isFireFly,
       [](auto& o) { o.template GetComponent<Obstacle_FireFly>()->FireFlyObstacle_Destroy(); },
       [](auto& o) { o.template GetComponent<Obstacle_FireFly>()->FireFlyObstacle_End(); }, 2.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ::Bubble& host = Green();
      (host.*c.attach)();
      engine::GameObject& rider = *(host.*c.link).get();
      c.destroy(rider);
      EXPECT_EQ(rider.transform().parent(), &Pool().root().transform());
      ::GamePlay_DestroyBubble::ResetToPool(host);  // the host goes at once
      world_->Advance(c.destroyDelay - 0.1);
      EXPECT_TRUE(Pool().IsSpawned(rider));
      world_->Advance(0.2);
      EXPECT_FALSE(Pool().IsSpawned(rider));
    }
    {
      ::Bubble& host = Green();
      (host.*c.attach)();
      engine::GameObject& rider = *(host.*c.link).get();
      world_->Advance(0.1);
      ASSERT_TRUE(Pool().IsSpawned(rider));
      c.end(rider);
      ASSERT_TRUE(Pool().IsSpawned(rider));
      world_->Advance(0.05);
      ASSERT_TRUE(Pool().IsSpawned(rider)) << "0.05";
      world_->Advance(c.endDelay - 0.15);
      EXPECT_TRUE(host.*c.flag);
      EXPECT_TRUE(Pool().IsSpawned(rider));
      world_->Advance(0.2);
      EXPECT_FALSE(host.*c.flag);
      EXPECT_FALSE(host.*c.link);
      EXPECT_FALSE(Pool().IsSpawned(rider));
    }
  }
}

}  // namespace riders_suite

namespace riders_suite {

// A rider whose host pops ends its pending steps, and no later step of it touches a bubble that no
// longer carries it: a firefly popped within its first two seconds recolours nothing, and a ladybug
// popped during its leave is not released a second time.
TEST_F(Riders, APoppedRiderLeavesItsFormerHostAlone) {
  ::Bubble& host = Green();
  Destroyer().bubbleTypeList = {BT::Red_Bubble};
  host.SetFireFlyBubble();
  auto& fly = *host.FireFly_Transform.get()->GetComponent<Obstacle_FireFly>();
  world_->Advance(1.0);
  fly.FireFlyObstacle_Destroy();
  GamePlay_DestroyBubble::ResetToPool(host);
  world_->Advance(1.5);
  EXPECT_EQ(host.CurrentBubbleType, BT::None);
  EXPECT_FALSE(host.FireFly_Transform);
  EXPECT_NE(fly.transform().parent(), &host.transform());
  // Asked for a turn all the same (a stale caller), it leaves the bubble as it is.
  fly.SetFireFly_HP();
  EXPECT_EQ(host.CurrentBubbleType, BT::None);
  EXPECT_FALSE(host.FireFly_Transform);
  EXPECT_NE(fly.transform().parent(), &host.transform());

  ::Bubble& lady_host = Green();
  lady_host.SetLadybugBubble();
  auto& lady = *lady_host.LadyBug_Transform.get()->GetComponent<Obstacle_Ladybug>();
  for (int i = 0; i < 5; ++i) lady.SetLadybug_HP();  // its leave starts: released 0.5 s from now
  world_->Advance(0.2);
  lady.LadyObstacle_Destroy();
  GamePlay_DestroyBubble::ResetToPool(lady_host);
  world_->Advance(0.5);
  EXPECT_TRUE(Pool().IsSpawned(lady.gameObject())) << "still playing its own leave";
  world_->Advance(2.0);
  EXPECT_FALSE(Pool().IsSpawned(lady.gameObject()));
}

}  // namespace riders_suite
