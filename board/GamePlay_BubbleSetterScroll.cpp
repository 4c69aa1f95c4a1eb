/*
 * Moves the bubble holder up or down to suit the board's last row, at the start of a stage and
 * again after a turn. Each entry point works out a target height and either tweens the holder
 * there or, if it is close enough, goes straight to the step that the tween would have called at
 * its end. Those closing steps run the clear checks or pass on to the boss check.
 * GPD::CURRENT_STATE is shared by all of them: it is set to a scrolling state before a tween and
 * goes back to ready only if the stage is undecided and nothing holds it. In endless mode the
 * start scroll must come first, because it records FirstLineCount, which later decides when rows
 * are refilled.
 */
#include "board/GamePlay_BubbleSetterScroll.h"
#include "board/GamePlay_BubbleSetterSteps.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "obstacles/Obstacle_InsectBug.h"
#include "framework/ads/AdNetworkManager.h"
#include "stage/GamePlay_GameClearManager.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using HoneyChipType = Define_GamePlay::HoneyChipType;
using GPD = GamePlayDatas;

namespace {

// The height of one row in the holder's local units. ScrollTarget writes the same 0.45 as a
// literal, so the two have to change together.
constexpr float kRowPitch = 0.45f;
// A holder closer than this to its target is left where it stands.
constexpr float kDeadBand = 0.3f;
// Boards with fewer rows than this rest at the short-board target.
constexpr int kShortBoardRows = 9;

// The ad manager's banner flag (true while a banner ad is up).
bool BannerShowing() {
  // A set hook takes precedence over the ad manager. Without a manager the answer is that no
  // banner is up.
  if (BoardScrollHooks::bannerShowing) return *BoardScrollHooks::bannerShowing;
  AdNetworkManager* ads = AdNetworkManager::Instance();
  return ads && ads->IsShowingBanner().Value();
}

// The band is narrower than a row, so a holder exactly on its target still moves when the board
// changes by one row (0.45). A holder left 0.2 off may stay put, as the new distance can be 0.25.
bool InDeadBand(float y, float target) { return y == target || std::fabs(y - target) < kDeadBand; }

Transform* HolderOf(GamePlay_BubbleSetter& s) {
  GameObject* o = s.Bubble_Set_Transform.get();
  return o ? &o->transform() : nullptr;
}

// Moves the holder to (0, target, z) over the scroll time, then runs `done` on the setter (unless the
// setter is gone by then).
void ScrollHolder(GamePlay_BubbleSetter& s, Transform& holder, float target, float z,
                  void (GamePlay_BubbleSetter::*done)()) {
  Ref<GamePlay_BubbleSetter> self(&s);
  engine::Tweens::LocalMove(holder, {0, target, z}, s.bubbleLineMoveTweenTime)
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete([self, done] {
        if (GamePlay_BubbleSetter* setter = self.get()) (setter->*done)();
      });
}

}  // namespace

namespace BoardTurnSteps {

// Callers ask this before writing the state, so that a scroll which finishes late does not
// overwrite a won or lost stage.
bool Ended() { return GPD::CURRENT_STATE == GPD::STATE_SUCCESS || GPD::CURRENT_STATE == GPD::STATE_FAILED; }

void LogState() { BoardLog::InGame("?!?!?!?!?!?!?!?!? = " + std::to_string(GPD::CURRENT_STATE)); }

// Bodies of the spawned honeycombs of a boss stage: held still while the board scrolls in.
void SetBossCollectsKinematic(GamePlay_BubbleSetter& s, bool kinematic) {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  for (const engine::ObjectRef& ref : s.boss_Obj_List) {
    GameObject* o = ref.get();
    // Honeycombs that have gone back to the pool may still be in the list; their bodies are left
    // alone.
    if (!o || !pool.IsSpawned(*o)) continue;
    if (auto* body = o->GetComponent<engine::Rigidbody2D>()) body->SetIsKinematic(kinematic);
  }
}

bool DungBeetleRun(GamePlay_BubbleSetter& s) {
  GamePlay_ShootManager* shoot = FindIfEmpty(s.gamePlay_ShootManager, "GamePlay_ShootManager");
  return shoot && shoot->isDungBeetle_Start;
}

// The state goes back to ready unless a dung beetle's run is under way or the queue is changing.
void ReadyUnlessHeld(GamePlay_BubbleSetter& s) {
  if (DungBeetleRun(s) || GPD::CURRENT_STATE == GPD::STATE_CHANGING) return;
  GPD::CURRENT_STATE = GPD::STATE_READY;
}

// The checks can decide the stage, so callers look at the state after this call and not before.
void ClearChecks(GamePlay_BubbleSetter& s) {
  if (GamePlay_GameClearManager* clear = FindIfEmpty(s.gamePlay_GameClearManager, "GamePlay_GameClearManager")) {
    clear->Before_ClearCheck();
    clear->Check_GameClear();
  }
}

}  // namespace BoardTurnSteps

