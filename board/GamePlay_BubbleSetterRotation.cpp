#include "board/GamePlay_BubbleSetterRotation.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_BubbleSetterSteps.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

using engine::Ref;
using GPD = GamePlayDatas;
using BubbleType = Define_GamePlay::BubbleType;
using HoneyChipType = Define_GamePlay::HoneyChipType;
using BubbleList = GamePlay_BubbleSetter::BubbleList;
using namespace BoardTurnSteps;

namespace {

constexpr float kTurnDegrees = 60.0f;
constexpr double kTurnDelay = 0.5;
constexpr float kTurnTime = 0.5f;

Bubble* LiveAt(int x, int y) {
  const BubbleGrid& grid = GPD::Bubble_Tile;
  return grid.Contains(x, y) ? grid.At(x, y)->get() : nullptr;
}

bool IsT1OrT3(const Bubble& b) {
  return b.CurrentHoneyChipType == HoneyChipType::T1 || b.CurrentHoneyChipType == HoneyChipType::T3;
}

// Ready unless held; a stage decided meanwhile keeps its end state.
void ReadyAfterTurn(GamePlay_BubbleSetter& s) {
  if (!Ended()) ReadyUnlessHeld(s);
}

// The cell whose centre is nearest to a position in the bubble holder, occupied or not.
std::pair<int, int> NearestCell(engine::Vec3 local) {
  const int y = static_cast<int>(std::lround(-local.y / GameUtils::kRowPitch));
  const float shift = (y & 1) ? GameUtils::kHalfCell : 0.0f;
  const int x = static_cast<int>(std::lround((local.x - shift) / GameUtils::kCellWidth));
  return {x, y};
}

// A ring cell turned with its chip stays the chip's child and takes the cell it turned onto, so that
// the ring still answers the board's searches after the turn.
void PlaceRingCell(engine::Transform& board, Bubble& ring) {
  auto [x, y] = NearestCell(board.InverseTransformPoint(ring.transform().position()));
  BubbleGrid& grid = GPD::Bubble_Tile;
  if (!grid.Contains(x, y) || grid.At(x, y)->get()) {
    BoardLog::DataError("the ring cell " + ring.gameObject().name() + " of a turned honey chip finds no free cell");
    ring.PosX = ring.PosY = -1;
    return;
  }
  *grid.At(x, y) = Ref<Bubble>(&ring);
  ring.PosX = x;
  ring.PosY = y;
}

// The bubbles that are children of a chip, in child order.
std::vector<Bubble*> ChildBubbles(Bubble& chip) {
  std::vector<Bubble*> out;
  for (engine::Transform* child : chip.transform().children())
    if (Bubble* b = child->gameObject().GetComponent<Bubble>()) out.push_back(b);
  return out;
}

std::vector<Bubble*> TurningChips(GamePlay_BubbleSetter& s, bool inPlayOnly) {
  std::vector<Bubble*> chips;
  for (const Ref<Bubble>& ref : s.HoneyChip_Obj_List)
    if (Bubble* chip = ref.get(); chip && chip->CurrentHoneyChipType == HoneyChipType::T3 &&
                                  (!inPlayOnly || chip->isHoneyChipInActive))
      chips.push_back(chip);
  return chips;
}

}  // namespace

namespace BoardRotation {

void FindHoneyChipFamilyBubble(GamePlay_BubbleSetter& s, Bubble& honeyChip) {
  s.HoneyChip_RotationList.clear();
  BubbleList family;
  std::set<std::pair<int, int>> listed;  // PosX, PosY of the listed bubbles
  auto find = [&](int x, int y) {
    Bubble* b = LiveAt(x, y);
    if (!b || !listed.insert({b->PosX, b->PosY}).second) return false;
    family.emplace_back(b);
    return true;
  };
  // Depth first with an explicit stack, in the order of the recursive search: a cell is listed when it
  // is first met, then its neighbours are searched one after the other.
  struct Frame {
    int x, y, next;
  };
  std::vector<Frame> stack;
  if (GPD::Bubble_Tile.Contains(honeyChip.PosX, honeyChip.PosY)) {
    find(honeyChip.PosX, honeyChip.PosY);
    stack.push_back({honeyChip.PosX, honeyChip.PosY, 0});
  }
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == 6) {
      stack.pop_back();
      continue;
    }
    GameUtils::Cell n = GameUtils::Neighbours(top.x, top.y)[top.next++];
    if (find(n.x, n.y)) stack.push_back({n.x, n.y, 0});
  }

  for (const Ref<Bubble>& ref : family) {
    Bubble* b = ref.get();
    if (!b || IsT1OrT3(*b)) continue;
    b->transform().SetParent(&honeyChip.transform(), true);
    b->isHoneyChipChild = true;
    b->HoneyChip_Transform = engine::ObjectRef(&honeyChip.gameObject());
  }
  s.HoneyChip_RotationList = std::move(family);
}

