/*
 * Reads the current locale again on each call and stores nothing, so an answer reflects what
 * SystemLocale reports at that moment.
 */
#include "framework/core/DefaultLanguageCode.h"

#include "platform/SystemLocale.h"

namespace Zorvane::Language {

std::string DefaultLanguageCode::GetLanguageCode() { return platform::SystemLocale::Current().language; }

std::string DefaultLanguageCode::GetCountryCode() { return platform::SystemLocale::Current().region; }

std::string DefaultLanguageCode::GetLanguageAndCountryCode() { return platform::SystemLocale::Current().Name(); }

}  // namespace Zorvane::Language
