#pragma once
// A sandbox for the stage-record, user-record and preference tests: a fresh folder with its own
// preferences file and an asset root in front of the packaged assets, quiet logs, and every
// singleton of the local data forgotten before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/BuildSettings.h"
#include "data/CloudUserDataManager.h"
#include "data/DateTime.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace records_test {

namespace fs = std::filesystem;

class Sandbox {
 public:
  explicit Sandbox(std::string_view tag) {
    static std::atomic<int> n{0};
    dir = fs::temp_directory_path() / (std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    prefsFile = dir / "prefs.json";
    engine::Log::SetStderr(false);
    Forget();
    engine::Prefs::Open(prefsFile);
    engine::Resources::SetRoots({dir / "assets", BS_ASSETS_DIR});
  }
  ~Sandbox() {
    Forget();
    engine::Prefs::Close();
    engine::Resources::Reset();
    engine::Log::SetStderr(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  /// Writes a file below the sandbox's asset root ("MapData/map_3").
  void WriteAsset(std::string_view path, std::string_view content) const {
    fs::path p = dir / "assets" / path;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  /// Only the sandbox's asset root, without the packaged assets.
  void OnlyOwnAssets() const { engine::Resources::SetRoots({dir / "assets"}); }

  /// As a new run of the program: the singletons are gone and the preferences are read again.
  void Restart() const {
    engine::Prefs::Close();
    Forget();
    engine::Prefs::Open(prefsFile);
  }

  fs::path dir;
  fs::path prefsFile;

 private:
  static void Forget() {
    Tarvello::LocalData::MapDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::ResetForTests();
    CloudUserDataManager::ResetForTests();
    EncryptedPlayerPrefs::ClearKeys();
    BuildSettings::Reset();
    DateTime::SetNowForTests(std::nullopt);
  }
};

/// Sets the process's time zone for the life of the object (POSIX TZ text such as "JST-9").
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (hadOld_)
      ::setenv("TZ", old_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

}  // namespace records_test
