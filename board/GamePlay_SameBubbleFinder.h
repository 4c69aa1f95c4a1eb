#pragma once
#include "engine/Component.h"

class Bubble;

/// Finds what a landed shot pops (scene object "GamePlay_SameBubbleFinder"): same-colour groups and
/// the special balls' matches. The searches come with the matching; until then nothing matches.
class GamePlay_SameBubbleFinder : public engine::Component {
 public:
  /// A honey chip broke during this landing.
  bool isHoneyChipBreak = false;

  /// Whether `bubble` pops a same-colour group.
  bool CheckSameBubble(Bubble& bubble);
  /// A rainbow or fireball landing.
  bool TestCheckRainbowBubble(Bubble& bubble);
  /// A bomb going off.
  bool CkeckBombBubble(Bubble& bubble);
  /// A feather ball landing.
  bool CkeckFeatherBubble(Bubble& bubble);
  /// Appends every bubble that no anchor holds to GamePlay_DestroyBubble::floatingBubbleList, column by
  /// column, top down (anchors: row 0, or in the honey-chip mode the listed honey chips).
  void FindFloatingBubble();
};
