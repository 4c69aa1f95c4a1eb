/*
 * Draws the dotted path of the ready bubble with pooled dots that hang on the cannon. Update works
 * while the shoot manager asks for the line and the state is STATE_READY: it makes a dot set on
 * the first frame, swaps it when the ready kind calls for another set, and otherwise places the
 * dots through DrawGuideLine. The limit index and the two remembered bubbles carry over from frame
 * to frame and are dropped when the cannon turns.
 */
#include "board/GamePlay_AimLine.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using BT = Define_GamePlay::BubbleType;
using engine::Vec3;

namespace {

constexpr Vec3 kParked{-1000, -1000, -1000};
// The first dots, nearest the cannon, never show.
constexpr int kFirstShownDot = 3;
// A dot within this of a board bubble meets it.
constexpr float kMeetDistance = 0.32f;
// No dot shows this close below the board's upper edge, or above it.
constexpr float kTopMargin = 0.4f;
constexpr int kDungMode = 7;

}  // namespace

void GamePlay_AimLine::Awake() {
  if (!mTransform) mTransform = &transform();
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (!TopBlocker.get()) TopBlocker = engine::ObjectRef(FindSceneObject("TopBlocker"));
}

void GamePlay_AimLine::Force_Start() { Init(); }

void GamePlay_AimLine::Init() {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  for (auto& ref : potList) {
    engine::GameObject* dot = ref.get();
    if (!dot) continue;
    dot->transform().SetPosition(kParked);
    // A dot the pool has already taken back is skipped, so it is not returned twice.
    if (pool.IsSpawned(*dot)) pool.Despawn(*dot);
  }
  potList = {};
  m_fCountForDotsMoving = 0;
  isFirstMakeDot = true;
  isLongGuideLine = false;
  m_iMaxDotsCount = 20;
  potMoveScale = 0.4f;
  m_fDotsMovingSpeed = 2;
  m_fDotsScale = 1.5f;
  m_fRangeX = 2.85f;
  m_resultBubble.reset();
  m_prevResultBubble.reset();
  m_bIsCollisionWithBubbles = false;
  m_bIsRebound = false;
}

bool GamePlay_AimLine::DungBeetleActive() const {
  const GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get();
  return destroy && destroy->isDungBeetle;
}

// For a kind outside this list Update rebuilds the dot set every frame, and new dots start parked,
// so no line shows for it.
bool GamePlay_AimLine::IsLineKind(BT kind) {
  switch (kind) {
    case BT::Green_Bubble:
    case BT::Purple_Bubble:
    case BT::Red_Bubble:
    case BT::Yellow_Bubble:
    case BT::FireBall:
    case BT::M1:
    case BT::RainBowBall:
    case BT::FeatherBall:
      return true;
    default:
      return false;
  }
}

int GamePlay_AimLine::ModeFor(BT kind) {
  switch (kind) {
    case BT::Green_Bubble: return 1;
    case BT::Purple_Bubble: return 2;
    case BT::Red_Bubble: return 3;
    case BT::Yellow_Bubble: return 4;
    case BT::FireBall: return 5;
    // M1, RainBowBall and FeatherBall share set 6. None ends here too, which is what CurrentMode
    // passes when there is no shoot manager.
    default: return 6;
  }
}

const char* GamePlay_AimLine::TemplateFor(int mode) {
  switch (mode) {
    case 1: return "Aim_G";
    case 2: return "Aim_P";
    case 3: return "Aim_R";
    case 4: return "Aim_Y";
    case 5: return "Aim_FireBall";
    case kDungMode: return "Aim_None";
    default: return "Aim_RainBow";
  }
}

int GamePlay_AimLine::CurrentMode() const {
  if (DungBeetleActive()) return kDungMode;
  const GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  return ModeFor(shoot ? shoot->CurrentReadyBubbleType : BT::None);
}

void GamePlay_AimLine::Update() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (!shoot || !shoot->isDrawAimLine || GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_READY) return;
  if (!mTransform) return;
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");

  currentRotZ = mTransform->localEulerAngles().z;
  // The meeting point found so far holds for one angle. After a turn the limit goes back to the
  // full dot count, so dots hidden behind the old meeting point can show again.
  if (currentRotZ != beforeRotZ) {
    m_resultBubble.reset();
    m_prevResultBubble.reset();
    m_iIndexForLimit = static_cast<int>(potList.size());
  }

  if (isFirstMakeDot) {
    FirstDrawGuideLine();
    isFirstMakeDot = false;
  } else if (DungBeetleActive() && GuideLineMode == kDungMode) {
    // ModeFor never gives 7, so once the beetle's run is over the last branch replaces this set
    // with the ready bubble's own.
    DrawGuideLine();
  } else {
    BT kind = shoot->CurrentReadyBubbleType;
    if (IsLineKind(kind) && ModeFor(kind) == GuideLineMode) {
      DrawGuideLine();
    } else {
      // A new dot set: the new colour shows from the next frame.
      DeleteGuideLine();
      FirstDrawGuideLine();
    }
  }

  m_fCountForDotsMoving += engine::Time::deltaTime() * m_fDotsMovingSpeed;
  // The wrap is invisible because the dots are evenly spaced: dot 5 crawls from (0 + 5) * 0.4 =
  // 2.0 to 2.4, then jumps back to 2.0, where dot 4 has just arrived.
  if (m_fCountForDotsMoving > 1) m_fCountForDotsMoving = 0;
  beforeRotZ = currentRotZ;
}

