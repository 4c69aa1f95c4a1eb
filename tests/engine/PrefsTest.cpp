/*
 * Checks the key-value store behind Prefs by closing and reopening it on a real file, which stands
 * in for a restart. The fixture gives each test an empty folder and undoes the process-wide
 * switches afterwards. Values reach the disk through Save, so the tests compare what was set, what
 * was saved and what a later Open finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct PrefsFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::SetStderr(false);
  }
  void TearDown() override {
    // The store is closed before its folder goes, and the crash switch is reset here because a
    // failed ASSERT would skip the reset in the test body.
    Prefs::Close();
    SetAtomicWriteCrashForTests(false);
    Log::SetStderr(true);
    fs::remove_all(dir);
  }
  fs::path file() const { return dir / "prefs.json"; }
};
}  // namespace

TEST_F(PrefsFixture, ValuesSurviveARestart) {
  Prefs::Open(file());
  EXPECT_EQ(Prefs::GetInt("isBGM", 1), 1);
  Prefs::SetInt("isBGM", 0);
  Prefs::SetFloat("volume", 0.25f);
  Prefs::SetString("sbuncbxxfx", "{\"Honey\":5}");
  Prefs::SetInt("5tut", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();

  Prefs::Open(file());
  EXPECT_EQ(Prefs::GetInt("isBGM", 1), 0);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Prefs::GetString("sbuncbxxfx"), "{\"Honey\":5}");
  EXPECT_TRUE(Prefs::HasKey("5tut"));
  // A key read as another kind answers the default.
  EXPECT_EQ(Prefs::GetInt("sbuncbxxfx", -3), -3);
  Prefs::DeleteKey("5tut");
  EXPECT_FALSE(Prefs::HasKey("5tut"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("isBGM"));
}

TEST_F(PrefsFixture, UnsavedChangesAreNotWritten) {
  Prefs::Open(file());
  Prefs::SetInt("a", 1);
  // Close does not save by itself, so the new key is gone after reopening.
  Prefs::Close();
  Prefs::Open(file());
  EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsFixture, CrashBeforeRenameLeavesOldFileIntact) {
  Prefs::Open(file());
  Prefs::SetInt("honey", 10);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("honey", 99);
  SetAtomicWriteCrashForTests(true);
  // The simulated crash makes Save report failure. The value 99 lived in memory alone, so
  // reopening has to give 10 again.
  EXPECT_FALSE(Prefs::Save());
  SetAtomicWriteCrashForTests(false);
  Prefs::Close();
  Prefs::Open(file());
  EXPECT_EQ(Prefs::GetInt("honey"), 10);
  // The next good save replaces the leftover temporary file.
  Prefs::SetInt("honey", 11);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();
  Prefs::Open(file());
  EXPECT_EQ(Prefs::GetInt("honey"), 11);
}

TEST_F(PrefsFixture, CorruptFileIsSetAsideNotLost) {
  const std::string garbage = "{\"format\":1,\"values\":{\"honey\":";  // cut short
  { std::ofstream(file()) << garbage; }
  // The stream above is a temporary, closed at the end of its statement, so the text is on disk
  // before Open reads it.
  LogCapture cap;
  Prefs::Open(file());
  EXPECT_EQ(cap.CountErrors(), 1);
  EXPECT_FALSE(Prefs::HasKey("honey"));
  int asideCount = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().find("prefs.json.corrupt-") == 0) {
      ++asideCount;
      EXPECT_EQ(*ReadFileText(e.path()), garbage);
    }
  }
  EXPECT_EQ(asideCount, 1);
  // Saving now does not touch the set-aside copy.
  Prefs::SetInt("honey", 1);
  ASSERT_TRUE(Prefs::Save());
  // Two entries: the set-aside copy and the new prefs.json. A temporary file left behind by Save
  // would make it three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(PrefsFixture, MissingFileMeansEmpty) {
  Prefs::Open(file());
  EXPECT_FALSE(Prefs::HasKey("anything"));
  EXPECT_EQ(Prefs::GetString("x", "def"), "def");
  EXPECT_EQ(Prefs::ToJson(), "{}");
}
