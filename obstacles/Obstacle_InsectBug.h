#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class Bubble;
class GamePlay_BubbleSetter;
class GamePlay_DestroyBubble;

/// The stick insect that holds a board row (marker O17), a child of the board holder: every bubble of
/// its row carries the hold flag Bubble::isInsectBug. At each end of turn (but the one that brought
/// it) it jumps to a random row among the ten lowest, 3 times at most, then disappears; it dies when
/// its row runs empty. While it enters or jumps the player cannot aim.
class Obstacle_InsectBug : public engine::Component {
 public:
  static constexpr int kMoves = 3;
  static constexpr float kMotionTime = 0.8f;
  static constexpr float kDepth = -300.0f;

  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// The six states (children of the template).
  engine::ObjectRef Anim_Start, Anim_Idle, Anim_Up, Anim_Down, Anim_Disappear, Anim_Die;
  /// Moves left.
  int InsectBug_HP = kMoves;
  /// The live-board row it holds.
  int CurrentLine = 0;
  /// The row it held before its last jump.
  int BeforeLine = 0;
  /// Set until the first move call after Init, which it swallows.
  bool isFirstMotion = true;

  /// A fresh start: 3 moves, rows 0, the first move to swallow, managers found, states hidden.
  void Init();
  /// Takes the marker's row (entering for 0.8 s, the play state held at STATE_TORNADO); dies then when
  /// the row holds no bubble.
  void InsectBug_Start(Bubble& marker);
  /// One end of turn: the first is swallowed; an empty row kills it; with no moves left it disappears;
  /// otherwise a move is spent on a drawn row, which it jumps to (0.8 s) unless that row is held or
  /// holds no bubble.
  void InsectBug_Move();
  /// The stage reset: it disappears (0.8 s).
  void InsectBug_Out();
  /// The swatter, or its row ran empty: it dies (0.8 s).
  void InsectBug_Die();
  /// Settles after a jump: the play given back unless the stage has ended, the idle state shown.
  void InsectBug_Idle_Direct();

 private:
  void HideStates();
  bool IsSpawned() const;
  void Leave(bool die);
  engine::Routine Entered();
  engine::Routine MotionOver();
  engine::Routine Gone();

  /// Its die or disappear steps run: a further leave is refused.
  bool leaving_ = false;
};
