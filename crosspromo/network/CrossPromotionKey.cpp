/*
 * Turns one object of the build settings into two sets of keys and picks the key for the running
 * platform. GetAssetInstance takes the object as JSON text from BuildSettings, parses it again and
 * lets ReadSetting fill live and dev; GetKey then reads from live alone.
 */
#include "crosspromo/network/CrossPromotionKey.h"

#include <nlohmann/json.hpp>

#include "data/BuildSettings.h"
#include "data/StaticSet.h"

namespace Zorvane::CrossPromotion::Core {

namespace {
void ReadSetting(const nlohmann::json& asset, const char* name, CrossPromotionKey::ZCPBaseSetting& setting) {
  auto it = asset.find(name);
  if (it == asset.end() || !it->is_object()) return;
  // A field is assigned only when its key holds a string, so a missing or mistyped one keeps its
  // empty default.
  auto text = [&](const char* key, std::string& field) {
    auto k = it->find(key);
    if (k != it->end() && k->is_string()) field = k->get<std::string>();
  };
  text("androidKey", setting.androidKey);
  text("iosKey", setting.iosKey);
  text("amazonKey", setting.amazonKey);
}
}  // namespace

std::unique_ptr<CrossPromotionKey> CrossPromotionKey::GetAssetInstance() {
  auto text = BuildSettings::GetObject(AssetName);
  if (!text) return nullptr;
  const nlohmann::json asset = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!asset.is_object()) return nullptr;
  auto key = std::make_unique<CrossPromotionKey>();
  ReadSetting(asset, "live", key->live);
  ReadSetting(asset, "dev", key->dev);
  return key;
}

std::string CrossPromotionKey::GetKey() const {
  return StaticSet::CurrentRuntimePlatform() == StaticSet::RuntimePlatform::Android ? live.androidKey : live.iosKey;
}

}  // namespace Zorvane::CrossPromotion::Core
