#pragma once
#include <vector>

#include "board/Define_GamePlay.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Bubble;
class GamePlay_BubbleSetter;
class GamePlay_ComboManager;
class GamePlay_DestroyBubble;
class GamePlay_EffectManager;
class GamePlay_GameClearManager;
class GamePlay_ShootManager;

/// Finds what a landed shot pops (scene object "GamePlay_SameBubbleFinder"): same-colour groups of 3 or
/// more and the rainbow, bomb and feather patterns, each handed as one list to the pop sequence; and the
/// floating search, the bubbles that no longer hang from an anchor.
class GamePlay_SameBubbleFinder : public engine::Component {
 public:
  using BubbleList = std::vector<engine::Ref<Bubble>>;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_ComboManager> gamePlay_ComboManager;
  engine::Ref<GamePlay_EffectManager> gamePlay_EffectManager;
  /// First and last row of the floating search.
  int lastViewPos = 0;
  int lastBubblePos = -1;
  /// A honey chip broke during this landing: a failed match then keeps the combo.
  bool isHoneyChipBreak = false;

  /// What the last match handed on, kept for tests: its list and its combo call (+1 AddCombo,
  /// -1 RemoveCombo, 0 none).
  struct LastMatch {
    BubbleList list;
    int combo = 0;
  };
  LastMatch lastMatch;

  /// Looks up the managers still empty and clears isHoneyChipBreak.
  void Force_Start();

  /// Pops the landed bubble's same-colour group when it holds 3 or more (stones beside the landed
  /// bubble join it); true when a group was handed to the pop sequence.
  bool CheckSameBubble(Bubble& landed);
  /// A rainbow or fireball landing: pops the ball, its matchable neighbours and each neighbour's
  /// same-kind group; always true.
  bool TestCheckRainbowBubble(Bubble& ball);
  /// A bomb going off: pops the bomb and its matchable neighbours (at once while a fireball is the ready
  /// bubble); always true.
  bool CkeckBombBubble(Bubble& bomb);
  /// A feather ball: pops up to three cells each side along its row, right side first; true when it hit
  /// another bubble (alone it pops itself and answers false).
  bool CkeckFeatherBubble(Bubble& feather);
  /// Appends every board bubble that no anchor holds (row 0, or in the honey-chip mode the listed chips)
  /// to the pop manager's floatingBubbleList, column by column, top to bottom.
  void FindFloatingBubble();

  /// Inside the board, holding a bubble that is not of a stop kind.
  bool isNullBubbleCheck(int x, int y) const;
  /// Whether the feather may take the bubble of (x, y); a refused bubble is logged.
  bool FeatherIngoreBubbleCheck(int x, int y) const;
  /// The lowest occupied row minus the rows in view, at least 0.
  int GetLastViewPos();

  /// The same-colour flood from (x, y): appends to `group` every bubble reached through cells of the
  /// kind of (x, y) that `group` does not hold yet, in the order first reached.
  void CheckSameBubble_Recv(int x, int y, BubbleList& group);

  /// Whether a bubble's kinds stop a same-colour search.
  static bool IsStopKind(const Bubble& bubble);
  /// Whether a list holds a bubble with an insect marker (O1 to O19, M1).
  static bool HasInsectMarker(const BubbleList& list);

 protected:
  void Start() override { Force_Start(); }

 private:
  /// Starts the pop sequence of `list`, counting it on the pop counter.
  void HandOn(Bubble& source, BubbleList list);
  void AddCombo(Bubble& at);
  void RemoveCombo();
  /// Marks the cells of `group`'s bubbles in marks_ (cleared first).
  void MarkGroup(const BubbleList& group);
  /// The floating search's reach from (x, y): the cell, then its neighbours.
  void ReachFrom(int x, int y);
  /// Reaches (x, y) when it is inside the board, occupied, not reached and not below lastBubblePos,
  /// and everything connected to it.
  void TryReach(int x, int y);
  engine::Ref<GamePlay_ShootManager> shootManager_;
  /// Reusable marks of the searches, one per cell.
  std::vector<unsigned char> marks_;
  /// The floating search's look at the board: each cell's bubble, nullptr where empty.
  std::vector<Bubble*> cells_;
  struct Frame {
    int x, y, next;
  };
  std::vector<Frame> stack_;
};
