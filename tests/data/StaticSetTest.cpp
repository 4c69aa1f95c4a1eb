/*
 * Checks the process-wide settings: what Init reads from the preferences and the build settings,
 * how a platform maps to its text, and which values hold at the start. The tests share these
 * statics, so the first two put back what they change: Init runs again on emptied preferences, and
 * the saved platform type is restored. The last test compares tables of name, actual value and
 * expected value, and prints the name on a mismatch.
 */
#include <gtest/gtest.h>

#include "RecordsTestSupport.h"
#include "data/BuildSet.h"
#include "data/CloudUserDataManager.h"
#include "data/StaticSet.h"
#include "engine/Prefs.h"

TEST(StaticSet, InitReadsTheSoundSwitchesAndTheBuildSettings) {
  records_test::Sandbox box("staticset-init");
  StaticSet::Init();
  EXPECT_TRUE(StaticSet::IsInitialized());
  EXPECT_TRUE(StaticSet::IS_EFFECT_SOUND) << "a fresh install has both sounds on";
  EXPECT_TRUE(StaticSet::IS_MUSIC_SOUND);
  // Only the shape of the ids is checked, 16 lowercase hex digits each, so other ids of that form
  // pass too. The list holds pointers to avoid copying the strings.
  for (const std::string* id : {&StaticSet::RewardedAdUnitId, &StaticSet::InterstitialAdUnitId, &StaticSet::BannerAdUnitId}) {
    EXPECT_EQ(id->size(), 16u);
    EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  EXPECT_FALSE(BuildSet::ServerURL.empty());

  // The two switches get different values, so an Init that mixed up the keys would fail one of the
  // checks below.
  engine::Prefs::SetInt("isEffect", 0);
  engine::Prefs::SetInt("isBGM", 1);
  // A second Init has to read the preferences again, even though IsInitialized already answers
  // true.
  StaticSet::Init();
  EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
  EXPECT_TRUE(StaticSet::IS_MUSIC_SOUND);
  // With the keys deleted, the last Init turns both sounds back on for whatever test runs next.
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
  // On Android the text follows the build type: android and amazon give their own names, ios gives
  // an empty text. The other platforms are each tried with a type that differs from the answer:
  // IPhone with android still gives "ios", and OSXEditor with amazon gives "android".
  const Case cases[] = {
      {P::Android, T::android, "android"}, {P::Android, T::amazon, "amazon"}, {P::Android, T::ios, ""},
      {P::IPhone, T::android, "ios"},      {P::OSXEditor, T::amazon, "android"},
      {P::WindowsEditor, T::ios, "android"}, {P::Other, T::android, ""},
  };
  // GetPlatformString takes the platform as an argument but reads the build type from this static,
  // so the loop has to overwrite it and the old value is kept for later.
  const T saved = BuildSet::CurrentPlatformType;
  for (const Case& c : cases) {
    BuildSet::CurrentPlatformType = c.type;
    EXPECT_EQ(StaticSet::GetPlatformString(c.platform), c.text);
  }
  BuildSet::CurrentPlatformType = saved;
  // The saved value was taken before the loop, so this also checks that the build type was android
  // when the test began.
  EXPECT_EQ(BuildSet::CurrentPlatformType, T::android);
}

// The values a fresh start holds (the sound switches and ad unit ids come from Init, tested above).
TEST(StaticSet, ValuesOfAFreshStart) {
  struct Flag {
    const char* name;
    bool value;
    bool expected;
  };
  const Flag flags[] = {
      {"isFirstStart", StaticSet::isFirstStart, true},
      {"PacketCompressd", StaticSet::PacketCompressd, true},
      {"IS_RANKING_LOADING", StaticSet::IS_RANKING_LOADING, false},
      {"IS_MESSAGE_LOADING", StaticSet::IS_MESSAGE_LOADING, false},
      {"IS_LIVE_SERVER", StaticSet::IS_LIVE_SERVER, true},
      {"IS_LOG_WORKING", StaticSet::IS_LOG_WORKING, false},
      {"IS_LOG", StaticSet::IS_LOG, true},
      // The 25 area switches are all off.
      {"IS_LOG_TEMP", StaticSet::IS_LOG_TEMP, false},
      {"IS_LOG_TITLE", StaticSet::IS_LOG_TITLE, false},
      {"IS_LOG_NETWORK_TEMP", StaticSet::IS_LOG_NETWORK_TEMP, false},
      {"IS_LOG_NETWORK_MINOR", StaticSet::IS_LOG_NETWORK_MINOR, false},
      {"IS_LOG_NETWORK", StaticSet::IS_LOG_NETWORK, false},
      {"IS_LOG_NETWORK_CORE", StaticSet::IS_LOG_NETWORK_CORE, false},
      {"IS_LOG_PROTOCOL", StaticSet::IS_LOG_PROTOCOL, false},
      {"IS_LOG_MESSAGE_CENTER", StaticSet::IS_LOG_MESSAGE_CENTER, false},
      {"IS_LOG_INGAME", StaticSet::IS_LOG_INGAME, false},
      {"IS_LOG_WORLDMAP_TEMP", StaticSet::IS_LOG_WORLDMAP_TEMP, false},
      {"IS_LOG_WORLDMAP_MINOR", StaticSet::IS_LOG_WORLDMAP_MINOR, false},
      {"IS_LOG_WORLDMAP", StaticSet::IS_LOG_WORLDMAP, false},
      {"IS_LOG_WORLDMAP_CORE", StaticSet::IS_LOG_WORLDMAP_CORE, false},
      {"IS_LOG_LOCALDATA", StaticSet::IS_LOG_LOCALDATA, false},
      {"IS_LOG_POPUP", StaticSet::IS_LOG_POPUP, false},
      {"IS_LOG_GAMESTART", StaticSet::IS_LOG_GAMESTART, false},
      {"IS_LOG_FB", StaticSet::IS_LOG_FB, false},
      {"IS_LOG_GATE_FOCUS", StaticSet::IS_LOG_GATE_FOCUS, false},
      {"IS_LOG_HEART_FOCUS", StaticSet::IS_LOG_HEART_FOCUS, false},
      {"IS_LOG_DATA_FOCUS", StaticSet::IS_LOG_DATA_FOCUS, false},
      {"IS_LOG_UPDATE", StaticSet::IS_LOG_UPDATE, false},
      {"IS_LOG_PET", StaticSet::IS_LOG_PET, false},
      {"IS_LOG_PACKAGE", StaticSet::IS_LOG_PACKAGE, false},
      {"IS_LOG_CM", StaticSet::IS_LOG_CM, false},
      {"IS_LOG_STUCK", StaticSet::IS_LOG_STUCK, false},
  };
  for (const Flag& f : flags) EXPECT_EQ(f.value, f.expected) << f.name;

  struct Text {
    const char* name;
    const std::string& value;
    const char* expected;
  };
  const Text texts[] = {
      {"CurrentSceneName", StaticSet::CurrentSceneName, ""},
      {"DEFAULT_OPEN_KEY_COUNT", StaticSet::DEFAULT_OPEN_KEY_COUNT, "1"},
      {"DEFAULT_STAGE_UNLOCK", StaticSet::DEFAULT_STAGE_UNLOCK, "0"},
      {"DEFAULT_KEY_COUNT", StaticSet::DEFAULT_KEY_COUNT, "0"},
      {"AppVer", StaticSet::AppVer, "1.4.3"},
      {"UserVer", StaticSet::UserVer, "25"},
      {"Access_Token", StaticSet::Access_Token, ""},
      {"WAS_RATE", StaticSet::WAS_RATE, "WAS_RATE"},
      {"IS_RATE", StaticSet::IS_RATE, "IS_RATE"},
      {"WAS_DIRECT_PLAY", StaticSet::WAS_DIRECT_PLAY, "WAS_DIRECT_PLAY"},
  };
  // The left side is a std::string, so this compares characters and not pointers.
  for (const Text& t : texts) EXPECT_EQ(t.value, t.expected) << t.name;

  struct Int {
    const char* name;
    int32_t value;
    int32_t expected;
  };
  // Brace initialisation refuses narrowing, so a setting changed to a wider, non-constant type
  // would stop compiling here instead of being cut to 32 bits.
  const Int ints[] = {
      {"MAX_HEART_PROCESS_TIME", StaticSet::MAX_HEART_PROCESS_TIME, 1200},
      {"MAX_LEVEL", StaticSet::MAX_LEVEL, 500},
      {"MAX_STAGE", StaticSet::MAX_STAGE, 50},
      {"AUTO_UPGRADE_MAX_STAGE", StaticSet::AUTO_UPGRADE_MAX_STAGE, 45},
      {"AUTO_UPGRADE_ROUND_CYCLE", StaticSet::AUTO_UPGRADE_ROUND_CYCLE, 44},
      {"AUTO_UPGRADE_MAX_STAGE_WORLDMAP", StaticSet::AUTO_UPGRADE_MAX_STAGE_WORLDMAP, 47},
      {"AUTO_UPGRADE_ROUND_CYCLE_WORLDMAP", StaticSet::AUTO_UPGRADE_ROUND_CYCLE_WORLDMAP, 44},
      {"MAX_UPGRADE", StaticSet::MAX_UPGRADE, 3},
  };
  for (const Int& i : ints) EXPECT_EQ(i.value, i.expected) << i.name;

  // 32-bit floats, compared exactly with the float literal.
  EXPECT_EQ(StaticSet::PET_SCROLL_SENSITIVITY, 0.2f);
  // The f suffix matters: 0.2f is about 0.200000003 when widened to double, so a comparison with
  // plain 0.2 would fail.
  EXPECT_EQ(StaticSet::PET_BUTTON_SENSITIVITY, 0.2f);
  EXPECT_EQ(StaticSet::MaxTopPos, -15.5f);

  // The build constants beside them.
  EXPECT_EQ(static_cast<int>(BuildSet::PlatformType::ios), 0);
  // The numbers themselves are pinned, so inserting or reordering an enumerator shows up here.
  EXPECT_EQ(static_cast<int>(BuildSet::PlatformType::android), 1);
  EXPECT_EQ(static_cast<int>(BuildSet::PlatformType::amazon), 2);
  // STREQ compares the characters; EXPECT_EQ on two C strings would compare addresses.
  EXPECT_STREQ(CloudUserDataManager::Key, "userHoneyData");
}
