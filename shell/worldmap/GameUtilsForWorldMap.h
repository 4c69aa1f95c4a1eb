#pragma once

/// Level arithmetic of the world map.
struct GameUtilsForWorldMap {
  /// The chapter (or stage) shown for `stage`: unchanged up to StaticSet::AUTO_UPGRADE_MAX_STAGE (45);
  /// beyond it the numbers cycle through 2 .. 45 with the cycle StaticSet::AUTO_UPGRADE_ROUND_CYCLE (44):
  /// r = (stage - 45) mod cycle (stage - 45 with a cycle of 0), then 45 for r = 0, else r + 1.
  static int ChangeStageCosiderAutoUpgrade(int stage);
  /// Whether the player stands at a gate of the map; every level counts as on a gate (the clear popup
  /// asks it after a replayed level).
  static bool CheckIsOnGate();
};
