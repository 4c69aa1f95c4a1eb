#pragma once
#include <string>

namespace platform {

/// The device's language and region as this desktop build has them: read from the locale variables
/// LC_ALL, LC_MESSAGES and LANG, the first one set and not empty ("pt_BR.UTF-8" -> "pt", "BR").
/// Without a usable setting ("C", "POSIX" or none) the language is "en" and the region "US".
class SystemLocale {
 public:
  struct Locale {
    std::string language;  ///< two-letter ISO 639 code, lower case
    std::string region;    ///< two-letter ISO 3166 code, upper case; empty when the setting has none
    /// "language-REGION", or the language alone without a region.
    std::string Name() const { return region.empty() ? language : language + "-" + region; }
  };

  /// The locale of the environment.
  static Locale Current();
  /// A locale setting such as "pt_BR.UTF-8@euro", "de-AT" or "fr".
  static Locale Parse(const std::string& setting);
};

}  // namespace platform
