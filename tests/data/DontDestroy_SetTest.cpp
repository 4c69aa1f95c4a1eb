/*
 * Adding the component to a child makes the root above it persistent and installs the preference
 * keys at once, without a world step.
 */
#include <gtest/gtest.h>

#include "RecordsTestSupport.h"
#include "data/DontDestroy_Set.h"
#include "data/EncryptedPlayerPrefs.h"
#include "engine/World.h"

TEST(DontDestroy_Set, KeepsItsRootAndInstallsTheIntegrityKeys) {
  records_test::Sandbox box("dontdestroy");
  engine::World world;
  engine::GameObject& root = world.CreateObject("Persistent");
  engine::GameObject& child = world.CreateObject("Setter", &root);
  EXPECT_FALSE(EncryptedPlayerPrefs::HasKeys());
  child.AddComponent<DontDestroy_Set>();
  EXPECT_TRUE(world.IsPersistent(root));
  EXPECT_TRUE(EncryptedPlayerPrefs::HasKeys());
  // Shows the installed keys work, since reading -1 would mean failure.
  EncryptedPlayerPrefs::SetInt("checked", 3);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("checked", -1), 3);
}