void AfterRotatingT3HoneyChip(GamePlay_BubbleSetter& s) {
  BubbleGrid& grid = GPD::Bubble_Tile;
  for (const Ref<Bubble>& ref : s.HoneyChip_RotationList) {
    Bubble* b = ref.get();
    if (!b || IsT1OrT3(*b) || b->PosX == -1 || b->PosY == -1) continue;
    Ref<Bubble>* cell = grid.At(b->PosX, b->PosY);
    if (cell && cell->get() == b) cell->reset();
  }
  const std::vector<Bubble*> chips = TurningChips(s, false);
  if (engine::GameObject* board = s.Bubbles_Transform.get())
    for (Bubble* chip : chips)
      for (Bubble* b : ChildBubbles(*chip))
        if (b->CurrentBubbleType == BubbleType::D1) PlaceRingCell(board->transform(), *b);
  for (Bubble* chip : chips)
    for (Bubble* b : ChildBubbles(*chip)) {
      if (b->CurrentBubbleType == BubbleType::D1) continue;
      b->isHoneyChipChild = false;
      b->HoneyChip_Transform.reset();
      engine::GameObject* holder = b->Bubbles_Transform.get();
      if (!holder) holder = s.Bubbles_Transform.get();
      b->transform().SetParent(holder ? &holder->transform() : nullptr, true);
      b->SetPositionHoneyChip();
    }
  s.isRotatingT3 = false;
  ReadyAfterTurn(s);
}

engine::Routine RotatingT3HoneyChip(Ref<GamePlay_BubbleSetter> setter) {
  if (!Ended()) GPD::CURRENT_STATE = GPD::STATE_SCROLLING;
  co_await engine::Seconds(kTurnDelay);
  GamePlay_BubbleSetter* s = setter.get();
  if (!s) co_return;

  const std::vector<Bubble*> chips = TurningChips(*s, true);
  // With several chips turning, their families all leave their cells and the turn ends once, when the
  // last chip has turned.
  BubbleList families;
  for (Bubble* chip : chips) {
    s->isRotatingT3 = true;
    engine::Vec3 p = chip->transform().localPosition();
    chip->transform().SetLocalPosition({p.x, p.y, -1});
    FindHoneyChipFamilyBubble(*s, *chip);
    families.insert(families.end(), s->HoneyChip_RotationList.begin(), s->HoneyChip_RotationList.end());
  }
  if (chips.empty()) {
    s->isRotatingT3 = false;
    ReadyAfterTurn(*s);
    co_return;
  }
  s->HoneyChip_RotationList = std::move(families);
  auto pending = std::make_shared<int>(static_cast<int>(chips.size()));
  for (Bubble* chip : chips) {
    engine::Transform& tr = chip->transform();
    engine::Tweens::LocalRotateZ(tr, tr.localEulerAngles().z - kTurnDegrees, kTurnTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([setter, pending] {
          if (--*pending > 0) return;
          if (GamePlay_BubbleSetter* owner = setter.get()) AfterRotatingT3HoneyChip(*owner);
        });
  }
}

}  // namespace BoardRotation

void GamePlay_BubbleSetter::RotatingT3HoneyChipStart() {
  if (isRotatingT3 || HoneyChip_Obj_List.empty()) return;
  // The turn is under way from its start, whichever chip is last: the end-of-turn hub that follows a lost
  // shot must not hand the cannon back while the board is about to turn (a shot fired into the turning
  // board would fly on while the turn's end sets the state back to ready). The routine clears the flag.
  isRotatingT3 = true;
  StartRoutine("RotatingT3HoneyChip", BoardRotation::RotatingT3HoneyChip(Ref<GamePlay_BubbleSetter>(this)));
}
