/*
 * Asks a platform plug-in object for language texts through one shared helper that turns a
 * non-text answer into an empty string.
 */
#include "framework/core/AndroidLanguageCode.h"

#include <any>

#include "platform/AndroidBridge.h"

namespace Zorvane::Language {

AndroidLanguageCode::AndroidLanguageCode() {
  std::any plugin = platform::AndroidBridge::CallStatic(kPluginClass, "Instance");
  // The pointer form of any_cast gives null on a type mismatch instead of throwing.
  if (auto* object = std::any_cast<platform::AndroidObject>(&plugin)) _pluginInstance = *object;
}

std::string AndroidLanguageCode::Ask(const char* method) const {
  std::any answer = platform::AndroidBridge::CallMethod(_pluginInstance, method);
  if (auto* text = std::any_cast<std::string>(&answer)) return *text;
  return {};
}

}  // namespace Zorvane::Language
