#pragma once
#include <string>

#include "framework/core/ILanguageCode.h"
#include "platform/AndroidObject.h"

namespace Zorvane::Language {

/// The language and country from the framework's Android plug-in "com.zorvane.plugin.SystemLanguage",
/// each asked synchronously; an answer that is not a text gives an empty text.
class AndroidLanguageCode : public ILanguageCode {
 public:
  static constexpr const char* kPluginClass = "com.zorvane.plugin.SystemLanguage";

  /// Obtains the plug-in object ("Instance" of the plug-in class).
  AndroidLanguageCode();
  std::string GetLanguageCode() override { return Ask("getLanguageCode"); }
  std::string GetCountryCode() override { return Ask("getCountryCode"); }
  std::string GetLanguageAndCountryCode() override { return Ask("getLanguageAndCountryCode"); }

 private:
  std::string Ask(const char* method) const;
  platform::AndroidObject _pluginInstance;
};

}  // namespace Zorvane::Language
