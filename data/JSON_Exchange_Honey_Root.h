#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Tarvello::LocalData {

/// Player info of a purchase answer; the game leaves every field unset.
struct JSON_USER_INFO {
  std::optional<std::string> uid, gid, star_point, ticket, max_heart, fb_credit, like_app, start_unix_time;
};

/// One bought booster: its item id and the count bought, both decimal text.
struct JSON_Buy_Item {
  std::optional<std::string> iid;
  std::optional<std::string> cnt;
  std::optional<std::string> valid_time;
};

/// The result of buying a booster with honey inside the game.
struct JSON_Exchange_Honey_Root {
  /// "1" the purchase went through, "0" it failed, "-1" not enough honey.
  std::optional<std::string> result;
  std::optional<JSON_USER_INFO> myinfo;
  std::vector<JSON_Buy_Item> item;
};

}  // namespace Tarvello::LocalData
