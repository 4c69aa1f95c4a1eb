/*
 * Moves an insect from row to row of the board and flags the bubbles of the row it stands on. Init
 * must run before InsectBug_Start, which takes the first row; InsectBug_Move then handles each
 * turn, and both ways out share Leave and end in Gone, which frees the row. Entering and jumping
 * block play through isInsectBug_Moving and STATE_TORNADO, and Settle gives both back.
 */
#include "obstacles/Obstacle_InsectBug.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {

bool StageEnded() {
  const int s = GamePlayDatas::CURRENT_STATE;
  return s == GamePlayDatas::STATE_SUCCESS || s == GamePlayDatas::STATE_FAILED;
}

/// The play given back: no longer moving, ready to shoot (not once the stage has ended).
void Settle() {
  // Without this check a late timer or tween would turn a won or lost stage back to STATE_READY.
  if (StageEnded()) return;
  GamePlayDatas::isInsectBug_Moving = false;
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
}

// Visits the cells in rising x and skips empty ones, so FirstInRow yields the bubble with the
// lowest x, or null for an empty row.
template <class Fn>
void ForRow(int row, Fn fn) {
  const int width = GamePlayDatas::Bubble_Tile.width();
  for (int x = 0; x < width; ++x)
    if (Bubble* b = Bubble::AtCell(x, row)) fn(*b);
}

Bubble* FirstInRow(int row) {
  Bubble* first = nullptr;
  ForRow(row, [&first](Bubble& b) {
    if (!first) first = &b;
  });
  return first;
}

// One flagged bubble is enough to make the whole row count as held.
bool RowHeld(int row) {
  bool held = false;
  ForRow(row, [&held](Bubble& b) { held = held || b.isInsectBug; });
  return held;
}

// Touches only the bubbles in the row at this moment; one that arrives later keeps whatever flag
// it has.
void SetHold(int row, bool on) {
  ForRow(row, [on](Bubble& b) { b.isInsectBug = on; });
}

void Show(const engine::ObjectRef& ref) {
  if (engine::GameObject* o = ref.get()) o->SetActive(true);
}

}  // namespace

bool Obstacle_InsectBug::IsSpawned() const { return engine::Pools::Get(Bubble::kPoolName).IsSpawned(gameObject()); }

void Obstacle_InsectBug::HideStates() {
  for (const engine::ObjectRef* r : {&Anim_Start, &Anim_Idle, &Anim_Up, &Anim_Down, &Anim_Disappear, &Anim_Die})
    if (engine::GameObject* o = r->get()) o->SetActive(false);
}

void Obstacle_InsectBug::Init() {
  BeforeLine = 0;
  isFirstMotion = true;
  InsectBug_HP = kMoves;
  CurrentLine = 0;
  // A reused instance still has this set from its last leave, and would refuse every move and
  // leave.
  leaving_ = false;
  FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  HideStates();
}

