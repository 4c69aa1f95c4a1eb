/*
 * Ends a board turn: a waiting fireball is handed on first, then the clear checks run, and if the
 * level has not ended play goes back to ready or a honeycomb rotation starts. From level 291,
 * outside honeycomb mode, one iced bubble may first freeze one neighbour in the row below. The
 * clear checks can end the level, so the steps that resume play come after them and test for that.
 */
#include <algorithm>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_BubbleSetterRotation.h"
#include "board/GamePlay_BubbleSetterSteps.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"

using GPD = GamePlayDatas;
using HoneyChipType = Define_GamePlay::HoneyChipType;
using ObstacleType = Define_GamePlay::ObstacleType;
using namespace BoardTurnSteps;

namespace {

// Relies on the numbering of BubbleType: values 1 to 4 count as plain colours, so reordering the
// enum changes what can freeze.
bool PlainColour(Define_GamePlay::BubbleType t) {
  const int k = static_cast<int>(t);
  return k >= 1 && k <= 4;
}

// Gives null both off the grid and for an empty cell, so callers can probe neighbours without
// testing bounds.
Bubble* LiveAt(int x, int y) {
  const BubbleGrid& grid = GPD::Bubble_Tile;
  return grid.Contains(x, y) ? grid.At(x, y)->get() : nullptr;
}

// Freezes the bubble at (x, y) when it is a plain colour bubble with nothing on it, off the top two rows,
// on the board and neither falling nor thawed this turn.
bool Make_IceBubble_Bottom(int posX, int posY) {
  Bubble* b = LiveAt(posX, posY);
  if (!b || !PlainColour(b->CurrentBubbleType)) return false;
  if (b->CurrentObstacleType != ObstacleType::None) return false;
  if (b->CurrentObstacle != Define_GamePlay::CurrentObstacle::None || b->isLadybug || b->isMosquito || b->isMite ||
      b->isFireFly)
    return false;
  if (b->CurrentPlugType != Define_GamePlay::PlugType::None || b->CurrentHoneyChipType != HoneyChipType::None)
    return false;
  if (b->PosX == -1 || b->PosY == -1 || b->PosY == 0 || b->PosY == 1) return false;
  // PopSequence sets isBreakingIce when it thaws a bubble, so ice broken this turn cannot freeze
  // again in the same turn.
  if (b->isDroping || b->isBreakingIce) return false;
  b->SetIceBubble();
  return true;
}

// The ice at (x, y) spreads to its lower left neighbour, else to its lower right one.
bool Find_IceBubble_Make(int posX, int posY) {
  // Odd rows sit half a cell to the right. Ice at (3, 5) tries (3, 6) then (4, 6); ice at (3, 4)
  // tries (2, 5) then (3, 5).
  const bool odd = (posY & 1) != 0;
  if (Make_IceBubble_Bottom(odd ? posX : posX - 1, posY + 1)) return true;
  return Make_IceBubble_Bottom(odd ? posX + 1 : posX, posY + 1);
}

}  // namespace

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
      if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
          destroy && destroy->InsectBug_Count > 0)
        destroy->MoveInsectBugs();
    } else if (!isRotatingT3) {
      Bubble* last = HoneyChip_Obj_List.empty() ? nullptr : HoneyChip_Obj_List.back().get();
      if (last && last->CurrentHoneyChipType == HoneyChipType::T3) {
        // Set before the routine starts: while it stays true, another call neither starts a second
        // rotation nor sets the ready state.
        isRotatingT3 = true;
        StartRoutine("RotatingT3HoneyChip", BoardRotation::RotatingT3HoneyChip(engine::Ref<GamePlay_BubbleSetter>(this)));
      } else {
        GPD::CURRENT_STATE = GPD::STATE_READY;
      }
    }
  }
  // Runs even when the level has just ended, since it stands outside the check above.
  if (GPD::GameMode == GPD::GameMode_Boss) {
    SetBossCollectsKinematic(*this, false);
    if (shoot) shoot->Check_BossMode_ShootingCount();
  }
}

void GamePlay_BubbleSetter::Check_IceBubble() {
  BubbleGrid& grid = GPD::Bubble_Tile;
  const int last = GetLastPos();
  bool spread = false;
  // Scans at most the last ten rows, from the top down and left to right: with last = 14 it covers
  // rows 5 to 14. The first ice that finds a neighbour to freeze stops both loops, so one bubble
  // freezes per call.
  for (int y = std::max(0, last - 9); y <= last && !spread; ++y)
    for (int x = 0; x < grid.width() && !spread; ++x) {
      Bubble* b = grid.At(x, y)->get();
      if (b && b->CurrentObstacleType == ObstacleType::O47 && Find_IceBubble_Make(b->PosX, b->PosY)) spread = true;
    }
  // Clears the thaw marks on the whole grid, also above the scanned rows. It must follow the scan,
  // which still reads them.
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x)
      if (Bubble* b = grid.At(x, y)->get()) b->isBreakingIce = false;
}
