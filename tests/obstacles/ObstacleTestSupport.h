#pragma once
// The play scene (with the real obstacle templates, as every play scene has).
#include "board/BoardTestSupport.h"
#include "obstacles/ObstacleTemplates.h"

namespace obstacle_test {

using board_test::TakeSounds;

class RealOverlays : public board_test::PlayFixture {
 protected:
  /// A colour bubble on the board of an empty stage, refreshed with `marker`.
  ::Bubble& ColourBubble(Define_GamePlay::BubbleType colour, Define_GamePlay::ObstacleType marker) {
    if (!world_->Find("GamePlay_BubbleSetter")) BuildMap("0");
    engine::GameObject* board = world_->Find("Bubble_Board");
    ::Bubble& b = *Pool().Spawn("Blue_Bubble", &board->transform())->GetComponent<::Bubble>();
    b.CurrentBubbleType = colour;
    b.CurrentObstacleType = marker;
    b.SetBubbleImg();
    return b;
  }
  static bool Shown(const engine::ObjectRef& r) { return r.get() && r.get()->activeInHierarchy(); }
};

}  // namespace obstacle_test
