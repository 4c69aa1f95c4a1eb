/*
 * Pins down the lifetime of two singleton templates, using a class that counts its constructions
 * and an empty component. Both tests follow the same path: reset the static state, obtain the
 * instance, destroy it, then check that later calls answer null. That state outlives a test, so
 * each one resets it at both ends.
 */
#include <gtest/gtest.h>

#include "data/MonoSingleton.h"
#include "data/Singleton.h"
#include "engine/World.h"

namespace {
class Counter : public Singleton<Counter> {
 public:
  Counter() { ++created; }
  static inline int created = 0;
  int value = 0;
};

class Hud : public MonoSingleton<Hud> {};
}  // namespace

TEST(Singleton, CreatedOnceAndGoneForGoodAfterDestory) {
  Counter::ResetForTests();
  // The count is Counter's own static, so it is zeroed by hand; a repeated run in the same process
  // would otherwise start from 1.
  Counter::created = 0;
  Counter* first = Counter::Instance();
  ASSERT_NE(first, nullptr);
  first->value = 5;
  EXPECT_EQ(Counter::Instance(), first);
  EXPECT_EQ(Counter::created, 1);

  first->Destory();
  EXPECT_EQ(Counter::Instance(), nullptr);
  EXPECT_EQ(Counter::Instance(), nullptr) << "nothing creates it again";
  EXPECT_EQ(Counter::created, 1);
  EXPECT_EQ(first->value, 5) << "a pointer taken before stays usable";
  Counter::ResetForTests();
}

TEST(MonoSingleton, FindsOrCreatesTheComponentAndAnswersNothingOnceDestroyed) {
  Hud::ResetForTests();
  engine::World world;
  EXPECT_FALSE(Hud::HasInstance());
  // True before any Hud has existed, so it means "no live instance" and not "one was destroyed".
  EXPECT_TRUE(Hud::IsDestroyed());

  engine::GameObject& root = world.CreateObject("Canvas");
  Hud& placed = world.CreateObject("Panel", &root).AddComponent<Hud>();
  EXPECT_EQ(Hud::Instance(), &placed) << "an active component in the world is found";
  EXPECT_TRUE(Hud::HasInstance());
  EXPECT_FALSE(Hud::IsDestroyed());

  // Destroying the parent takes the child panel, and with it the Hud, out of the world.
  world.Destroy(root);
  EXPECT_EQ(Hud::Instance(), nullptr);
  engine::GameObject& again = world.CreateObject("Again");
  again.AddComponent<Hud>();
  EXPECT_EQ(Hud::Instance(), nullptr) << "not even when a new one is added later";

  // The added Hud goes first; otherwise the call after the reset could find it instead of creating
  // one.
  world.Destroy(again);
  Hud::ResetForTests();
  Hud* made = Hud::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->gameObject().name().find("Hud"), std::string::npos) << "the new object is named after the type";
  Hud::ResetForTests();
}
