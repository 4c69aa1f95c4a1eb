#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Tarvello::LocalData {

/// The stage record of one level, read from the packaged resource "MapData/map_<level>". Text fields
/// hold what the record gives (nothing when the key is absent); numbers in text fields are decimal text.
/// A JSON number is accepted for any text field (it becomes its decimal text, 3000.0 giving "3000") and
/// a whole number or a string of digits for `controller`, by the same reading (data/JsonNumber.h) as
/// the stage row that LocalDataManager::GetMapSpec reads from the same text.
struct JSON_GAME {
  std::optional<std::string> gid;           ///< the level number
  std::optional<std::string> balls;         ///< bubbles the player may shoot
  std::optional<std::string> star_point_1;  ///< score for one star
  std::optional<std::string> star_point_2;
  std::optional<std::string> star_point_3;
  std::optional<std::string> star_reward_1;  ///< reward text shown for one star
  std::optional<std::string> star_reward_2;
  std::optional<std::string> star_reward_3;
  std::optional<std::string> bgm_bid;        ///< music id of the level
  std::optional<std::string> map_data;       ///< the stage map string
  std::optional<std::string> cluster_count;  ///< seeds of the random-cell colouring
  std::optional<std::string> color_count;    ///< colour shares, "N1:25,N2:25,..."
  std::optional<std::string> pot_count;      ///< goal values of the game mode
  int32_t controller = 0;                    ///< game mode, 1 collect to 5 honey chip
  std::optional<std::string> pos_x;
  std::optional<std::string> pos_y;

  /// Reads a record from a parsed JSON value. Unknown keys are ignored and missing keys leave their
  /// field unset. Nothing (with the reason in `error`) when the value is not an object or a field holds
  /// a value of a kind it cannot take.
  static std::optional<JSON_GAME> FromJson(const nlohmann::json& json, std::string* error = nullptr);
  /// Reads a record from JSON text; nothing (with the reason) when the text is not valid JSON either.
  static std::optional<JSON_GAME> Parse(std::string_view text, std::string* error = nullptr);
  /// The record as a JSON object in field order: texts as strings (null when unset), `controller` as a
  /// number.
  nlohmann::ordered_json ToJson() const;
};

/// Player info carried beside the stage record; the game leaves every field unset.
struct JSON_MYINFO {
  std::optional<std::string> uid, gid, star_point, ticket, heart, max_heart, fb_credit, fb_fname, fb_name,
      fb_imgsrc, sound_stat, like_app, life_process_time;
};

/// The holder of the level being played (built by GamePlayDatas::SetLevel).
struct JSON_GAMEINFO_ROOT {
  std::optional<std::string> result;
  /// The level's stage record; nullptr when the level has none.
  std::shared_ptr<const JSON_GAME> game;
  JSON_MYINFO myinfo;
};

}  // namespace Tarvello::LocalData
