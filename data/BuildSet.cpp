/*
 * Copies the server address from the build settings into a static; when the setting is absent or
 * not a text, it logs an error and leaves the address empty.
 */
#include "data/BuildSet.h"

#include "data/BuildSettings.h"
#include "engine/Log.h"

void BuildSet::Init() {
  auto url = BuildSettings::GetString("ServerURL");
  if (!url) engine::Log::Error("build setting \"ServerURL\" is missing");
  ServerURL = url.value_or("");
}
