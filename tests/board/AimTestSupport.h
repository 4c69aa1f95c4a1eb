#pragma once
// A loaded play scene ready to aim in: the stage record of a level, the scene built without a level
// start (so nothing but the test moves the state), the ready state, and helpers for the pointer and
// the board.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"

namespace aim_test {

/// Screen pixels (from the bottom-left of the 640 x 960 play area) of a world point seen by the play
/// camera at the origin, 100 pixels per unit.
inline engine::Vec2 ScreenOf(float x, float y) { return {320 + x * 100, 480 + y * 100}; }

class AimFixture : public board_test::PlayFixture {
 protected:
  /// Loads the play scene for `level` (its stage record written first) and makes the state ready.
  void Load(int level = 900) {
    board_test::Stage s;
    s.map = "N1";
    WriteStage(level, s);
    GamePlayDatas::SetLevel(level);
    root_ = engine::Scenes::LoadFirst(::GamePlayScene::kName);
    ASSERT_NE(root_, nullptr);
    canon_ = world_->Find("Canon_Top")->GetComponent<GamePlay_Canon_Top>();
    line_ = world_->Find("Canon_Top")->GetComponent<GamePlay_AimLine>();
    shoot_ = world_->Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>();
    ASSERT_TRUE(canon_ && line_ && shoot_);
    world_->Step(1.0 / 60);
    canon_->Force_Start();
    line_->Force_Start();
    GamePlayDatas::Bubble_Tile = BubbleGrid(12, 20);
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
  }

  /// A ready bubble of `kind` in the ready slot, and `balls` balls left.
  void Arm(int balls = 10, Define_GamePlay::BubbleType kind = Define_GamePlay::BubbleType::Green_Bubble) {
    shoot_->ballCount = balls;
    engine::GameObject* slot = world_->Find("Shoot_StartPos");
    engine::GameObject* b = Pool().Spawn("Green_Bubble", slot ? &slot->transform() : nullptr);
    ASSERT_NE(b, nullptr);
    shoot_->mReadyBubble = engine::Ref<Bubble>(b->GetComponent<Bubble>());
    shoot_->CurrentReadyBubbleType = kind;
  }

  /// A plain bubble placed at a cell of the live board.
  Bubble& Place(int x, int y) {
    engine::GameObject* b = Pool().Spawn("Green_Bubble", &world_->Find("Bubble_Board")->transform());
    Bubble& bubble = *b->GetComponent<Bubble>();
    bubble.CurrentBubbleType = Define_GamePlay::BubbleType::Green_Bubble;
    bubble.PosX = x;
    bubble.PosY = y;
    Setter().SetBubble_PosXY(x, y, b->transform());
    GamePlayDatas::Bubble_Tile(x, y) = engine::Ref<Bubble>(&bubble);
    return bubble;
  }

  /// A touchable control (no handlers) of size 1 x 1 centred on a world point, in front of the board.
  engine::GameObject& AddControl(float x, float y) {
    engine::GameObject& c = world_->CreateObject("Btn_Test", root_);
    c.transform().SetPosition({x, y, -50});
    c.AddComponent<engine::UIControl>(engine::Vec2{1, 1});
    return c;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world_->Step(1.0 / 60);
  }

  engine::GameObject* root_ = nullptr;
  GamePlay_Canon_Top* canon_ = nullptr;
  GamePlay_AimLine* line_ = nullptr;
  GamePlay_ShootManager* shoot_ = nullptr;
};

}  // namespace aim_test
