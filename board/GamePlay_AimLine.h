#pragma once
#include <vector>

#include "board/Define_GamePlay.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

class Bubble;
class GamePlay_DestroyBubble;
class GamePlay_ShootManager;

/// The dotted guide of the ready bubble's path (on "Canon_Top"). Its dots hang on the cannon, crawl
/// outward, fold at the side walls (once, or as often as they reach them with the long guide), hide
/// near the board's upper edge and stop at the first board bubble they meet. The dots take the ready
/// bubble's colour; the cannon starts and stops the drawing.
class GamePlay_AimLine : public engine::Component {
 public:
  /// The cannon; the dots are its children.
  engine::Transform* mTransform = nullptr;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  /// The board's upper edge ("TopBlocker").
  engine::ObjectRef TopBlocker;
  /// The dots from the cannon outward (pooled).
  std::vector<engine::ObjectRef> potList;
  float currentRotZ = 0, beforeRotZ = 0;
  float potMoveScale = 0.4f;
  float m_fCountForDotsMoving = 0;
  float m_fDotsMovingSpeed = 2;
  int m_iMaxDotsCount = 20;
  float m_fDotsScale = 1.5f;
  /// x of the side walls for the line (world).
  float m_fRangeX = 2.85f;
  bool isFirstMakeDot = true;
  bool isLongGuideLine = false;
  /// The dot set in use: 1 to 4 colours, 5 fireball, 6 rainbow, 7 dung.
  int GuideLineMode = 0;
  int m_iIndexForLimit = 0;
  bool m_bIsRebound = false;
  bool m_bIsCollisionWithBubbles = false;
  engine::Ref<Bubble> m_resultBubble, m_prevResultBubble;

  /// Level start: Init.
  void Force_Start();
  /// Returns every dot to the pool and puts every setting back to its level-start value.
  void Init();
  /// Makes the dots of the current set.
  void FirstDrawGuideLine();
  /// Places the dots.
  void DrawGuideLine();
  /// Returns every dot to the pool.
  void DeleteGuideLine();
  /// The nearest board bubble within 0.32 of the dot, or nullptr.
  Bubble* CollisionCheckBetweenBubblesAndDot(const engine::Transform& dot) const;

  /// The dot set (1 to 7) and template for a ready bubble of `kind`, outside a dung beetle's run.
  static int ModeFor(Define_GamePlay::BubbleType kind);
  static const char* TemplateFor(int mode);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct BoardBubble {
    Bubble* bubble;
    engine::Vec2 position;
  };
  /// The kinds whose dot set the drawing step keeps from frame to frame.
  static bool IsLineKind(Define_GamePlay::BubbleType kind);
  /// The dot set for the current ready bubble (the dung beetle's set while one is active).
  int CurrentMode() const;
  bool DungBeetleActive() const;
  /// The board's bubbles with their world points, in board order, taken once per placing.
  const std::vector<BoardBubble>& BoardBubbles();
  /// The nearest of `bubbles` within 0.32 of `dot`, or nullptr.
  static Bubble* Nearest(const std::vector<BoardBubble>& bubbles, engine::Vec2 dot);

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  std::vector<BoardBubble> boardBubbles_;
  bool boardBubblesTaken_ = false;
};
