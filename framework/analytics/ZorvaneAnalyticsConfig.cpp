/*
 * Turns one JSON object of the build settings into a ZorvaneAnalyticsConfig. Load starts from a
 * default-constructed config and hands its fields by reference to typed helpers, which write only
 * when the key is present with the right JSON kind. An entry of the wrong kind therefore costs
 * just its own field, not the whole load.
 */
#include "framework/analytics/ZorvaneAnalyticsConfig.h"

#include <nlohmann/json.hpp>

#include "data/BuildSettings.h"

namespace Zorvane::Analytics {

namespace {
void Text(const nlohmann::json& j, const char* name, std::string& field) {
  auto it = j.find(name);
  if (it != j.end() && it->is_string()) field = it->get<std::string>();
}
// JSON true and false are the accepted values: a 1 or a "true" in the settings is not a boolean
// and leaves the field as it was.
void Flag(const nlohmann::json& j, const char* name, bool& field) {
  auto it = j.find(name);
  if (it != j.end() && it->is_boolean()) field = it->get<bool>();
}
}  // namespace

std::optional<ZorvaneAnalyticsConfig> ZorvaneAnalyticsConfig::Load(std::string_view name) {
  auto text = BuildSettings::GetObject(name);
  if (!text) return std::nullopt;
  const nlohmann::json j = nlohmann::json::parse(*text);
  ZorvaneAnalyticsConfig c;
  Text(j, "_liveURL", c._liveURL);
  Text(j, "_devURL", c._devURL);
  Text(j, "_liveAndroidAPIKey", c._liveAndroidAPIKey);
  Text(j, "_liveIOSAPIKey", c._liveIOSAPIKey);
  Text(j, "_liveAmazonAPIKey", c._liveAmazonAPIKey);
  Text(j, "_liveOneStoreAPIKey", c._liveOneStoreAPIKey);
  Text(j, "_liveGooglePlayGamesAPIKey", c._liveGooglePlayGamesAPIKey);
  Text(j, "_devAndroidAPIKey", c._devAndroidAPIKey);
  Text(j, "_devIOSAPIKey", c._devIOSAPIKey);
  Text(j, "_devAmazonAPIKey", c._devAmazonAPIKey);
  Text(j, "_devOneStoreAPIKey", c._devOneStoreAPIKey);
  Text(j, "_devGooglePlayGamesAPIKey", c._devGooglePlayGamesAPIKey);
  Flag(j, "_sendSessionStartEvent", c._sendSessionStartEvent);
  Flag(j, "_ignoreUserIdForSessionStartEvent", c._ignoreUserIdForSessionStartEvent);
  Flag(j, "_sendRegisteredEvent", c._sendRegisteredEvent);
  auto retry = j.find("_retryDuration");
  // is_number takes integers as well as fractions, so 5 and 5.0 both give 5.0f, while "5" in
  // quotes keeps the default.
  if (retry != j.end() && retry->is_number()) c._retryDuration = retry->get<float>();
  return c;
}

}  // namespace Zorvane::Analytics
