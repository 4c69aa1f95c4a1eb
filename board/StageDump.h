#pragma once
#include <nlohmann/json.hpp>

/// The current stage record (GamePlayDatas::JSONGameRootData().game) as typed JSON, as the headless
/// driver's `dump` shows it under "stage": the record's fields in order, unset texts as null; null when
/// the current level has no record.
nlohmann::ordered_json CurrentStageJson();