void Obstacle_InsectBug::InsectBug_Start(Bubble& marker) {
  CurrentLine = marker.PosY;
  GamePlayDatas::isInsectBug_Moving = true;
  AudioPlay_Manager::InsectBug_Appear();
  Show(Anim_Start);
  if (GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter"))
    if (engine::GameObject* holder = setter->Bubble_Set_Transform.get()) transform().SetParent(&holder->transform());
  transform().SetPosition({0, marker.transform().position().y, kDepth});
  if (!StageEnded()) GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_TORNADO;
  SetHold(CurrentLine, true);
  if (gameObject().activeInHierarchy()) StartRoutine("Entered", Entered());
}

engine::Routine Obstacle_InsectBug::Entered() {
  co_await engine::Seconds(kMotionTime);
  Settle();
  HideStates();
  Show(Anim_Idle);
  // The row may have lost its bubbles during the 0.8 s of entering.
  if (!FirstInRow(CurrentLine)) InsectBug_Die();
}

void Obstacle_InsectBug::InsectBug_Move() {
  if (!IsSpawned() || leaving_) return;
  if (isFirstMotion) {
    isFirstMotion = false;
    return;
  }
  if (!FirstInRow(CurrentLine)) {
    InsectBug_Die();
    return;
  }
  // Tested before the count drops: after the swallowed call, three calls spend the moves 3, 2 and
  // 1, and the fifth call lands here.
  if (InsectBug_HP <= 0) {
    GamePlayDatas::isInsectBug_Moving = true;
    Leave(false);
    return;
  }
  if (!StageEnded()) {
    GamePlayDatas::isInsectBug_Moving = true;
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_TORNADO;
  }
  // Spent before the draw, so a turn on which the insect stays put also costs a move.
  --InsectBug_HP;
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  const int last = setter ? setter->GetLastPos() : -1;
  // The upper bound of Range is exclusive: with last = 12 the draw covers rows 3 to 12, and with
  // last = 4 it covers rows 0 to 4.
  const int from = last - 9 < 1 ? 0 : last - 9;
  const int target = engine::Random::Range(from, last + 1);
  Bubble* targetBubble = FirstInRow(target);
  // A held row (its own included) or one without a bubble to stand on: it stays where it is.
  if (!targetBubble || RowHeld(target)) {
    GamePlay_DestroyBubble* destroyer = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
    // Both branches give the play back; the first also shows the idle state again.
    if (destroyer && destroyer->InsectBug_Count < last)
      InsectBug_Idle_Direct();
    else
      Settle();
    return;
  }
  // The old row is freed before the new one is held; in the reverse order, drawing the same row
  // would leave it unheld.
  SetHold(CurrentLine, false);
  BeforeLine = CurrentLine;
  SetHold(target, true);
  CurrentLine = target;
  GamePlayDatas::isInsectBug_Moving = true;
  if (CurrentLine != BeforeLine) {
    HideStates();
    AudioPlay_Manager::InsectBug_Move();
    Show(CurrentLine < BeforeLine ? Anim_Up : Anim_Down);
    if (gameObject().activeInHierarchy()) StartRoutine("Motion", MotionOver());
  }
  // The callback goes through a Ref and does nothing if that comes back empty when the tween ends.
  engine::Ref<Obstacle_InsectBug> self(this);
  engine::Tweens::Move(transform(), {0, targetBubble->transform().position().y, kDepth}, kMotionTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (Obstacle_InsectBug* bug = self.get()) bug->InsectBug_Idle_Direct();
      });
}

// Clears the moving flag even after the stage has ended, when Settle would leave it set.
engine::Routine Obstacle_InsectBug::MotionOver() {
  co_await engine::Seconds(kMotionTime);
  GamePlayDatas::isInsectBug_Moving = false;
}

void Obstacle_InsectBug::InsectBug_Idle_Direct() {
  Settle();
  HideStates();
  Show(Anim_Idle);
}

void Obstacle_InsectBug::InsectBug_Out() { Leave(false); }

void Obstacle_InsectBug::InsectBug_Die() { Leave(true); }

void Obstacle_InsectBug::Leave(bool die) {
  if (!IsSpawned() || leaving_) return;
  // Keeps Gone, and with it the drop of InsectBug_Count, to at most one run per life.
  leaving_ = true;
  HideStates();
  if (die) {
    AudioPlay_Manager::InsectBug_Die();
    Show(Anim_Die);
  } else {
    AudioPlay_Manager::InsectBug_Disappear();
    Show(Anim_Disappear);
  }
  if (gameObject().activeInHierarchy()) StartRoutine("Gone", Gone());
}

engine::Routine Obstacle_InsectBug::Gone() {
  co_await engine::Seconds(kMotionTime);
  if (GamePlay_DestroyBubble* destroyer = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    destroyer->InsectBug_Count -= 1;
  // The row stays held through the 0.8 s of leaving and is freed only here.
  SetHold(CurrentLine, false);
  Settle();
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  if (pool.IsSpawned(gameObject())) pool.Despawn(gameObject());
}