void GamePlay_AimLine::FirstDrawGuideLine() {
  if (!mTransform) return;
  if (!potList.empty()) DeleteGuideLine();
  int mode = CurrentMode();
  const char* name = TemplateFor(mode);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  potList.reserve(static_cast<size_t>(m_iMaxDotsCount > 0 ? m_iMaxDotsCount : 0));
  for (int i = 0; i < m_iMaxDotsCount; ++i) {
    engine::GameObject* dot = pool.Spawn(name, mTransform);
    // When the pool gives no more dots the line is simply shorter; the later loops go by potList's
    // size, not by m_iMaxDotsCount.
    if (!dot) break;
    dot->transform().SetLocalPosition(kParked);
    potList.emplace_back(dot);
  }
  GuideLineMode = mode;
  m_iIndexForLimit = static_cast<int>(potList.size());
}

const std::vector<GamePlay_AimLine::BoardBubble>& GamePlay_AimLine::BoardBubbles() {
  // The grid is walked at most once per placing, however many dots ask. The list holds raw
  // pointers, so it must not be used after that placing; DrawGuideLine clears the flag to force a
  // new walk.
  if (boardBubblesTaken_) return boardBubbles_;
  boardBubblesTaken_ = true;
  boardBubbles_.clear();
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (Bubble* b = board.At(x, y)->get()) boardBubbles_.push_back({b, b->transform().position().xy()});
  return boardBubbles_;
}

Bubble* GamePlay_AimLine::Nearest(const std::vector<BoardBubble>& bubbles, engine::Vec2 dot) {
  Bubble* best = nullptr;
  float bestDistance = kMeetDistance;
  for (const BoardBubble& b : bubbles) {
    float d = engine::Vec2::Distance(b.position, dot);
    // Strictly less: a bubble at exactly 0.32 is not met, and of two equally near bubbles the
    // first in board order wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = b.bubble;
    }
  }
  return best;
}

Bubble* GamePlay_AimLine::CollisionCheckBetweenBubblesAndDot(const engine::Transform& dot) const {
  Bubble* best = nullptr;
  float bestDistance = kMeetDistance;
  engine::Vec2 p = dot.position().xy();
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = board.At(x, y)->get();
      if (!b) continue;
      float d = engine::Vec2::Distance(b->transform().position().xy(), p);
      if (d < bestDistance) {
        bestDistance = d;
        best = b;
      }
    }
  return best;
}

void GamePlay_AimLine::DrawGuideLine() {
  m_bIsCollisionWithBubbles = false;
  m_bIsRebound = false;
  boardBubblesTaken_ = false;
  engine::GameObject* top = TopBlocker.get();
  // BuildLayout adds this component before it creates the blockers, so the lookup in Awake can
  // come too early and is repeated here.
  if (!top) {
    TopBlocker = engine::ObjectRef(FindSceneObject("TopBlocker"));
    top = TopBlocker.get();
  }
  // The blocker scrolls with the board, so the limit follows it: at 4.35 it gives 3.95. Without a
  // blocker the huge value switches the limit off.
  const float topY = top ? top->transform().position().y - kTopMargin : 1e9f;
  const float w = m_fRangeX;

  for (int i = 0; i < static_cast<int>(potList.size()); ++i) {
    engine::GameObject* dotObj = potList[static_cast<size_t>(i)].get();
    if (!dotObj) continue;
    engine::Transform& dot = dotObj->transform();
    dot.SetLocalPosition(kParked);
    if (i < kFirstShownDot || i > m_iIndexForLimit || m_bIsRebound) continue;

    dot.SetLocalPosition({0, (m_fCountForDotsMoving + static_cast<float>(i)) * potMoveScale, -1});
    dot.SetLocalScale({m_fDotsScale, m_fDotsScale, 0});

    Vec3 p = dot.position();
    if (p.y > topY) {
      dot.SetLocalPosition(kParked);
      m_iIndexForLimit = i;
      continue;
    }

    bool folded = false;
    // Mirrors the point at the wall: with w = 2.85, x = 3.35 becomes 5.7 - 3.35 = 2.35. The inner
    // test folds again at the other wall when x was beyond three times w.
    if (p.x > w) {
      p.x = 2 * w - p.x;
      if (p.x < -w) p.x = -2 * w - p.x;
      folded = true;
    } else if (p.x < -w) {
      p.x = -2 * w - p.x;
      if (p.x > w) p.x = 2 * w - p.x;
      folded = true;
    }
    if (folded) {
      dot.SetPosition(p);
      // Later dots are then skipped at the top of the loop, so the short line shows one dot past
      // the wall.
      if (!isLongGuideLine) m_bIsRebound = true;
    }

    if (m_bIsCollisionWithBubbles) {
      dot.SetPosition(kParked);
      continue;
    }
    if (p.y <= 0) continue;
    Bubble* found = Nearest(BoardBubbles(), p.xy());
    if (!m_prevResultBubble.get()) m_prevResultBubble = engine::Ref<Bubble>(found);
    if (found) {
      m_bIsCollisionWithBubbles = true;
      dot.SetLocalPosition(kParked);
      Bubble* prev = m_prevResultBubble.get();
      // Row 0 is the top, so a smaller PosY lies higher. As the dots crawl, one may slip past the
      // remembered bubble and meet a higher one: with row 9 remembered, a hit in row 8 keeps row
      // 9, while a hit in row 9 or 10 becomes the new result and limit.
      if (prev && found->PosY < prev->PosY) {
        m_resultBubble = m_prevResultBubble;
      } else {
        m_resultBubble = engine::Ref<Bubble>(found);
        m_prevResultBubble = m_resultBubble;
        m_iIndexForLimit = i;
      }
    } else {
      m_resultBubble = m_prevResultBubble;
    }
  }
}

void GamePlay_AimLine::DeleteGuideLine() {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  for (auto& ref : potList)
    if (engine::GameObject* dot = ref.get(); dot && pool.IsSpawned(*dot)) pool.Despawn(*dot);
  potList.clear();
}
