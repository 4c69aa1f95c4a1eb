#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_BubbleSetterSteps.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"

using GPD = GamePlayDatas;
using namespace BoardTurnSteps;

void GamePlay_BubbleSetter::CheckBossModeChange() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (shoot) {
    Bubble* ready = shoot->mReadyBubble.get();
    if (ready && ready->CurrentBubbleType == BubbleType::FireBall) shoot->MoveToShootPoint();
  }
  ClearChecks(*this);
  if (!Ended()) {
    LogState();
    if (GPD::GameMode != GPD::GameMode_HoneyChip) {
      if (GPD::currentPlayLevel >= 291) Check_IceBubble();
      ReadyUnlessHeld(*this);
      // The row-holding stick insects (children of the board holder) take their turn here once they
      // take part in play.
    } else if (!isRotatingT3) {
      // A turning chip (the last chip of kind T3) starts its rotation here once the rotation is part of
      // play; until then every chip leaves the state at ready.
      GPD::CURRENT_STATE = GPD::STATE_READY;
    }
  }
  if (GPD::GameMode == GPD::GameMode_Boss) {
    SetBossCollectsKinematic(*this, false);
    if (shoot) shoot->Check_BossMode_ShootingCount();
  }
}

void GamePlay_BubbleSetter::RotatingT3HoneyChipStart() {}
void GamePlay_BubbleSetter::Check_IceBubble() {}
