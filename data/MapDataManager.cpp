/*
 * Turns packaged text into a cached level count and cached stage records. Both lookups try their
 * cache first and store only after parsing has succeeded, so every failing return leaves the cache
 * as it was and the next call loads the resource again.
 */
#include "data/MapDataManager.h"

#include <string>

#include "data/NumberText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Tarvello::LocalData {

int32_t MapDataManager::GetMaxStage() {
  if (maxStage_) return *maxStage_;
  auto text = engine::Resources::LoadText("MapData/maxstage");
  if (!text) {
    engine::Log::Warning("MapData/maxstage is missing: no levels");
    return 0;
  }
  auto count = NumberText::TryInt(*text);
  if (!count || *count < 0) {
    // Only the first 40 bytes are quoted, so a large file packed under this name does not flood
    // the log.
    std::string shown = text->substr(0, 40);
    engine::Log::Error("MapData/maxstage holds \"" + shown + "\", not a level count: no levels");
    return 0;
  }
  maxStage_ = *count;
  return *count;
}

std::shared_ptr<const JSON_GAME> MapDataManager::GetMapData(int32_t level) {
  if (auto it = maps_.find(level); it != maps_.end()) return it->second;
  std::string path = "MapData/map_" + std::to_string(level);
  auto text = engine::Resources::LoadText(path);
  if (!text) return nullptr;
  std::string error;
  auto game = JSON_GAME::Parse(*text, &error);
  if (!game) {
    engine::Log::Error("stage record " + path + " is refused: " + error);
    return nullptr;
  }
  auto shared = std::make_shared<const JSON_GAME>(std::move(*game));
  maps_.emplace(level, shared);
  return shared;
}

}  // namespace Tarvello::LocalData