using namespace BoardTurnSteps;

namespace {

// The endless refill: rows 0 to `last` move down `rows` rows and the level's initial layout is built
// again above them, out of view; the holder rises so that nothing already on the board moves on screen.
void RefillEndless(GamePlay_BubbleSetter& s, int rows, int last) {
  BubbleGrid& grid = GPD::Bubble_Tile;
  GameObject* bubbleHolder = s.Bubbles_Transform.get();
  Transform* holder = HolderOf(s);
  if (rows <= 0 || !bubbleHolder || !holder) {
    if (rows > 0) BoardLog::DataError("the endless refill has no board holder; nothing is inserted");
    return;
  }
  // Tested before anything is moved, so a refusal leaves the board as it was. With `last` 10 and
  // 12 new rows the lowest row becomes 22, which needs a grid of at least 23 rows.
  if (last + rows >= grid.height()) {
    BoardLog::DataError("the endless refill needs row " + std::to_string(last + rows) + " of a board of " +
                        std::to_string(grid.height()) + " rows; nothing is inserted");
    return;
  }
  // Rows of odd height change the parity of the moved rows: their picture would no longer match
  // their cells, so they are put at their new cells instead of keeping their place on screen.
  const bool oddShift = (rows & 1) != 0;
  if (oddShift)
    BoardLog::DataError("the endless layout has " + std::to_string(rows) +
                        " rows, an odd number: the moved bubbles are put at their new cells");

  std::vector<Ref<Bubble>> live;
  // The bubbles are detached with their world position kept, so the rise of the holder does not
  // carry them along. They are attached again after the rise, which gives them the lower local
  // positions of their new rows.
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x)
      if (Bubble* b = grid.At(x, y)->get()) {
        b->transform().SetParent(nullptr, true);
        live.emplace_back(b);
      }

  // Every bubble of rows 0 to `last` moves down `rows` rows; all are taken out first so that no move
  // lands on a cell still to be moved.
  std::vector<Ref<Bubble>> moved;
  for (int y = 0; y <= last; ++y)
    for (int x = 0; x < grid.width(); ++x) {
      Ref<Bubble>& cell = *grid.At(x, y);
      if (cell.get()) moved.push_back(cell);
      cell.reset();
    }
  for (Ref<Bubble>& ref : moved) {
    Bubble* b = ref.get();
    // The new cell comes from the bubble's own PosX and PosY, not from the cell it was taken out
    // of, so the two must agree before the refill.
    b->PosY += rows;
    if (Ref<Bubble>* cell = grid.At(b->PosX, b->PosY)) *cell = ref;
  }

  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  // The new bubbles go in while the holder is still at its old height, and then rise with it. Rows
  // 0 to `last` have been emptied and moved by now, so the layout's rows are free.
  for (int y = 0; y < rows && y < s.bubble_Data.height(); ++y)
    for (int x = 0; x < s.bubble_Data.width(); ++x) {
      const std::optional<BubbleData>& rec = *s.bubble_Data.At(x, y);
      if (!rec || !grid.Contains(x, y)) continue;
      GameObject* o = pool.Spawn("Blue_Bubble", &bubbleHolder->transform());
      Bubble* b = o ? o->GetComponent<Bubble>() : nullptr;
      if (!b) {
        BoardLog::DataError("the template \"Blue_Bubble\" gives no bubble for the endless refill");
        if (o) pool.Despawn(*o);
        continue;
      }
      *grid.At(x, y) = Ref<Bubble>(b);
      b->ShowTemplatePicture();
      b->CurrentBubbleType = rec->bubbleType;
      b->CurrentObstacleType = rec->obstacleType;
      b->CurrentCollectType = rec->collectType;
      b->CurrentPlugType = rec->plugType;
      b->PosX = rec->PosX;
      b->PosY = rec->PosY;
      b->SetBubbleImg();
      s.SetBubble_PosXY(x, y, b->transform());
    }

  Vec3 p = holder->localPosition();
  // The rise equals the distance the moved rows go down: 12 rows lift the holder by 5.4, just as a
  // bubble going from row 2 to row 14 drops by 5.4 inside it.
  holder->SetLocalPosition({p.x, p.y + kRowPitch * static_cast<float>(rows), 0});

