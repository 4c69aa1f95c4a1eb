/*
 * Checks the object pool through its public calls, with a World of its own for each test, created
 * before a pool is asked for. BubblePool registers BuildBubble as a template, Spawn hands out an
 * instance built from it or one that waits after Despawn, and the Piece on the instance records
 * what held when its Awake ran. An instance's name, fields and scale are expected to outlive a
 * trip through the pool, while the counts and old handles change with the hand-outs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Scenes.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Silences stderr for the length of a test. Declared ahead of World and LogCapture, it is
// destroyed after them, so their teardown is silent as well.
struct Quiet {
  Quiet() { Log::SetStderr(false); }
  ~Quiet() { Log::SetStderr(true); }
};

// A pooled piece with a field that must survive a trip through the pool.
struct Piece : Component {
  // No handler here writes this field, so if it differed after a respawn the change would have
  // come from the pool.
  int value = 0;
  int awakes = 0, enables = 0;
  std::string parentAtAwake, nameAtAwake, childAtAwake;
  bool spawnedAtAwake = false;
  Vec3 positionAtAwake{};
  void Awake() override {
    ++awakes;
    nameAtAwake = gameObject().name();
    parentAtAwake = transform().parent() ? transform().parent()->gameObject().name() : "";
    childAtAwake = transform().childCount() ? transform().GetChild(0)->gameObject().name() : "";
    // Asked from within Awake: the pool must count the instance as handed out before it lets the
    // handlers run.
    spawnedAtAwake = Pools::Get("PoolManager").IsSpawned(gameObject());
    positionAtAwake = transform().position();
  }
  void OnEnable() override { ++enables; }
};

// The Piece is added before the BubbleImg child, yet the tests expect Awake to see that child and
// the clone's numbered name. Handlers therefore have to wait until the builder has returned and
// the instance is named and placed.
GameObject& BuildBubble(World& w) {
  auto& root = w.CreateObject("Green_Bubble");
  root.transform().SetLocalPosition({0, 0, -2});
  root.transform().SetLocalScale({0.65f, 0.65f, 1});
  root.AddComponent<Piece>();
  w.CreateObject("BubbleImg", &root);
  return root;
}

Pool& BubblePool() {
  Pool& pool = Pools::Get("PoolManager");
  // The check lets a test call this helper again without replacing a template that is already
  // registered.
  if (!pool.HasTemplate("Green_Bubble")) pool.RegisterTemplate("Green_Bubble", BuildBubble);
  return pool;
}

}  // namespace

TEST(Pool, NamesAreUniqueWithThreeDigitRunningNumbers) {
  World w;
  Pool& pool = BubblePool();
  pool.RegisterTemplate("Eff_Drop", [](World& world) -> GameObject& { return world.CreateObject("Eff_Drop"); });
  std::vector<GameObject*> out;
  for (int i = 0; i < 3; ++i) out.push_back(pool.Spawn("Green_Bubble"));
  EXPECT_EQ(out[0]->name(), "Green_Bubble(Clone)001");
  EXPECT_EQ(out[2]->name(), "Green_Bubble(Clone)003");
  EXPECT_EQ(pool.Spawn("Eff_Drop")->name(), "Eff_Drop(Clone)001");  // numbered per template
  pool.Despawn(*out[1]);
  // The despawned second bubble is the one instance waiting, so it comes back instead of a new one
  // with number 004.
  GameObject* again = pool.Spawn("Green_Bubble");
  EXPECT_EQ(again, out[1]);  // reused, keeps its name
  EXPECT_EQ(again->name(), "Green_Bubble(Clone)002");
  // Waiting instances use up numbers too: 001 is already spawned, so these three take 002 to 004,
  // and the other pool's first one below gets 005.
  pool.Preload("Eff_Drop", 3);
  std::set<std::string> names;
  // The three bubbles already out hold 001 to 003, so these run from 004 to 1003. Three digits are
  // a minimum width, not a limit.
  for (int i = 0; i < 1000; ++i) names.insert(pool.Spawn("Green_Bubble")->name());
  EXPECT_EQ(names.size(), 1000u);
  EXPECT_TRUE(names.count("Green_Bubble(Clone)1003"));
  EXPECT_EQ(pool.SpawnedCount("Green_Bubble"), 1003);
  EXPECT_EQ(pool.DespawnedCount("Eff_Drop"), 3);
  // The same template in another pool does not repeat a name.
  Pool& events = Pools::Get("PoolManagerForEvent");
  events.RegisterTemplate("Eff_Drop", [](World& world) -> GameObject& { return world.CreateObject("Eff_Drop"); });
  EXPECT_EQ(events.Spawn("Eff_Drop")->name(), "Eff_Drop(Clone)005");
}

TEST(Pool, DespawnTwiceOrOfAStrangerIsHarmless) {
  Quiet quiet;
  World w;
  Pool& pool = BubblePool();
  Pool& other = Pools::Get("PoolManagerForEvent");
  GameObject* b = pool.Spawn("Green_Bubble");
  LogCapture log;
  // This first return is accepted silently. The repeat, the return to the wrong pool and the
  // object that was never pooled make up the three warnings.
  pool.Despawn(*b);
  pool.Despawn(*b);
  other.Despawn(*b);
  auto& plain = w.CreateObject("Plain");
  pool.Despawn(plain);
  EXPECT_EQ(log.CountErrors(), 0);
  EXPECT_EQ(log.lines().size(), 3u);  // one warning each
  EXPECT_EQ(pool.SpawnedCount("Green_Bubble"), 0);
  EXPECT_EQ(pool.DespawnedCount("Green_Bubble"), 1);
  EXPECT_TRUE(plain.activeSelf());
  // Had the repeated Despawn queued b again, both this Spawn and the one after it would return the
  // same object.
  EXPECT_EQ(pool.Spawn("Green_Bubble"), b);
  EXPECT_EQ(pool.DespawnedCount("Green_Bubble"), 0);  // not queued twice
  EXPECT_NE(pool.Spawn("Green_Bubble"), b);
}

TEST(Pool, IsSpawnedMeansHandedOutNotActive) {
  World w;
  Pool& pool = BubblePool();
  GameObject* b = pool.Spawn("Green_Bubble");
  EXPECT_TRUE(pool.IsSpawned(*b));
  b->SetActive(false);
  EXPECT_TRUE(pool.IsSpawned(*b));
  EXPECT_FALSE(Pools::Get("PoolManagerForEvent").IsSpawned(*b));
  pool.Despawn(*b);
  EXPECT_FALSE(pool.IsSpawned(*b));
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(pool.IsSpawned(w.CreateObject("Plain")));
}

TEST(Pool, SpawnRenewsTheGenerationSoOldHandlesGoStale) {
  World w;
  Pool& pool = BubblePool();
  GameObject* b = pool.Spawn("Green_Bubble");
  ObjectRef ref(b);
  Ref<Piece> piece(b->GetComponent<Piece>());
  ASSERT_TRUE(ref);
  pool.Despawn(*b);
  EXPECT_TRUE(ref);  // despawned, not yet handed out again
  // Handles go stale at the new hand-out and not at the return. The address is the same, but the
  // object handle and the component handle both fail, while one made afterwards works.
  ASSERT_EQ(pool.Spawn("Green_Bubble"), b);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(piece);
  EXPECT_EQ(ObjectRef(b).get(), b);
}

TEST(Pool, DespawnLeavesTheParentAndTheFieldsAsTheyAre) {
  World w;
  Pool& pool = BubblePool();
  auto& holder = w.CreateObject("Bubble_Set");
  GameObject* b = pool.Spawn("Green_Bubble", &holder.transform());
  EXPECT_EQ(b->transform().parent(), &holder.transform());
  Piece* p = b->GetComponent<Piece>();
  p->value = 42;
  b->transform().SetLocalScale({0, 0, 0});
  pool.Despawn(*b);
  EXPECT_EQ(b->transform().parent(), &holder.transform());
  EXPECT_FALSE(b->activeSelf());
  // With no parent given the instance moves from the holder to the pool's root. Awake is not
  // repeated, so awakes stays 1, while enables goes from 1 to 2.
  GameObject* again = pool.Spawn("Green_Bubble", Vec3{1, 2, 3});
  ASSERT_EQ(again, b);
  EXPECT_EQ(b->transform().parent(), &pool.root().transform());
  EXPECT_EQ(p->value, 42);
  EXPECT_EQ(p->awakes, 1);
  EXPECT_EQ(p->enables, 2);
  EXPECT_EQ(b->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(b->transform().localScale(), Vec3(0, 0, 0));  // scale is the caller's business
}

TEST(Pool, CreationHandlersRunOnceTheInstanceIsPlaced) {
  World w;
  Pool& pool = BubblePool();
  auto& slot = w.CreateObject("Slot");
  slot.transform().SetLocalPosition({5, 0, 0});
  GameObject* b = pool.Spawn("Green_Bubble", &slot.transform());
  Piece* p = b->GetComponent<Piece>();
  EXPECT_EQ(p->awakes, 1);
  EXPECT_EQ(p->nameAtAwake, "Green_Bubble(Clone)001");
  EXPECT_EQ(p->parentAtAwake, "Slot");
  EXPECT_EQ(p->childAtAwake, "BubbleImg");
  EXPECT_TRUE(p->spawnedAtAwake);
  EXPECT_EQ(p->positionAtAwake, Vec3(5, 0, -2));  // the template's local pose under the parent
  EXPECT_EQ(b->transform().localScale(), Vec3(0.65f, 0.65f, 1));
  EXPECT_EQ(pool.root().name(), "PoolManager");
  EXPECT_EQ(&Pools::Get("PoolManager"), &pool);

  // Spawned at a world position and rotation.
  GameObject* c = pool.Spawn("Green_Bubble", Vec3{1, 1, 0}, Quat::Euler({0, 0, 90}), &slot.transform());
  EXPECT_EQ(c->GetComponent<Piece>()->positionAtAwake, Vec3(1, 1, 0));
  EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);
}

TEST(Pool, UnknownTemplateIsAnError) {
  Quiet quiet;
  World w;
  LogCapture log;
  EXPECT_EQ(Pools::Get("PoolManager").Spawn("Nope"), nullptr);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("Nope"));
}

TEST(Pool, DelayedDespawnBelongsToTheSpawnItWasAskedIn) {
  World w;
  Pool& pool = BubblePool();
  GameObject* e = pool.Spawn("Green_Bubble");
  pool.Despawn(*e, 2.0f);
  // 199 steps of 0.01 bring the clock to 1.99, just short of the delay; the single step after it
  // reaches 2.0.
  w.Advance(1.99, 0.01);
  EXPECT_TRUE(pool.IsSpawned(*e));
  w.Step(0.01);
  EXPECT_FALSE(pool.IsSpawned(*e));

  // Returned early and handed out again: the old timer leaves the new spawn alone.
  GameObject* f = pool.Spawn("Green_Bubble");
  pool.Despawn(*f, 0.5f);
  pool.Despawn(*f);
  ASSERT_EQ(pool.Spawn("Green_Bubble"), f);
  // Runs past the 0.5 s mark at which the delay asked for in the previous hand-out would have
  // fallen due.
  w.Advance(1.0, 0.01);
  EXPECT_TRUE(pool.IsSpawned(*f));
}

TEST(Pool, PreloadWaitsInactiveAndAwakesAtFirstSpawn) {
  World w;
  Pool& pool = BubblePool();
  pool.Preload("Green_Bubble", 3);
  // Preload tops up the waiting instances to the number asked for. With 3 waiting and 2 wanted
  // nothing is built; adding would have given 5.
  pool.Preload("Green_Bubble", 2);  // already enough waiting
  EXPECT_EQ(pool.DespawnedCount("Green_Bubble"), 3);
  EXPECT_EQ(pool.SpawnedCount("Green_Bubble"), 0);
  EXPECT_EQ(pool.root().transform().childCount(), 3);
  GameObject* first = pool.root().transform().GetChild(0) ? &pool.root().transform().GetChild(0)->gameObject() : nullptr;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->GetComponent<Piece>()->awakes, 0);
  GameObject* b = pool.Spawn("Green_Bubble");
  EXPECT_EQ(b, first);  // the oldest waiting one
  EXPECT_EQ(b->GetComponent<Piece>()->awakes, 1);
  EXPECT_EQ(pool.DespawnedCount("Green_Bubble"), 2);
}

TEST(Pool, SurvivesSceneUnloadAndForgetsDestroyedInstances) {
  World w;
  Pool& pool = BubblePool();
  Scenes::Register("GamePlay", [](GameObject&) {});
  GameObject* root = Scenes::LoadFirst("GamePlay");
  GameObject* onBoard = pool.Spawn("Green_Bubble", &root->transform());
  // Spawned without a parent it hangs under the pool's root, outside the scene, so Unload leaves
  // it waiting and it can be handed out again below.
  GameObject* waiting = pool.Spawn("Green_Bubble");
  pool.Despawn(*waiting);
  Scenes::Unload("GamePlay");
  EXPECT_FALSE(pool.IsSpawned(*onBoard));  // destroyed with the scene, gone from the books
  EXPECT_EQ(pool.SpawnedCount("Green_Bubble"), 0);
  EXPECT_EQ(pool.DespawnedCount("Green_Bubble"), 1);
  w.Step(1.0 / 60);
  EXPECT_EQ(pool.Spawn("Green_Bubble"), waiting);
  EXPECT_EQ(pool.root().name(), "PoolManager");
}
