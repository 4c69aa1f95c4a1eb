// Every shipped stage is playable: the headless stage player, which aims as a plain player would, meets
// each stage's goal with most seeds, and few of those plays end without a star.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/MapDataManager.h"
#include "engine/Log.h"
#include "tools/stage_player/StagePlayer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSeeds = 10;
constexpr int kMinClears = 8;
// Honey-chip stages are reported, not judged, until the shots that hit a chip take part in play.
const std::string kReportedOnly = "GameMode_HoneyChip";

class ShippedStage : public testing::TestWithParam<int> {};

TEST_P(ShippedStage, IsClearedByThePlayerWithMostSeedsAndMostlyWithAStar) {
  engine::Log::SetStderr(false);
  const int level = GetParam();
  const fs::path data = fs::temp_directory_path() / ("bs-player-" + std::to_string(level) + "-" + std::to_string(::getpid()));
  int clears = 0, zeroStar = 0;
  std::string mode, lines;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    fs::remove_all(data);
    nlohmann::json r = stage_player::PlayOne(level, static_cast<uint32_t>(seed), data);
    ASSERT_FALSE(r.contains("error")) << r.dump();
    mode = r["mode"].get<std::string>();
    lines += r.dump() + "\n";
    if (r["cleared"].get<bool>()) {
      ++clears;
      if (r["stars"].get<int>() == 0) ++zeroStar;
    }
  }
  fs::remove_all(data);
  RecordProperty("clears", clears);
  std::cout << "level " << level << " " << mode << ": " << clears << "/" << kSeeds << " cleared, " << zeroStar
            << " without a star\n";
  if (mode == kReportedOnly) GTEST_SKIP() << "reported only:\n" << lines;
  EXPECT_GE(clears, kMinClears) << lines;
  EXPECT_LE(zeroStar * 5, clears) << "over a fifth of the clears earn no star\n" << lines;
}

int ShippedLevels() {
  engine::Log::SetStderr(false);
  return Tarvello::LocalData::MapDataManager::Instance()->GetMaxStage();
}

INSTANTIATE_TEST_SUITE_P(All, ShippedStage, testing::Range(1, ShippedLevels() + 1),
                         [](const testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
