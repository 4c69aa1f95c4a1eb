/*
 * Works out which bubbles a landed shot removes and which are left without support. The four match
 * methods gather a list around the shot, judge the combo from it and normally pass it to the pop
 * sequence, while FindFloatingBubble is a separate pass that adds to the pop manager's floating
 * list. The colour flood and the floating search both walk the board depth first on one shared
 * mark array and stack, but index the marks differently, so each rebuilds them before use and
 * neither may run inside the other.
 */
#include "board/GamePlay_SameBubbleFinder.h"

#include <algorithm>
#include <string>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"

using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;
using BubbleList = GamePlay_SameBubbleFinder::BubbleList;

namespace {

Bubble* Cell(int x, int y) { return Bubble::AtCell(x, y); }

bool Between(BubbleType t, BubbleType lo, BubbleType hi) {
  return static_cast<int>(t) >= static_cast<int>(lo) && static_cast<int>(t) <= static_cast<int>(hi);
}

/// The board's neighbour order (GameUtils::Neighbours) as offsets, for the searches' inner loops:
/// column offsets by row parity (even, odd), then row offsets.
constexpr int kNeighbourDx[2][6] = {{-1, 1, -1, 0, -1, 0}, {-1, 1, 1, 0, 1, 0}};
// Entry i pairs with entry i of kNeighbourDx. Parity shifts the diagonals: from (4, 2) they are
// columns 3 and 4, from (4, 3) they are columns 4 and 5.
constexpr int kNeighbourDy[6] = {0, 0, 1, 1, -1, -1};

}  // namespace

void GamePlay_SameBubbleFinder::Force_Start() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager");
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  isHoneyChipBreak = false;
}

// ---- Cell tests ----

bool GamePlay_SameBubbleFinder::IsStopKind(const Bubble& b) {
  const BubbleType t = b.CurrentBubbleType;
  // An O47 obstacle stops the search whatever the bubble's kind; otherwise the kind decides.
  if (b.CurrentObstacleType == ObstacleType::O47) return true;
  return t == BubbleType::D1 || Between(t, BubbleType::Q1, BubbleType::Q4) || t == BubbleType::T1 ||
         t == BubbleType::T3 || t == BubbleType::Spider || t == BubbleType::Spider_Arround ||
         t == BubbleType::Larva || Between(t, BubbleType::O41, BubbleType::O46);
}

bool GamePlay_SameBubbleFinder::HasInsectMarker(const BubbleList& list) {
  return std::any_of(list.begin(), list.end(), [](const engine::Ref<Bubble>& r) {
    const Bubble* b = r.get();
    if (!b) return false;
    const int m = static_cast<int>(b->CurrentObstacleType);
    return (m >= 1 && m <= 19) || b->CurrentObstacleType == ObstacleType::M1;
  });
}

// True means that a bubble is there and can be matched; an empty cell answers false just as a stop
// kind does. The colour flood relies on this to reject positions off the board before it indexes
// marks_.
bool GamePlay_SameBubbleFinder::isNullBubbleCheck(int x, int y) const {
  const Bubble* b = Cell(x, y);
  return b && !IsStopKind(*b);
}

// Narrower than IsStopKind: Larva is not refused, O41, O45 and O46 are named one by one instead of
// as a range, and an O47 obstacle is not looked at.
bool GamePlay_SameBubbleFinder::FeatherIngoreBubbleCheck(int x, int y) const {
  const Bubble* b = Cell(x, y);
  if (!b) return false;
  const BubbleType t = b->CurrentBubbleType;
  const bool refused = t == BubbleType::D1 || Between(t, BubbleType::Q1, BubbleType::Q4) || t == BubbleType::T1 ||
                       t == BubbleType::T3 || t == BubbleType::Spider || t == BubbleType::Spider_Arround ||
                       t == BubbleType::O41 || t == BubbleType::O45 || t == BubbleType::O46;
  if (refused)
    BoardLog::InGame("깃털 버블 이펙트 무시됨 : " + std::string(EnumName(t)) + ", " +
                     std::string(EnumName(b->CurrentObstacleType)));
  return !refused;
}

int GamePlay_SameBubbleFinder::GetLastViewPos() {
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  const int last = setter ? setter->GetLastPos() : -1;
  return std::max(0, last - GamePlayDatas::ViewBubbleCount);
}

