/*
 * Picks the first non-empty locale variable and parses its text into a language and a region,
 * falling back to "en" and "US" when the language part is unusable.
 */
#include "platform/SystemLocale.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {
bool AllLetters(const std::string& s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}
}  // namespace

SystemLocale::Locale SystemLocale::Parse(const std::string& setting) {
  // Drop the character set and the modifier: "pt_BR.UTF-8@euro" -> "pt_BR".
  std::string base = setting.substr(0, setting.find_first_of(".@"));
  const auto sep = base.find_first_of("_-");
  std::string language = base.substr(0, sep);
  std::string region = sep == std::string::npos ? "" : base.substr(sep + 1);
  if (language == "C" || language == "POSIX" || language.size() < 2 || language.size() > 3 || !AllLetters(language))
    return {"en", "US"};
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A region that is not two letters is dropped and the language kept, so "es_419" gives "es"
  // alone.
  if (region.size() != 2 || !AllLetters(region)) region.clear();
  for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {language, region};
}

SystemLocale::Locale SystemLocale::Current() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides even when it names no language: LC_ALL=C gives "en" and
    // "US" without a look at LANG.
    if (value && *value) return Parse(value);
  }
  return {"en", "US"};
}

}  // namespace platform
