#pragma once
#include "engine/Component.h"
#include "shell/RetrySpinInfoManager.h"

/// The holder of the run's game state that lives in memory only: the retry wheel's spin state.
class GameDataManager : public engine::Component {
 public:
  /// The one retry-spin state of the run (never saved).
  static inline RetrySpinInfoManager RetrySpinManager;

  /// The component found in the current world, or a new scene object "_GameDataManager" carrying it;
  /// nullptr when there is no current world.
  static GameDataManager* Instance();
};