// ---- The same-colour flood ----

void GamePlay_SameBubbleFinder::MarkGroup(const BubbleList& group) {
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  // The index is y * width + x: with a width of 11, cell (4, 2) is 26. Members off the board get
  // no mark, as their index would not belong to them.
  marks_.assign(static_cast<size_t>(board.width()) * static_cast<size_t>(board.height()), 0);
  for (const engine::Ref<Bubble>& r : group)
    if (const Bubble* b = r.get(); b && board.Contains(b->PosX, b->PosY))
      marks_[static_cast<size_t>(b->PosY) * board.width() + b->PosX] = 1;
}

// The start cell is not appended, so the caller puts it in `group` beforehand; otherwise a
// neighbour would reach back and add it. Cells already in `group` are not expanded either, which
// is why a caller with several seeds floods from each one.
void GamePlay_SameBubbleFinder::CheckSameBubble_Recv(int x, int y, BubbleList& group) {
  if (!isNullBubbleCheck(x, y)) return;
  const BubbleType kind = Cell(x, y)->CurrentBubbleType;
  const int width = GamePlayDatas::Bubble_Tile.width();
  MarkGroup(group);
  // Depth first, as a recursion over the neighbour order would go, on a stack of its own.
  stack_.clear();
  stack_.push_back({x, y, 0});
  while (!stack_.empty()) {
    Frame& top = stack_.back();
    if (top.next == 6) {
      stack_.pop_back();
      continue;
    }
    // Advanced before the push below, because push_back may move the stack's storage and leave
    // `top` dangling.
    const int i = top.next++;
    const GameUtils::Cell n{top.x + kNeighbourDx[top.y & 1][i], top.y + kNeighbourDy[i]};
    if (!isNullBubbleCheck(n.x, n.y)) continue;
    Bubble* b = Cell(n.x, n.y);
    if (b->CurrentBubbleType != kind) continue;
    unsigned char& mark = marks_[static_cast<size_t>(n.y) * width + n.x];
    if (mark) continue;
    mark = 1;
    group.emplace_back(b);
    stack_.push_back({n.x, n.y, 0});
  }
}

// ---- Hand-over and combo ----

