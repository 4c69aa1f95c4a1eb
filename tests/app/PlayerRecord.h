#pragma once
// A player's preferences planted in a run's data folder before the game starts: the user record
// (honey and owned boosters) and plain int preferences such as the tutorial-seen flags "<level>tut".
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Run.h"

namespace testrun {

/// The preference key of the user record.
inline constexpr const char* kUserRecordKey = "sbuncbxxfx";

/// The boosters a player owns, in the record's order: Rainbow, LongGuide, Hammer, Swatter, Fireball.
using Boosters = std::array<int, 5>;

/// An int preference as the preferences file stores it.
inline nlohmann::json IntPref(int v) { return {{"type", "int"}, {"value", v}}; }

/// The user record of a player with `honey` and the `owned` boosters, as the preference value.
inline nlohmann::json UserRecordPref(int honey, const Boosters& owned) {
  nlohmann::ordered_json items = nlohmann::ordered_json::object();
  for (size_t i = 0; i < owned.size(); ++i) items["item_" + std::to_string(i + 1)] = owned[i];
  nlohmann::ordered_json record{{"Honey", honey}, {"GID", 30}, {"ItemInfo", items}};
  return {{"type", "string"}, {"value", record.dump()}};
}

/// The user record preference `pref` with its daily bonus claimed now (UTC), so the map's daily bonus
/// panel stays away for the rest of the day.
inline nlohmann::json ClaimedToday(nlohmann::json pref) {
  nlohmann::ordered_json record = nlohmann::ordered_json::parse(pref["value"].get<std::string>());
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  record["AttenDateTime"] = text;
  pref["value"] = record.dump();
  return pref;
}

/// Writes prefs.json into the data folder of `play` (the folder its runs use), holding `values`.
inline void PlantPrefs(const StagePlay& play, const nlohmann::json& values) {
  std::filesystem::create_directories(play.dir / "data");
  std::ofstream(play.dir / "data" / "prefs.json") << nlohmann::json{{"format", 1}, {"values", values}}.dump();
}

/// The user record stored in a `prefs` line (its JSON text parsed), or null when there is none.
inline nlohmann::json StoredUserRecord(const nlohmann::json& prefs) {
  if (!prefs.contains(kUserRecordKey) || !prefs[kUserRecordKey].is_string()) return nullptr;
  return nlohmann::json::parse(prefs[kUserRecordKey].get<std::string>(), nullptr, false);
}

}  // namespace testrun