  for (Ref<Bubble>& ref : live) {
    Bubble* b = ref.get();
    if (!b) continue;
    b->transform().SetParent(&bubbleHolder->transform(), true);
  }
  // With 11 rows, for example, even row 2 becomes odd row 13, and odd rows lie half a cell to the
  // side. This has to follow the re-attachment, because the positions set are local to the holder.
  if (oddShift)
    for (Ref<Bubble>& ref : moved)
      if (Bubble* b = ref.get()) {
        Vec3 at = GameUtils::GetPosXY(b->PosX, b->PosY);
        b->transform().SetLocalPosition({at.x, at.y, b->transform().localPosition().z});
      }

  // Stick insects holding rows move down with their rows: the row index grows by the rows inserted
  // above it, and the insect keeps its place on screen while the holder rises.
  if (GamePlay_DestroyBubble* destroy = FindIfEmpty(s.gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
      destroy && destroy->InsectBug_Count > 0)
    for (Obstacle_InsectBug* bug : destroy->InsectBugs()) {
      bug->CurrentLine += rows;
      Vec3 at = bug->transform().localPosition();
      bug->transform().SetLocalPosition({0, at.y - kRowPitch * static_cast<float>(rows), at.z});
    }
  BoardLog::InGame("GetLastPos() = " + std::to_string(s.GetLastPos()));
}

}  // namespace

// Gives the holder's local height for a last row: row 9 gives 0.3075, and each further row adds
// 0.45.
float GamePlay_BubbleSetter::ScrollTarget(int last) { return (last - 7.65f) * 0.45f - 0.3f; }

engine::Routine GamePlay_BubbleSetter::StartSetBubblePositionTop() {
  if (Transform* holder = HolderOf(*this)) {
    Vec3 p = holder->localPosition();
    float lift = GPD::GameMode == GPD::GameMode_Endless ? 2 * kRowPitch : 0.0f;
    // The holder stays at depth 100 during the wait and the start scroll;
    // StartBubblePositionTopEnd brings it back to 0. In endless mode it begins two rows (0.9)
    // higher.
    holder->SetLocalPosition({p.x, p.y + lift, 100});
  }
  co_await engine::Seconds(1.0);
  SetBubblePositionTop_Start();
}

void GamePlay_BubbleSetter::SetBubblePositionTop_Start() {
  // Set before any way out, since StartBubblePositionTopEnd hands over to ready only from a
  // scrolling state.
  GPD::CURRENT_STATE = GPD::STATE_STARTSCROLLING;
  Transform* holder = HolderOf(*this);
  if (!holder) {
    BoardLog::DataError("the board has no holder to scroll; the start scroll ends at once");
    StartBubblePositionTopEnd();
    return;
  }
  const int last = GetLastPos();
  const float y = holder->localPosition().y;
  const bool boss = GPD::GameMode == GPD::GameMode_Boss;

  float target;
  if (GPD::GameMode == GPD::GameMode_Endless) {
    target = ScrollTarget(last);
    if (InDeadBand(y, target)) return StartBubblePositionTopEnd();
  } else if (last < kShortBoardRows) {
    // With a banner up, a short board rests one row lower. The comparison below is exact, with no
    // dead band, so even a small offset starts a scroll.
    target = BannerShowing() ? -kRowPitch : 0.0f;
    if (y == target) return StartBubblePositionTopEnd();
    if (boss) SetBossCollectsKinematic(*this, true);
  } else {
    // The bodies are held before the dead-band test; this is harmless to the early return, because
    // StartBubblePositionTopEnd releases them on both paths.
    if (boss) SetBossCollectsKinematic(*this, true);
    target = ScrollTarget(last);
    if (InDeadBand(y, target)) return StartBubblePositionTopEnd();
  }
  ScrollHolder(*this, *holder, target, 100, &GamePlay_BubbleSetter::StartBubblePositionTopEnd);
}

void GamePlay_BubbleSetter::StartBubblePositionTopEnd() {
  if (GPD::GameMode == GPD::GameMode_Boss) SetBossCollectsKinematic(*this, false);
  ClearChecks(*this);
  // If the clear checks have just decided the stage, the state is no longer a scrolling one, and
  // both the state and the holder's depth are left as they are.
  if (GPD::CURRENT_STATE == GPD::STATE_SCROLLING || GPD::CURRENT_STATE == GPD::STATE_STARTSCROLLING) {
    LogState();
    if (!DungBeetleRun(*this)) GPD::CURRENT_STATE = GPD::STATE_READY;
    if (Transform* holder = HolderOf(*this)) {
      Vec3 p = holder->localPosition();
      holder->SetLocalPosition({p.x, p.y, 0});
    }
  }
  // The last row at the start is the mark for later turns: SetBubblePositionTop refills once the
  // board has become shorter than this.
  if (GPD::GameMode == GPD::GameMode_Endless) FirstLineCount = GetLastPos();
}

