/*
 * Loads one JSON object from a packaged resource and answers typed lookups from it. The getters go
 * through Values(), which loads on first use; the result stays in one static State until Load or
 * Reset replaces it. Lookups return copies, so a reload cannot invalidate what a caller holds.
 */
#include "data/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
constexpr std::string_view kResource = "Settings/build_settings";

struct State {
  bool loaded = false;
  nlohmann::json values = nlohmann::json::object();
};
State& S() {
  static State s;
  return s;
}
const nlohmann::json& Values() {
  if (!S().loaded) BuildSettings::Load();
  return S().values;
}
}  // namespace

void BuildSettings::Load() {
  State& s = S();
  // Set before reading, so a failed load also counts as loaded: later lookups find an empty object
  // instead of reading and logging again.
  s.loaded = true;
  s.values = nlohmann::json::object();
  auto text = engine::Resources::LoadText(kResource);
  if (!text) {
    engine::Log::Error("build settings: resource \"Settings/build_settings\" is missing");
    return;
  }
  // With exceptions off, a syntax error comes back as a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // The text holds secrets: say only that it is unreadable.
    engine::Log::Error("build settings: \"Settings/build_settings\" is not a JSON object");
    return;
  }
  s.values = std::move(doc);
}

std::optional<std::string> BuildSettings::GetString(std::string_view key) {
  const auto& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<std::vector<std::string>> BuildSettings::GetStringList(std::string_view key) {
  const auto& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& e : *it) {
    // One element that is not a text voids the whole list; an empty array gives an empty list, not
    // nothing.
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::optional<std::string> BuildSettings::GetObject(std::string_view key) {
  const auto& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_object()) return std::nullopt;
  return it->dump();
}

void BuildSettings::Reset() { S() = State{}; }
