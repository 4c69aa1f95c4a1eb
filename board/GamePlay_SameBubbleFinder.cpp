#include "board/GamePlay_SameBubbleFinder.h"

#include "board/Bubble.h"

// The searches come with the matching: until then no landing matches.
bool GamePlay_SameBubbleFinder::CheckSameBubble(Bubble&) { return false; }
bool GamePlay_SameBubbleFinder::TestCheckRainbowBubble(Bubble&) { return false; }
bool GamePlay_SameBubbleFinder::CkeckBombBubble(Bubble&) { return false; }
bool GamePlay_SameBubbleFinder::CkeckFeatherBubble(Bubble&) { return false; }

#include <vector>

#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"

void GamePlay_SameBubbleFinder::FindFloatingBubble() {
  engine::GameObject* destroyObj = FindSceneObject("GamePlay_DestroyBubble");
  auto* destroy = destroyObj ? destroyObj->GetComponent<GamePlay_DestroyBubble>() : nullptr;
  engine::GameObject* setterObj = FindSceneObject("GamePlay_BubbleSetter");
  auto* setter = setterObj ? setterObj->GetComponent<GamePlay_BubbleSetter>() : nullptr;
  if (!destroy || !setter) return;
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  const int last = setter->GetLastPos();
  if (last < 0) return;
  Grid2D<char> held(board.width(), board.height());
  std::vector<GameUtils::Cell> stack;
  auto hold = [&](int x, int y) {
    const engine::Ref<Bubble>* cell = board.At(x, y);
    if (!cell || !cell->get() || *held.At(x, y)) return;
    *held.At(x, y) = 1;
    stack.push_back({x, y});
  };
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip) {
    for (const engine::Ref<Bubble>& chip : setter->HoneyChip_Obj_List)
      if (const Bubble* c = chip.get()) hold(c->PosX, c->PosY);
  } else {
    for (int x = 0; x < board.width(); ++x) hold(x, 0);
  }
  while (!stack.empty()) {
    GameUtils::Cell c = stack.back();
    stack.pop_back();
    for (GameUtils::Cell n : GameUtils::Neighbours(c.x, c.y)) hold(n.x, n.y);
  }
  for (int x = 0; x < board.width(); ++x)
    for (int y = 0; y <= last && y < board.height(); ++y) {
      const engine::Ref<Bubble>& cell = *board.At(x, y);
      if (cell.get() && !*held.At(x, y)) destroy->floatingBubbleList.push_back(cell);
    }
}
