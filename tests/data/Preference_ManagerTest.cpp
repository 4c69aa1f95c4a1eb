/*
 * Checks the preference keys, their defaults, and which setters reach the disk by themselves.
 * Values are set through Preference_Manager and read back either through it or straight from
 * engine::Prefs, which pins the exact key names. The preferences are shared by the whole process,
 * so each test opens a Sandbox with its own file first.
 */
#include <gtest/gtest.h>

#include "RecordsTestSupport.h"
#include "data/Preference_Manager.h"
#include "engine/Prefs.h"

TEST(Preference_Manager, AFreshInstallHasTheDefaults) {
  records_test::Sandbox box("prefkeys-defaults");
  EXPECT_TRUE(Preference_Manager::GetEffectSound());
  EXPECT_TRUE(Preference_Manager::GetBGMSound());
  EXPECT_EQ(Preference_Manager::GetFailCount(), 0);
  EXPECT_EQ(Preference_Manager::GetHeartCount(), 0);
  for (int level : {1, 5, 8, 26, 292})
    EXPECT_FALSE(Preference_Manager::GetTutorialView(level)) << level;
  EXPECT_FALSE(Preference_Manager::GetInsertItem(3));
}

TEST(Preference_Manager, KeysAndValues) {
  records_test::Sandbox box("prefkeys-values");
  EXPECT_EQ(Preference_Manager::TutorialKey(25), "25tut");
  Preference_Manager::SetTutorialView(25, 1);
  // The fallback of -1 differs from any value stored here, so a wrong key name cannot pass
  // unnoticed.
  EXPECT_EQ(engine::Prefs::GetInt("25tut", -1), 1);
  EXPECT_TRUE(Preference_Manager::GetTutorialView(25));
  Preference_Manager::SetTutorialView(25, 2);
  EXPECT_FALSE(Preference_Manager::GetTutorialView(25)) << "only 1 means seen";

  Preference_Manager::SetEffectSound(2);
  // Only 1 means on: 2 reads as off, as with the tutorial switch.
  EXPECT_FALSE(Preference_Manager::GetEffectSound());
  Preference_Manager::SetEffectSound(1);
  EXPECT_TRUE(Preference_Manager::GetEffectSound());
  Preference_Manager::SetBGMSound(0);
  EXPECT_FALSE(Preference_Manager::GetBGMSound());
  EXPECT_EQ(engine::Prefs::GetInt("isBGM", -1), 0);

  Preference_Manager::SetFailCount(6);
  EXPECT_EQ(engine::Prefs::GetInt("failCount", -1), 6);
  Preference_Manager::SetInsertItem(4, 1);
  EXPECT_EQ(engine::Prefs::GetInt("4item", -1), 1);
  Preference_Manager::SetHeartCount(3);
  EXPECT_EQ(Preference_Manager::GetHeartCount(), 3);
}

TEST(Preference_Manager, TutorialAndSoundSwitchesAreWrittenOutAtOnce) {
  records_test::Sandbox box("prefkeys-flush");
  Preference_Manager::SetFailCount(4);        // not written out by itself
  Preference_Manager::SetTutorialView(8, 1);  // written out, with the fail count
  // These two come after the last write-out, so Restart loses them: the fail count returns to 4
  // and the heart count to its default of 0.
  Preference_Manager::SetFailCount(5);
  Preference_Manager::SetHeartCount(2);
  box.Restart();
  EXPECT_TRUE(Preference_Manager::GetTutorialView(8));
  EXPECT_EQ(Preference_Manager::GetFailCount(), 4);
  EXPECT_EQ(Preference_Manager::GetHeartCount(), 0);

  Preference_Manager::SetEffectSound(0);
  Preference_Manager::SetBGMSound(0);
  box.Restart();
  EXPECT_FALSE(Preference_Manager::GetEffectSound());
  EXPECT_FALSE(Preference_Manager::GetBGMSound());
}
