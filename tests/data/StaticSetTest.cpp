#include <gtest/gtest.h>

#include "RecordsTestSupport.h"
#include "data/BuildSet.h"
#include "data/StaticSet.h"
#include "engine/Prefs.h"

TEST(StaticSet, InitReadsTheSoundSwitchesAndTheBuildSettings) {
  records_test::Sandbox box("staticset-init");
  StaticSet::Init();
  EXPECT_TRUE(StaticSet::IsInitialized());
  EXPECT_TRUE(StaticSet::IS_EFFECT_SOUND) << "a fresh install has both sounds on";
  EXPECT_TRUE(StaticSet::IS_MUSIC_SOUND);
  for (const std::string* id : {&StaticSet::RewardedAdUnitId, &StaticSet::InterstitialAdUnitId, &StaticSet::BannerAdUnitId}) {
    EXPECT_EQ(id->size(), 16u);
    EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  EXPECT_FALSE(BuildSet::ServerURL.empty());

  engine::Prefs::SetInt("isEffect", 0);
  engine::Prefs::SetInt("isBGM", 1);
  StaticSet::Init();
  EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
  EXPECT_TRUE(StaticSet::IS_MUSIC_SOUND);
  engine::Prefs::DeleteAll();
  StaticSet::Init();
}

TEST(StaticSet, PlatformText) {
  using P = StaticSet::RuntimePlatform;
  using T = BuildSet::PlatformType;
  struct Case {
    P platform;
    T type;
    const char* text;
  };
  const Case cases[] = {
      {P::Android, T::android, "android"}, {P::Android, T::amazon, "amazon"}, {P::Android, T::ios, ""},
      {P::IPhone, T::android, "ios"},      {P::OSXEditor, T::amazon, "android"},
      {P::WindowsEditor, T::ios, "android"}, {P::Other, T::android, ""},
  };
  const T saved = BuildSet::CurrentPlatformType;
  for (const Case& c : cases) {
    BuildSet::CurrentPlatformType = c.type;
    EXPECT_EQ(StaticSet::GetPlatformString(c.platform), c.text);
  }
  BuildSet::CurrentPlatformType = saved;
  EXPECT_EQ(BuildSet::CurrentPlatformType, T::android);
}
