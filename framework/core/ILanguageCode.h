#pragma once
#include <string>

namespace Zorvane::Language {

/// The device's language and country.
class ILanguageCode {
 public:
  virtual ~ILanguageCode() = default;
  /// Two-letter ISO 639 language code ("pt").
  virtual std::string GetLanguageCode() = 0;
  /// Two-letter ISO 3166 country code ("BR").
  virtual std::string GetCountryCode() = 0;
  /// Language and country ("pt-BR").
  virtual std::string GetLanguageAndCountryCode() = 0;
};

}  // namespace Zorvane::Language
