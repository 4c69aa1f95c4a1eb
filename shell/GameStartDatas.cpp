/*
 * Draws the user type and counts failed stages, with a restart rule that depends on that type.
 */
#include "shell/GameStartDatas.h"

#include "board/GamePlayDatas.h"
#include "engine/Random.h"

void GameStartDatas::SetUserType() {
  userType = engine::Random::Range(0, 2) == 0 ? UserType::USER_TYPE_A : UserType::USER_TYPE_B;
}

void GameStartDatas::StepContinuingFailedCount() {
  // Starting from 0, failures on levels 5, 5, 7 count 1, 2, 1 for type A and 1, 2, 3 for type B.
  // The comparison must run before beforePlayLevel is overwritten below.
  if (userType == UserType::USER_TYPE_A && GamePlayDatas::currentPlayLevel != GamePlayDatas::beforePlayLevel)
    continuingFailedCount = 0;
  GamePlayDatas::beforePlayLevel = GamePlayDatas::currentPlayLevel;
  ++continuingFailedCount;
}

void GameStartDatas::ResetForTests() {
  isStartingCompleted = false;
  readyToPlayLevel = 1;
  currentSceneState = SceneState::STATE_LOGO;
  currentWorldMapState = WorldMapState::IDLE;
  needLifePopupAfterFail = false;
  needTokenEffectAfterIdle = false;
  isPetTutorialShowing = false;
  continuingFailedCount = 0;
  userType = UserType::USER_TYPE_A;
  isFirstLoading = false;
  isReservedFirstLoadingEnd = false;
}