void GamePlay_BubbleSetter::SetBubblePositionTop() {
  Transform* holder = HolderOf(*this);
  if (GPD::GameMode == GPD::GameMode_Endless) {
    if (GPD::CURRENT_STATE == GPD::STATE_SUCCESS) return;
    BoardLog::InGame(
        "NO!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! = " +
        std::to_string(FirstLineCount));
    // Gaps inside the layout count as rows. An empty layout gives -1 + 1 = 0, and RefillEndless
    // then does nothing.
    const int rows = GetMakeLastPos() + 1;
    int last = GetLastPos();
    BoardLog::InGame("lastPos = " + std::to_string(last));
    BoardLog::InGame("FirstLineCount = " + std::to_string(FirstLineCount));
    // With FirstLineCount 10, a last row of 10 leaves the board alone, while 9 triggers the
    // refill; a layout of 12 rows then moves row 9 to row 21.
    if (last < FirstLineCount) RefillEndless(*this, rows, last);

    ClearChecks(*this);
    if (!Ended()) {
      LogState();
      ReadyUnlessHeld(*this);
    }
    if (!holder) return SetBubblePositionTop_Complete();
    // Read again, because the refill moves the last row down and the target has to follow it.
    last = GetLastPos();
    const float target = ScrollTarget(last);
    if (InDeadBand(holder->localPosition().y, target)) return SetBubblePositionTop_Complete();
    if (!Ended()) GPD::CURRENT_STATE = GPD::STATE_SCROLLING;
    ScrollHolder(*this, *holder, target, 0, &GamePlay_BubbleSetter::SetBubblePositionTop_Complete);
    return;
  }

  // From here on each way out leads to CheckBossModeChange, directly or at the end of the tween,
  // so the turn goes on whether or not the board scrolls.
  if (!holder) return CheckBossModeChange();
  const int last = GetLastPos();
  const float y = holder->localPosition().y;
  const bool honeyChip = GPD::GameMode == GPD::GameMode_HoneyChip;
  float target;
  if (last >= kShortBoardRows) {
    target = ScrollTarget(last);
    if (InDeadBand(y, target)) return CheckBossModeChange();
  } else {
    target = BannerShowing() && !honeyChip ? -kRowPitch : 0.0f;
    if (y == target) return CheckBossModeChange();
  }
  // Asked last, and only when a scroll is due, because the call also marks chips as in play.
  if (honeyChip && !CheckHoneyChipInActive()) return CheckBossModeChange();
  if (!Ended()) GPD::CURRENT_STATE = GPD::STATE_SCROLLING;
  ScrollHolder(*this, *holder, target, 0, &GamePlay_BubbleSetter::CheckBossModeChange);
}

void GamePlay_BubbleSetter::SetBubblePositionTop_Complete() {
  if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
      destroy && destroy->InsectBug_Count > 0)
    destroy->MoveInsectBugs();
  ClearChecks(*this);
  if (Ended()) return;
  LogState();
  // Runs before the state is handed back, and only for an undecided stage.
  if (GPD::currentPlayLevel > 290) Check_IceBubble();
  ReadyUnlessHeld(*this);
}

// Decides by the last chip in the list whether the board may scroll. The first call marks that
// chip and returns true; after that only a T1 chip still allows scrolling, so a T3 chip lets the
// board scroll once.
bool GamePlay_BubbleSetter::CheckHoneyChipInActive() {
  if (HoneyChip_Obj_List.empty()) return false;
  Bubble* chip = HoneyChip_Obj_List.back().get();
  if (!chip) return false;
  if (chip->isHoneyChipInActive) return chip->CurrentHoneyChipType == HoneyChipType::T1;
  chip->isHoneyChipInActive = true;
  const BubbleGrid& grid = GPD::Bubble_Tile;
  // The T1 and T3 chips in the same row come into play together, and the flag is also what
  // RotatingT3HoneyChip uses to choose the chips it turns. A chip whose row is off the board marks
  // only itself.
  if (chip->PosY >= 0 && chip->PosY < grid.height())
    for (int x = 0; x < grid.width(); ++x) {
      Bubble* b = grid.At(x, chip->PosY)->get();
      if (b && (b->CurrentHoneyChipType == HoneyChipType::T1 || b->CurrentHoneyChipType == HoneyChipType::T3))
        b->isHoneyChipInActive = true;
    }
  return true;
}

// Index of the lowest layout row that has a record, or -1 if there is none. The break leaves only
// the current row, so records in rows 0 and 3 give 3.
int GamePlay_BubbleSetter::GetMakeLastPos() const {
  int last = -1;
  for (int y = 0; y < bubble_Data.height(); ++y)
    for (int x = 0; x < bubble_Data.width(); ++x)
      if (bubble_Data.At(x, y)->has_value()) {
        last = y;
        break;
      }
  return last;
}
