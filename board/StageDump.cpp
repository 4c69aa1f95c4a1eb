/*
 * Serialises the current stage record, giving JSON null without one.
 */
#include "board/StageDump.h"

#include "board/GamePlayDatas.h"

nlohmann::ordered_json CurrentStageJson() {
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  if (game == nullptr) return nullptr;
  return game->ToJson();
}
