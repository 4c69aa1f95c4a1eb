#include <gtest/gtest.h>

#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// The lookup answers as World::Find does, whatever it remembered: an object switched on, created or
// destroyed in the same frame is seen at once, one renamed to the name from the next frame.
TEST(SceneLookup, AnswersAsTheWorldDoesWithinOneFrame) {
  engine::World w;
  engine::GameObject& root = w.CreateObject("GamePlay");
  engine::GameObject& manager = w.CreateObject("GamePlay_ShootManager", &root);
  manager.SetActive(false);
  EXPECT_EQ(FindSceneObject("GamePlay_ShootManager"), nullptr);
  manager.SetActive(true);
  EXPECT_EQ(FindSceneObject("GamePlay_ShootManager"), &manager);

  engine::GameObject& other = w.CreateObject("Something", &root);
  EXPECT_EQ(FindSceneObject("GamePlay_ComboManager"), nullptr);
  other.SetName("GamePlay_ComboManager");
  w.Step(1.0 / 60);
  EXPECT_EQ(FindSceneObject("GamePlay_ComboManager"), &other);

  EXPECT_EQ(FindSceneObject("GamePlay_ItemManager"), nullptr);
  engine::GameObject& created = w.CreateObject("GamePlay_ItemManager", &root);
  EXPECT_EQ(FindSceneObject("GamePlay_ItemManager"), &created);

  // A remembered object that is switched off, renamed or destroyed is no longer the answer.
  manager.SetActive(false);
  EXPECT_EQ(FindSceneObject("GamePlay_ShootManager"), nullptr);
  other.SetName("Gone");
  EXPECT_EQ(FindSceneObject("GamePlay_ComboManager"), nullptr);
  w.Destroy(created);
  EXPECT_EQ(FindSceneObject("GamePlay_ItemManager"), nullptr);
}

// A new world does not answer with the last world's objects.
TEST(SceneLookup, ForgetsAnEndedWorld) {
  {
    engine::World w;
    w.CreateObject("GamePlay_BubbleSetter");
    EXPECT_NE(FindSceneObject("GamePlay_BubbleSetter"), nullptr);
  }
  engine::World w;
  EXPECT_EQ(FindSceneObject("GamePlay_BubbleSetter"), nullptr);
  engine::GameObject& again = w.CreateObject("GamePlay_BubbleSetter");
  EXPECT_EQ(FindSceneObject("GamePlay_BubbleSetter"), &again);
}

}  // namespace
