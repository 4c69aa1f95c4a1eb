/*
 * Checks where Resources finds its data and where Paths puts written files, using folders named
 * after the process id. Roots are searched in the order given, and both tests reset the
 * process-wide settings before they delete their folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "engine/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Resources, OverrideRootWinsAndExtensionsAreOptional) {
  fs::path base = fs::temp_directory_path() / ("res-test-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "over/MapData");
  fs::create_directories(base / "packed/MapData");
  std::ofstream(base / "packed/MapData/map_1.json") << "packed1";
  std::ofstream(base / "packed/MapData/map_2") << "packed2";
  std::ofstream(base / "over/MapData/map_1") << "override1";
  Resources::SetRoots({base / "over", base / "packed"});

  // Both roots have a map_1, one with an extension and one without; the first root decides.
  EXPECT_EQ(Resources::LoadText("MapData/map_1"), "override1");
  EXPECT_EQ(Resources::LoadText("MapData/map_2"), "packed2");
  EXPECT_FALSE(Resources::LoadText("MapData/map_3"));
  // The first of these would name an existing file if it were joined to the override root, so it
  // is refused for its form and not because nothing is there.
  for (const char* bad : {"../packed/MapData/map_2", "/etc/passwd", "MapData/../../x", ""})
    EXPECT_FALSE(Resources::Locate(bad)) << bad;
  auto bytes = Resources::LoadBytes("MapData/map_2");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 7u);
  Resources::Reset();
  fs::remove_all(base);
}

TEST(Paths, DataFolderCanBeSetAndCacheLivesBelowIt) {
  fs::path dir = fs::temp_directory_path() / ("paths-test-" + std::to_string(::getpid()));
  Paths::SetDataDir(dir);
  EXPECT_EQ(Paths::persistentDataPath(), dir);
  // The test did not create this folder itself, so asking for the path must have made it.
  EXPECT_TRUE(fs::is_directory(Paths::temporaryCachePath()));
  EXPECT_EQ(Paths::temporaryCachePath().parent_path(), dir);
  Paths::Reset();
  fs::remove_all(dir);
}
