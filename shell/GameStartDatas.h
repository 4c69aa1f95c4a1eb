#pragma once
#include <cstdint>

/// The app's static start-up state: kept for the whole run, never saved.
struct GameStartDatas {
  enum class SceneState : int32_t { STATE_LOGO = 0, STATE_TITLE = 1, STATE_WORLD_MAP = 2, STATE_GAME_PLAY = 3 };
  enum class WorldMapState : int32_t {
    IDLE = 0,
    STATE_NEW_STAGE_CLEAR = 1,
    STATE_NEW_STAGE_CLEAR_FRONT_DOOR = 2,
    STATE_OLD_STAGE_CLEAR = 3,
    STATE_STAGE_FAILED = 4,
    STATE_STAGE_CLEAR_BUT_CANCELED = 5,
    STATE_GATE_OPENED = 6,
    STATE_GATE_OPENED_AFTER = 7,
    STATE_GATE_OPENED_AFTER_AFTER = 8,
  };
  /// USER_TYPE_A: the failure counter restarts when a different level fails; USER_TYPE_B: it keeps
  /// counting across levels.
  enum class UserType : int32_t { USER_TYPE_A = 0, USER_TYPE_B = 1 };

  static inline bool isStartingCompleted = false;
  static inline int readyToPlayLevel = 1;
  static inline SceneState currentSceneState = SceneState::STATE_LOGO;
  static inline WorldMapState currentWorldMapState = WorldMapState::IDLE;
  static inline bool needLifePopupAfterFail = false;
  static inline bool needTokenEffectAfterIdle = false;
  static inline bool isPetTutorialShowing = false;
  /// Failures in a row.
  static inline int continuingFailedCount = 0;
  static inline UserType userType = UserType::USER_TYPE_A;
  static inline bool isFirstLoading = false;
  static inline bool isReservedFirstLoadingEnd = false;

  /// Draws the user type afresh: A or B, each with probability one half.
  static void SetUserType();
  /// Counts a failed stage: for USER_TYPE_A a level other than the one failed last starts the count
  /// again; then GamePlayDatas::beforePlayLevel = currentPlayLevel and continuingFailedCount + 1.
  static void StepContinuingFailedCount();
  /// Tests only: every field back to its start value.
  static void ResetForTests();
};
