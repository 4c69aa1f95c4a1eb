#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "data/JSON_GAME.h"
#include "data/Singleton.h"

namespace Tarvello::LocalData {

/// The stage records and the stage count, read on demand from the packaged resources
/// "MapData/map_<level>" and "MapData/maxstage" and kept for the run. A missing or unreadable
/// resource is looked up again on the next call; nothing unreadable is ever cached.
class MapDataManager : public Singleton<MapDataManager> {
 public:
  /// The number of levels (GetMaxStage).
  int32_t MaxLevel() { return GetMaxStage(); }
  /// The number of levels from "MapData/maxstage", read once; 0 while the resource is missing or is
  /// not a non-negative decimal integer (logged).
  int32_t GetMaxStage();
  /// The level's stage record, shared by every reader; nullptr when the level has no resource or its
  /// text is not a readable stage record (logged). A record is read at most once per run.
  std::shared_ptr<const JSON_GAME> GetMapData(int32_t level);

 private:
  std::unordered_map<int32_t, std::shared_ptr<const JSON_GAME>> maps_;
  std::optional<int32_t> maxStage_;
};

}  // namespace Tarvello::LocalData