void GamePlay_SameBubbleFinder::HandOn(Bubble& source, BubbleList list) {
  // The count rises before the pop sequence starts; GamePlay_ShootManager::LateClearCheck gives up
  // while it is above 0. lastMatch takes its copy first because the list is then moved away.
  GamePlayDatas::DestroyBubble_Count += static_cast<int>(list.size());
  lastMatch.list = list;
  if (auto* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    destroy->DestroyBubble(source, std::move(list));
}

void GamePlay_SameBubbleFinder::AddCombo(Bubble& at) {
  lastMatch.combo = 1;
  if (auto* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->AddCombo(at);
}

void GamePlay_SameBubbleFinder::RemoveCombo() {
  lastMatch.combo = -1;
  if (auto* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->RemoveCombo();
}

// ---- The matches ----

bool GamePlay_SameBubbleFinder::CheckSameBubble(Bubble& landed) {
  lastMatch = {};
  BubbleList group{engine::Ref<Bubble>(&landed)};
  CheckSameBubble_Recv(landed.PosX, landed.PosY, group);

  if (group.size() < 3) {
    BoardLog::InGame("RemoveCombo");
    if (!isHoneyChipBreak) RemoveCombo();
    return false;
  }
  // The stones are looked for only for a group that pops: on a miss the landing breaks them itself,
  // and a second scan here would play their sound twice.
  BubbleList stones;
  landed.CheckBrokenStoneArround(stones);
  group.insert(group.end(), stones.begin(), stones.end());
  // Read before HandOn moves the group out. The stones are already in it, so a marked stone holds
  // back the combo too.
  const bool insect = HasInsectMarker(group);
  HandOn(landed, std::move(group));
  if (!insect) AddCombo(landed);
  return true;
}

bool GamePlay_SameBubbleFinder::TestCheckRainbowBubble(Bubble& ball) {
  lastMatch = {};
  BubbleList list{engine::Ref<Bubble>(&ball)};
  BubbleList seeds{engine::Ref<Bubble>(&ball)};
  BubbleList stones;
  ball.CheckBrokenStoneArround(stones);
  for (const GameUtils::Cell& c : GameUtils::Neighbours(ball.PosX, ball.PosY))
    if (isNullBubbleCheck(c.x, c.y)) {
      list.emplace_back(Cell(c.x, c.y));
      seeds.emplace_back(Cell(c.x, c.y));
    }
  // The marks are rebuilt from the grown list for each seed, so a group shared by two neighbours
  // is added once. If two red neighbours touch, the first flood stops at the second, whose own
  // turn covers what lies beyond it.
  for (const engine::Ref<Bubble>& seed : seeds)
    if (const Bubble* s = seed.get()) CheckSameBubble_Recv(s->PosX, s->PosY, list);

  GamePlay_EffectManager* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  if (effects) effects->RainBowBubble_Destroy_Effect(ball.transform());
  list.insert(list.end(), stones.begin(), stones.end());
  if (!HasInsectMarker(list)) AddCombo(ball);
  // Set before HandOn, so the flag is already up when the pop sequence starts.
  if (effects) effects->isRainbowBubble_Destroyed = true;
  HandOn(ball, std::move(list));
  return true;
}

bool GamePlay_SameBubbleFinder::CkeckBombBubble(Bubble& bomb) {
  lastMatch = {};
  BubbleList list{engine::Ref<Bubble>(&bomb)};
  AudioPlay_Manager::WimbroFriends_OscarBomb();
  BubbleList stones;
  bomb.CheckBrokenStoneArround(stones);
  for (const GameUtils::Cell& c : GameUtils::Neighbours(bomb.PosX, bomb.PosY))
    if (isNullBubbleCheck(c.x, c.y)) list.emplace_back(Cell(c.x, c.y));
  list.insert(list.end(), stones.begin(), stones.end());
  if (!HasInsectMarker(list)) AddCombo(bomb);

  GamePlay_ShootManager* shoot = FindIfEmpty(shootManager_, "GamePlay_ShootManager");
  const Bubble* ready = shoot ? shoot->mReadyBubble.get() : nullptr;
  // With a fireball ready the cells are cleared one by one through ResetBubble: no pop sequence
  // starts and DestroyBubble_Count does not rise, though the combo has already been judged.
  if (ready && ready->CurrentBubbleType == BubbleType::FireBall) {
    lastMatch.list = list;
    if (auto* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
      for (const engine::Ref<Bubble>& r : list)
        if (const Bubble* b = r.get()) destroy->ResetBubble(b->PosX, b->PosY);
    return true;
  }
  HandOn(bomb, std::move(list));
  return true;
}

bool GamePlay_SameBubbleFinder::CkeckFeatherBubble(Bubble& feather) {
  lastMatch = {};
  BubbleList list{engine::Ref<Bubble>(&feather)};
  AudioPlay_Manager::WimbroFriends_SophiaFeather();
  const int x = feather.PosX, y = feather.PosY;
  // Empty and refused cells are passed over without ending the sweep. From column 9 it tries 10
  // and 11, then 8, 7 and 6; from column 1 it tries 2, 3 and 4, then 0.
  for (int c = x + 1; c <= std::min(x + 3, 11); ++c)
    if (FeatherIngoreBubbleCheck(c, y)) list.emplace_back(Cell(c, y));
  for (int c = x - 1; c >= std::max(x - 3, 0); --c)
    if (FeatherIngoreBubbleCheck(c, y)) list.emplace_back(Cell(c, y));

  if (list.size() > 1) {
    if (!HasInsectMarker(list)) AddCombo(feather);
    HandOn(feather, std::move(list));
    return true;
  }
  // A lone feather breaks the combo but still goes through HandOn, then starts the clear check
  // itself, unless FloatingCollect_Count is above 0.
  RemoveCombo();
  if (auto* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager")) effects->isRainbowBubble_Destroyed = true;
  HandOn(feather, std::move(list));
  if (auto* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager")) {
    clear->Before_ClearCheck();
    if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
  }
  return false;
}

// ---- The floating search ----
// The search runs on a copy of the board's occupancy with an empty border around it, so that its inner
// loop needs no bounds test: a cell is kFree (empty, off the board or below lastBubblePos), kHeld
// (occupied, not reached yet) or kReached.

namespace {
constexpr unsigned char kFree = 0, kHeld = 1, kReached = 2;
}  // namespace

void GamePlay_SameBubbleFinder::TryReach(int x, int y) {
  const int stride = GamePlayDatas::Bubble_Tile.width() + 2;
  if (x < 0 || y < 0 || x >= stride - 2 || y > lastBubblePos) return;
  // The +1 on both axes steps over the border: with a width of 11 the stride is 13 and cell (0, 0)
  // lies at 14.
  const int start = (y + 1) * stride + x + 1;
  if (marks_[start] != kHeld) return;
  marks_[start] = kReached;
  // These are kNeighbourDx and kNeighbourDy folded into single index offsets for this stride, in
  // the same order, so the tables must change together.
  const int step[2][6] = {
      {-1, 1, stride - 1, stride, -stride - 1, -stride},
      {-1, 1, stride + 1, stride, -stride + 1, -stride},
  };
  stack_.clear();
  // Here Frame.x holds an index into marks_, not a column; y is still the board row, needed for
  // its parity.
  stack_.push_back({start, y, 0});
  while (!stack_.empty()) {
    Frame& top = stack_.back();
    if (top.next == 6) {
      stack_.pop_back();
      continue;
    }
    const int n = top.x + step[top.y & 1][top.next++];
    if (marks_[n] != kHeld) continue;
    marks_[n] = kReached;
    stack_.push_back({n, top.y + kNeighbourDy[top.next - 1], 0});
  }
}

void GamePlay_SameBubbleFinder::ReachFrom(int x, int y) {
  // An anchor off the board (a chip without a cell) holds nothing.
  if (!GamePlayDatas::Bubble_Tile.Contains(x, y)) return;
  // When the anchor's cell is occupied, this flood already covers its neighbours; the loop after
  // it matters for an anchor whose own cell is empty.
  TryReach(x, y);
  for (const GameUtils::Cell& n : GameUtils::Neighbours(x, y)) TryReach(n.x, n.y);
}

void GamePlay_SameBubbleFinder::FindFloatingBubble() {
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  const int width = board.width();
  const int stride = width + 2;
  lastViewPos = 0;

  // One look at each cell: its bubble, and the lowest occupied row (the board builder's GetLastPos).
  cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(board.height()), nullptr);
  lastBubblePos = -1;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < width; ++x)
      if (Bubble* b = board.At(x, y)->get()) {
        cells_[static_cast<size_t>(y) * width + x] = b;
        lastBubblePos = y;
      }
  if (!destroy || lastBubblePos < 0) return;

  // The rows up to lastBubblePos plus a border row above and below: last row 4 and width 11 give
  // 13 * 7 = 91 marks.
  marks_.assign(static_cast<size_t>(stride) * static_cast<size_t>(lastBubblePos + 3), kFree);
  for (int y = 0; y <= lastBubblePos; ++y)
    for (int x = 0; x < width; ++x)
      if (cells_[static_cast<size_t>(y) * width + x]) marks_[static_cast<size_t>(y + 1) * stride + x + 1] = kHeld;

  const int columns = std::min(GamePlayDatas::MaxWidth, width);
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip) {
    if (setter)
      for (const engine::Ref<Bubble>& r : setter->HoneyChip_Obj_List)
        if (const Bubble* chip = r.get()) ReachFrom(chip->PosX, chip->PosY);
  } else {
    for (int x = 0; x < columns; ++x)
      if (cells_[x]) ReachFrom(x, 0);
  }

  // Whatever is still kHeld was reached from no anchor. With (3, 0) as the only bubble of row 0
  // and row 0 as the anchor, (3, 1) touches it and stays, while a lone (5, 1), whose upper
  // neighbours (5, 0) and (6, 0) are empty, is listed.
  for (int x = 0; x < columns; ++x)
    for (int y = lastViewPos; y <= lastBubblePos; ++y)
      if (marks_[static_cast<size_t>(y + 1) * stride + x + 1] == kHeld)
        destroy->floatingBubbleList.emplace_back(cells_[static_cast<size_t>(y) * width + x]);
}
