/*
 * Copies a player's record into another live record, writes it as JSON and reads it back. SetData
 * writes values through the existing observables, while FromJson replaces the observables of a
 * record it has just created, before a caller can subscribe to them. Reading is tolerant field by
 * field: missing keys pass silently, and wrong values are described and skipped. The key names are
 * spelled out in both ToJson and the reader, so a new field has to be added to both, and to
 * SetData.
 */
#include "data/UserData.h"

#include "data/JsonNumber.h"
#include "data/NumberText.h"

namespace Tarvello::LocalData {

// Each line assigns the bare value rather than the observable, so the write goes through the
// existing observable.
void ITEM_INFO::SetData(const ITEM_INFO& data) {
  item_1 = data.item_1.Value();
  item_2 = data.item_2.Value();
  item_3 = data.item_3.Value();
  item_4 = data.item_4.Value();
  item_5 = data.item_5.Value();
}

void UserData::SetData(const UserData& data) {
  Honey = data.Honey.Value();
  GID = data.GID.Value();
  // `data` must be a different record, since clearing would otherwise empty the source of the loop
  // below. The entries are shared pointers, so afterwards both records refer to the same
  // USER_GAME_ITEM objects.
  UserGame.Clear();
  for (const auto& [level, item] : data.UserGame) UserGame.Set(level, item);
  ItemInfo.SetData(data.ItemInfo);
  AttenDateTime = data.AttenDateTime.Value();
  PurchaseNoads = data.PurchaseNoads.Value();
  RateMe = data.RateMe.Value();
  SaveDateTime = data.SaveDateTime.Value();
}

nlohmann::ordered_json UserData::ToJson() const {
  using J = nlohmann::ordered_json;
  J games = J::object();
  for (const auto& [level, item] : UserGame) {
    // A null entry is stored as a result of zeros, so its level still appears in the file.
    USER_GAME_ITEM v = item ? *item : USER_GAME_ITEM{};
    // JSON object keys are texts, so level 12 is stored under "12"; Games() parses it back.
    games[std::to_string(level)] = J{{"gid", v.gid}, {"best_score", v.best_score}, {"star_point", v.star_point}};
  }
  J items = J{{"item_1", ItemInfo.item_1.Value()},
              {"item_2", ItemInfo.item_2.Value()},
              {"item_3", ItemInfo.item_3.Value()},
              {"item_4", ItemInfo.item_4.Value()},
              {"item_5", ItemInfo.item_5.Value()}};
  // ordered_json keeps insertion order, so the order of these assignments is the key order of the
  // file.
  J out = J::object();
  out["Honey"] = Honey.Value();
  out["GID"] = GID.Value();
  out["UserGame"] = std::move(games);
  out["ItemInfo"] = std::move(items);
  out["AttenDateTime"] = AttenDateTime.Value().ToIsoString();
  out["PurchaseNoads"] = PurchaseNoads.Value();
  out["RateMe"] = RateMe.Value();
  out["SaveDateTime"] = SaveDateTime.Value().ToIsoString();
  return out;
}

namespace {
// Reads the stored form into a new record. Each value read becomes a new observable holding it, not a
// write into the initial one: a write that equals the initial value is dropped, and DateTime equality
// looks at the ticks only, so "0001-01-01T00:00:00Z" would lose its kind and be saved without it.
struct Reader {
  const nlohmann::ordered_json& json;
  std::vector<std::string>* problems;

  // `problems` may be null; bad values are then skipped without a description.
  void Problem(std::string text) {
    if (problems) problems->push_back(std::move(text));
  }
  // Cut to 60 bytes so that a large wrong value does not flood the message.
  static std::string Shown(const nlohmann::ordered_json& v) { return v.dump().substr(0, 60); }

  // Takes the object to search as `from`, because it serves both the top level and the nested
  // ItemInfo.
  void Int(const char* key, engine::Observable<int32_t>& out, const nlohmann::ordered_json& from) {
    auto it = from.find(key);
    if (it == from.end()) return;
    if (auto v = JsonInt32(*it)) {
      out = engine::Observable<int32_t>(*v);
    } else {
      Problem(std::string(key) + " holds " + Shown(*it) + ", not a 32-bit integer");
    }
  }
  void Bool(const char* key, engine::Observable<bool>& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean()) {
      out = engine::Observable<bool>(it->get<bool>());
    } else {
      Problem(std::string(key) + " holds " + Shown(*it) + ", not true or false");
    }
  }
  void Date(const char* key, engine::Observable<DateTime>& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // Stays empty for a value that is not a string as well as for text that does not parse, so
    // both end in the same message.
    std::optional<DateTime> v;
    if (it->is_string()) v = DateTime::ParseIso(it->get_ref<const std::string&>());
    if (v) {
      out = engine::Observable<DateTime>(*v);
    } else {
      Problem(std::string(key) + " holds " + Shown(*it) + ", not a date-time");
    }
  }
  void Games(UserData& data) {
    auto it = json.find("UserGame");
    if (it == json.end()) return;
    if (!it->is_object()) {
      Problem("UserGame holds " + Shown(*it) + ", not an object");
      return;
    }
    for (const auto& [key, value] : it->items()) {
      auto level = NumberText::TryInt(key);
      if (!level || !value.is_object()) {
        Problem("UserGame entry \"" + key + "\" is not a level with a result object");
        continue;
      }
      // Filled on the side and stored only when all its fields are good, so a bad field drops the
      // whole entry, never half of it.
      auto item = std::make_shared<USER_GAME_ITEM>();
      bool ok = true;
      auto field = [&](const char* name, int32_t& out) {
        auto f = value.find(name);
        // A missing field keeps its 0 and does not count as an error.
        if (f == value.end()) return;
        if (auto v = JsonInt32(*f)) {
          out = *v;
        } else {
          // Only noted here; the other fields are still read, and the entry gets one message in
          // all.
          ok = false;
        }
      };
      field("gid", item->gid);
      field("best_score", item->best_score);
      field("star_point", item->star_point);
      if (!ok) {
        Problem("UserGame entry \"" + key + "\" holds " + Shown(value) + " with a non-integer field");
        continue;
      }
      // The level comes from the key; the gid inside the entry is not compared with it.
      data.UserGame.Set(*level, std::move(item));
    }
  }
  void Items(ITEM_INFO& info) {
    auto it = json.find("ItemInfo");
    if (it == json.end()) return;
    if (!it->is_object()) {
      Problem("ItemInfo holds " + Shown(*it) + ", not an object");
      return;
    }
    Int("item_1", info.item_1, *it);
    Int("item_2", info.item_2, *it);
    Int("item_3", info.item_3, *it);
    Int("item_4", info.item_4, *it);
    Int("item_5", info.item_5, *it);
  }
};
}  // namespace

// An empty object is valid and gives a record of initial values, with booster counts 2, 2, 2, 1
// and 2; only a non-object gives nullptr.
std::unique_ptr<UserData> UserData::FromJson(const nlohmann::ordered_json& json, std::vector<std::string>* problems) {
  if (!json.is_object()) return nullptr;
  auto data = std::make_unique<UserData>();
  Reader r{json, problems};
  r.Int("Honey", data->Honey, json);
  r.Int("GID", data->GID, json);
  r.Games(*data);
  r.Items(data->ItemInfo);
  r.Date("AttenDateTime", data->AttenDateTime);
  r.Bool("PurchaseNoads", data->PurchaseNoads);
  r.Bool("RateMe", data->RateMe);
  r.Date("SaveDateTime", data->SaveDateTime);
  return data;
}

}  // namespace Tarvello::LocalData
