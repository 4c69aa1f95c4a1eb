/*
 * Checks the form of an event token from the build settings before handing it out.
 */
#include "framework/analytics/IAdjustEventTokens.h"

#include "data/BuildSettings.h"
#include "engine/Log.h"

std::string ReadAdjustToken(std::string_view key) {
  std::optional<std::string> token = BuildSettings::GetString(key);
  bool ok = token && token->size() == 6;
  // Also guards the dereference: ok is already false when no token was stored.
  if (ok)
    for (char c : *token)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) ok = false;
  if (!ok) {
    engine::Log::Error("build setting \"" + std::string(key) + "\" is missing or not six lower-case letters or digits");
    return "";
  }
  return *token;
}
