#pragma once
// Plays a stage headless through the game's own code, seeing only what a player sees: it aims at the
// bubble of the ready colour that a straight shot reaches, the largest group first and then the lowest;
// swaps when only the next bubble's colour has such a target; else aims at a seeded random angle.
#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace stage_player {

/// Plays `level` once with `seed` in a game of its own whose saved files go to `dataDir` (`assetsDir`,
/// when not empty, overrides the packaged assets). The result: level, seed, mode, cleared (the goal was
/// met when the end was decided), shots (balls the stage took), aimed (shots at a target), popped (shots
/// that scored), decision_score (the score the end decision judged), score and stars at the end (after
/// any bonus shots), end (the final state), time (the game seconds played); "error" when the stage did not start.
nlohmann::json PlayOne(int level, uint32_t seed, const std::filesystem::path& dataDir,
                       const std::filesystem::path& assetsDir = {});

}  // namespace stage_player
