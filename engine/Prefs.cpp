/*
 * Keeps typed key-value settings in one static in-memory store and writes them out as a single
 * JSON document. Getters, setters and Save reach the store through Opened, which loads the default
 * file the first time unless Open has already chosen another. Open fills the store through Parse,
 * and ValuesJson turns it back into JSON for both Save and ToJson.
 */
#include "engine/Prefs.h"

#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;
struct Store {
  // True even when the load found nothing usable, so a missing file is not looked for again on
  // each access.
  bool open = false;
  std::filesystem::path file;
  std::map<std::string, Value, std::less<>> values;
};
Store& S() {
  static Store s;
  return s;
}
Store& Opened() {
  Store& s = S();
  if (!s.open) Prefs::Open(Paths::persistentDataPath() / "prefs.json");
  return s;
}

// Parses the stored document; nothing when it is not a valid preferences file.
std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::string& text) {
  // The last argument turns exceptions off: bad text gives a discarded value, which the next test
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
    return std::nullopt;
  std::map<std::string, Value, std::less<>> out;
  for (auto& [key, entry] : doc["values"].items()) {
    // One bad entry rejects the whole document, so Open never takes over half of a damaged file.
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
    const auto& type = entry["type"];
    const auto& v = entry["value"];
    // Read as 64 bits so the range can be tested before narrowing: 2147483648 is refused here and
    // ends in the last branch.
    if (type == "int" && v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX) {
      out[key] = static_cast<int>(v.get<int64_t>());
    } else if (type == "float" && v.is_number()) {
      // Whole numbers are accepted too: a "float" entry with the value 3 loads as 3.0f.
      out[key] = v.get<float>();
    } else if (type == "string" && v.is_string()) {
      out[key] = v.get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  return out;
}
}  // namespace

void Prefs::Open(const std::filesystem::path& file) {
  Store& s = S();
  s.open = true;
  s.file = file;
  // Switching files drops the changes to the previous one that were not saved.
  s.values.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  auto text = ReadFileText(file);
  std::optional<std::map<std::string, Value, std::less<>>> parsed;
  if (text) parsed = Parse(*text);
  if (parsed) {
    s.values = std::move(*parsed);
    return;
  }
  // Reached when the file could not be read or not be parsed. It is moved aside because the next
  // Save would otherwise replace it.
  std::filesystem::path aside = KeepCorruptFile(file);
  std::string kept = aside.empty() ? "it could not be moved aside" : "kept as " + aside.string();
  Log::Error("preferences file " + file.string() + " is unreadable; " + kept +
             ", starting with empty preferences");
}

std::filesystem::path Prefs::file() { return Opened().file; }
void Prefs::Close() { S() = Store{}; }

int Prefs::GetInt(std::string_view key, int def) {
  auto& v = Opened().values;
  auto it = v.find(key);
  if (it == v.end()) return def;
  if (auto* p = std::get_if<int>(&it->second)) return *p;
  return def;
}
float Prefs::GetFloat(std::string_view key, float def) {
  auto& v = Opened().values;
  auto it = v.find(key);
  if (it == v.end()) return def;
  // A stored value is not converted: after SetInt("volume", 3), GetFloat("volume", 0.5f) answers
  // 0.5.
  if (auto* p = std::get_if<float>(&it->second)) return *p;
  return def;
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  auto& v = Opened().values;
  auto it = v.find(key);
  if (it == v.end()) return std::string(def);
  if (auto* p = std::get_if<std::string>(&it->second)) return *p;
  return std::string(def);
}
// Assigning replaces the whole variant, so a key that held a text becomes an int from here on.
void Prefs::SetInt(std::string_view key, int value) { Opened().values[std::string(key)] = value; }
void Prefs::SetFloat(std::string_view key, float value) { Opened().values[std::string(key)] = value; }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Opened().values[std::string(key)] = std::string(value);
}
// True for a value of whatever kind, so a getter of another kind can still answer its default.
bool Prefs::HasKey(std::string_view key) {
  auto& v = Opened().values;
  return v.find(key) != v.end();
}
void Prefs::DeleteKey(std::string_view key) {
  auto& v = Opened().values;
  if (auto it = v.find(key); it != v.end()) v.erase(it);
}
void Prefs::DeleteAll() { Opened().values.clear(); }

namespace {
// With `typed`, an int 5 becomes {"type": "int", "value": 5}, the shape Parse needs to restore its
// kind; without it, the bare 5.
nlohmann::json ValuesJson(bool typed) {
  nlohmann::json values = nlohmann::json::object();
  for (auto& [key, value] : Opened().values) {
    nlohmann::json v;
    const char* type = "int";
    if (auto* i = std::get_if<int>(&value)) {
      v = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      v = *f;
      type = "float";
    } else {
      v = std::get<std::string>(value);
      type = "string";
    }
    values[key] = typed ? nlohmann::json{{"type", type}, {"value", v}} : v;
  }
  return values;
}
}  // namespace

bool Prefs::Save() {
  // Opening first matters: a Save before other use loads the existing file and writes its values
  // back, not an empty set.
  Store& s = Opened();
  nlohmann::json doc{{"format", 1}, {"values", ValuesJson(true)}};
  return WriteFileAtomic(s.file, doc.dump(1));
}

std::string Prefs::ToJson() { return ValuesJson(false).dump(); }

}  // namespace engine
