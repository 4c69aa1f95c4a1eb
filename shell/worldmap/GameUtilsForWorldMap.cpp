/*
 * Folds stage numbers beyond the maximum back into a repeating range.
 */
#include "shell/worldmap/GameUtilsForWorldMap.h"

#include "data/StaticSet.h"

int GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade(int stage) {
  const int max = StaticSet::AUTO_UPGRADE_MAX_STAGE;
  if (stage <= max) return stage;
  const int cycle = StaticSet::AUTO_UPGRADE_ROUND_CYCLE;
  const int r = cycle == 0 ? stage - max : (stage - max) % cycle;
  // With 45 and 44, stage 88 gives r = 43 and shows 44.
  return r == 0 ? max : r + 1;
}

bool GameUtilsForWorldMap::CheckIsOnGate() { return true; }
