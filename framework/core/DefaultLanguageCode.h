#pragma once
#include <string>

#include "framework/core/ILanguageCode.h"

namespace Zorvane::Language {

/// The language and country of the system's current locale.
class DefaultLanguageCode : public ILanguageCode {
 public:
  std::string GetLanguageCode() override;
  std::string GetCountryCode() override;
  std::string GetLanguageAndCountryCode() override;
};

}  // namespace Zorvane::Language
