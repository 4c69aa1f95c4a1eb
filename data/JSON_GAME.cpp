/*
 * Turns a stage record between JSON and JSON_GAME through two tables that pair each key with a
 * member. Parse checks the syntax and hands the document to FromJson, which stops at the first
 * field it cannot take; ToJson walks the same tables, so a text field added to a table is both
 * read and written.
 */
#include "data/JSON_GAME.h"

#include "data/JsonNumber.h"

namespace Tarvello::LocalData {
namespace {

// A text field: null leaves it unset, a string or a number is read as JsonText reads it.
bool ReadText(const nlohmann::json& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return true;
  }
  auto text = JsonText(v);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

using TextMember = std::optional<std::string> JSON_GAME::*;
struct TextKey {
  const char* key;
  TextMember member;
};
constexpr TextKey kTextKeys[] = {
    {"gid", &JSON_GAME::gid},
    {"balls", &JSON_GAME::balls},
    {"star_point_1", &JSON_GAME::star_point_1},
    {"star_point_2", &JSON_GAME::star_point_2},
    {"star_point_3", &JSON_GAME::star_point_3},
    {"star_reward_1", &JSON_GAME::star_reward_1},
    {"star_reward_2", &JSON_GAME::star_reward_2},
    {"star_reward_3", &JSON_GAME::star_reward_3},
    {"bgm_bid", &JSON_GAME::bgm_bid},
    {"map_data", &JSON_GAME::map_data},
    {"cluster_count", &JSON_GAME::cluster_count},
    {"color_count", &JSON_GAME::color_count},
    {"pot_count", &JSON_GAME::pot_count},
};
// Kept apart from kTextKeys so that ToJson can write `controller` between the two groups, in the
// order of the struct.
constexpr TextKey kPosKeys[] = {{"pos_x", &JSON_GAME::pos_x}, {"pos_y", &JSON_GAME::pos_y}};

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

std::optional<JSON_GAME> JSON_GAME::FromJson(const nlohmann::json& json, std::string* error) {
  if (!json.is_object()) {
    SetError(error, "the record is not a JSON object");
    return std::nullopt;
  }
  JSON_GAME game;
  // Generic because the two tables are arrays of different lengths, and so of different types.
  auto readTexts = [&](const auto& keys) {
    for (const TextKey& k : keys) {
      auto it = json.find(k.key);
      // An absent key is skipped, which leaves the member unset.
      if (it == json.end()) continue;
      if (!ReadText(*it, game.*(k.member))) {
        SetError(error, std::string("field \"") + k.key + "\" holds " + it->type_name() + ", not a text or number");
        return false;
      }
    }
    return true;
  };
  if (!readTexts(kTextKeys)) return std::nullopt;
  if (auto it = json.find("controller"); it != json.end()) {
    // Null is refused here, unlike in the text fields: JsonInt32 gives nothing for it, and the
    // whole record fails.
    auto value = JsonInt32(*it);
    if (!value) {
      // The value is cut to 40 characters so that a large nested one cannot flood the message.
      SetError(error, "field \"controller\" holds " + it->dump().substr(0, 40) + ", not a 32-bit integer");
      return std::nullopt;
    }
    game.controller = *value;
  }
  if (!readTexts(kPosKeys)) return std::nullopt;
  return game;
}

std::optional<JSON_GAME> JSON_GAME::Parse(std::string_view text, std::string* error) {
  // With exceptions turned off, bad syntax comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    SetError(error, "the text is not valid JSON");
    return std::nullopt;
  }
  return FromJson(doc, error);
}

nlohmann::ordered_json JSON_GAME::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto put = [&](const TextKey& k) {
    const auto& v = this->*(k.member);
    out[k.key] = v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
  };
  for (const TextKey& k : kTextKeys) put(k);
  out["controller"] = controller;
  for (const TextKey& k : kPosKeys) put(k);
  return out;
}

}  // namespace Tarvello::LocalData
