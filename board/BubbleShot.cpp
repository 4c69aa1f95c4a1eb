// The shot: its flight from the cannon, its contacts and its snap into the live board.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "obstacles/Obstacle_Butterfly.h"
#include "obstacles/Obstacle_DungBeetle.h"
#include "obstacles/Obstacle_Moth.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"

using engine::Vec2;
using engine::Vec3;
using BubbleType = Define_GamePlay::BubbleType;
using PlugType = Define_GamePlay::PlugType;

namespace {

// The lost-shot limit is compared with a local position and the fireball limit with a world
// position, so the two heights cannot be compared with each other.
constexpr float kLostLine = 11.0f;       // local y in "Shoot_Pos" above which a shot is lost
constexpr float kFireballTop = 5.0f;     // world y above which a fireball ends
constexpr int kFireballBounces = 2;      // wall bounces that end a fireball
constexpr float kProbeOffset = 0.292f;   // probe point ahead of the centre
// Largest gap in y between the probe point and the ray's hit that still counts as a contact.
constexpr float kProbeTolerance = 0.001f;
constexpr float kProbeFloor = -1.5f;     // no probe at or below this world y

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Takes degrees from 0 to 360 and accepts up to 70 to either side of upright, so 350 passes and
// 180 fails. Exactly 0 fails too, which changes nothing in Shoot because its fallback direction is
// also straight up.
bool InAimWindow(float a) { return (a >= 290.0f && a < 360.0f) || (a > 0.0f && a <= 70.0f); }

GamePlay_GameClearManager* ClearManager(engine::Ref<GamePlay_GameClearManager>& ref) {
  return FindIfEmpty(ref, "GamePlay_GameClearManager");
}

}  // namespace

void Bubble::FixedUpdate() { ShootLogic(); }

// Turns the loaded bubble into a flying one. The transform and the direction are filled in before
// isShoot is raised, because ShootLogic and CheckCollision act on the bubble once that flag is
// set.
void Bubble::Shoot() {
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_SHOOT;
  Init();

  if (CurrentBubbleType == BubbleType::FireBall) {
    AudioPlay_Manager::InGame_Play_Item_Fireball_Shoot();
  } else {
    AudioPlay_Manager::InGame_Play_Bubble_Shoot();
    // This radius lasts until CheckCollision_Process sets the landed one. A fireball's radius is
    // not changed here.
    if (mCircleCollider2D) mCircleCollider2D->SetRadius(kFlightRadius);
  }

  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (shoot) shoot->SetBallCountText(CurrentBubbleType);
  // Each butterfly and moth under the insect holder takes the shot's turn.
  if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    if (engine::GameObject* holder = destroy->Obstacle_Set.get()) {
      // The loop walks its own vector of children, so an insect that changes the holder's child
      // list during its turn does not disturb the iteration.
      const std::vector<engine::Transform*> insects = holder->transform().childList();
      for (engine::Transform* t : insects) {
        if (auto* butterfly = t->gameObject().GetComponent<Obstacle_Butterfly>()) butterfly->SetButterfly_HP();
        else if (auto* moth = t->gameObject().GetComponent<Obstacle_Moth>()) moth->Move_Start();
      }
    }

  bubbleShoot_mGoTr = &transform();
  // ShootLogic tests the local position against kLostLine, so the shot must hang under this holder
  // for that limit to mean the intended height.
  if (engine::GameObject* holder = ShootingPos_Transform.get()) transform().SetParent(&holder->transform(), true);

  // Straight up remains the direction when the slot is missing or its angle lies outside the aim
  // window.
  Vec3 d{0, 1, 0};
  if (engine::GameObject* slot = ShootingStartPos_Transform.get()) {
    float a = slot->transform().localEulerAngles().z;
    if (InAimWindow(a)) {
      // Turns the up vector by the slot's angle: 30 degrees gives (-0.5, 0.866) and 330 degrees
      // gives (0.5, 0.866). The result has length 1, so the angle does not affect the speed.
      float r = a * std::numbers::pi_v<float> / 180.0f;
      d = {-std::sin(r), std::cos(r), 0};
    }
  }
  // Keeps the launch direction apart, since ShootLogic flips the x of bubbleShoot_lDirection at a
  // wall bounce.
  bubbleShoot_lDirection_ForSave = d;
  bubbleShoot_lDirection = d;

  isShoot = true;
  if (shoot) shoot->beforeReadyBubble = shoot->mReadyBubble;
  isTriggerChecking = false;
}

// Runs one physics step: bounce, end-of-flight tests, move, then contact probe. Both end tests
// return before the move because the bubble has already been handed to ResetToPool.
void Bubble::ShootLogic() {
  if (!isShoot || !bubbleShoot_mGoTr) return;
  engine::Transform& tr = *bubbleShoot_mGoTr;
  Vec3& d = bubbleShoot_lDirection;

  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  float wall = shoot ? shoot->Aim_Area : 2.85f;
  Vec3 p = tr.position();
  // A bounce needs the shot to be beyond the wall and still heading outwards. With the wall at
  // 2.85, a shot at x 2.9 moving right is turned left; if the next step still finds it at 2.88, it
  // is not turned again.
  if ((p.x < -wall && d.x < 0) || (p.x >= -wall && p.x > wall && d.x > 0)) {
    if (CurrentBubbleType == BubbleType::FireBall) ++FireBall_CollisionCount;
    AudioPlay_Manager::InGame_Play_Bubble_Collision();
    d.x = -d.x;
  }

  // The bounce counted just above takes part in this test, so the second wall hit ends the
  // fireball in the same step. isFireball keeps the end sequence from starting again.
  if (CurrentBubbleType == BubbleType::FireBall && !isFireball &&
      (p.y > kFireballTop || FireBall_CollisionCount >= kFireballBounces)) {
    FireballEndSequence();
    return;
  }

  if (tr.localPosition().y > kLostLine) {
    LoseShot();
    return;
  }

  tr.SetPosition(tr.position() + d * (engine::Time::fixedDeltaTime() * GamePlayDatas::Bubble_Speed));

  // The position is read again after the move, so the probe starts from where the shot is now.
  Vec3 now = tr.position();
  CheckRayCast({now.x, now.y}, {d.x, d.y});
}

// Ends a shot without giving it a cell. ShootLogic calls it above the lost line, and
// CheckCollision_Process calls it when the board is full.
void Bubble::LoseShot() {
  AudioPlay_Manager::InGame_Play_Bubble_Destroy();
  SetReadyState();
  if (GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter"))
    setter->CheckBossModeChange();
  GamePlay_DestroyBubble::ResetToPool(*this);
}

// Closes the fireball's turn: recount the board, give the insects their turn, retire the ball,
// check for a clear, then release the state for the next shot. The state comes last so that it can
// take account of the clear check.
void Bubble::FireballEndSequence() {
  // A fireball takes no cell; -1 is also what CheckCloseRange returns for no cell.
  PosX = PosY = -1;
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (destroy) {
    destroy->CheckRemainBubbleColorCount();
    destroy->CheckObstacleCount();
  }
  isFireball = true;
  if (destroy) destroy->FieldInsectsTurn();
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  if (setter) setter->SetBubblePositionTop();

  FireBall_End();
  GamePlay_DestroyBubble::ResetToPool(*this);

  if (GamePlay_GameClearManager* clear = ClearManager(gamePlay_GameClearManager)) {
    clear->Before_ClearCheck();
    clear->Check_GameClear();
  }

  // A contact may have switched a D1 collider off through DelayCollectObj moments ago. This sweep
  // switches it on without waiting for that routine, so the next shot can hit it.
  BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = board.At(x, y)->get();
      if (b && b->CurrentBubbleType == BubbleType::D1 && b->mCircleCollider2D) b->mCircleCollider2D->SetEnabled(true);
    }

  // Read after the clear check, so a success or failure set by then is kept and not overwritten
  // with the ready state. A running destruction also holds the state back.
  int s = GamePlayDatas::CURRENT_STATE;
  bool held = s == GamePlayDatas::STATE_SUCCESS || s == GamePlayDatas::STATE_FAILED ||
              s == GamePlayDatas::STATE_BOSSATTACK || s == GamePlayDatas::STATE_SCROLLING ||
              s == GamePlayDatas::STATE_STARTSCROLLING || GamePlay_DestroyBubble::IS_DESTROY;
  if (!held) {
    BoardLog::InGame("?!?!?!?!?!?!?!?!? = " + std::to_string(s));
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
  }
}

// The effect is removed while the ball is still in place. The ball is then moved to x 0, y 0 with
// its depth kept, and AddCombo receives it there.
void Bubble::FireBall_End() {
  if (auto* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager"))
    effects->FireBallBubble_Despawn(*this);
  Vec3 p = transform().position();
  transform().SetPosition({0, 0, p.z});
  if (auto* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->AddCombo(*this);
  if (auto* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) destroy->ChangeFloatingBubbles();
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless && shoot && shoot->BallsLeft() > 0)
    shoot->MoveToShootPoint();
  if (auto* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter")) setter->SetBubblePositionTop();
}

// Looks for a contact just ahead of the shot: a centre at (1, 2) flying straight up probes from
// (1, 2.292). True means that a contact was passed to CheckCollision, which may still ignore it.
bool Bubble::CheckRayCast(Vec2 origin, Vec2 direction) {
  if (transform().position().y <= kProbeFloor) return false;
  Vec2 probe{origin.x + kProbeOffset * direction.x, origin.y + kProbeOffset * direction.y};
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(probe, direction);
  if (!hit) return false;
  const std::string& name = hit.collider->gameObject().name();
  // The ray reports a single hit, so when it meets one of these colliders first, nothing behind it
  // is tested in this step.
  if (name == "Boss_Collect_TriggerBox" || Contains(name, "Bonus_")) return false;
  // The ray has no length limit, so this test drops hits that are still far off. Flying straight
  // up, the hit must be within 0.001; at 70 degrees y grows by 0.342 per unit, which allows about
  // 0.003 along the ray.
  if (std::fabs(hit.point.y - probe.y) >= kProbeTolerance) return false;
  CheckCollision(*hit.collider);
  return true;
}

// Common entry for contacts from the ray probe and from trigger callbacks. An ordinary shot lands
// through CheckCollision_Process, while a fireball acts on what it touches and flies on.
void Bubble::CheckCollision(engine::Collider2D& other, bool fromTrigger) {
  if (!isShoot || isTriggerChecking) return;
  if (CurrentBubbleType == BubbleType::FireBall) {
    FireballContact(other, fromTrigger);
    return;
  }
  // Blocks a second contact while this one is handled, since landing moves and reparents the
  // bubble. After a landing isShoot is false, so clearing this flag at the end does not reopen the
  // gate.
  isTriggerChecking = true;
  const std::string& name = other.gameObject().name();
  if (Bubble* touched = other.gameObject().GetComponent<Bubble>()) {
    // The name test keeps the shot from landing on itself, and a bubble that is already dropping
    // cannot hold it.
    if (touched->gameObject().name() != gameObject().name() && !touched->isDroping && Contains(name, "Bubble"))
      CheckCollision_Process(other);
  } else if (!fromTrigger && Contains(name, "TopBlocker")) {
    CheckCollision_Process(other);
  }
  isTriggerChecking = false;
}

// Chooses the effect by the kind of the touched bubble. The fireball itself is neither stopped nor
// placed.
void Bubble::FireballContact(engine::Collider2D& other, bool fromTrigger) {
  Bubble* touched = other.gameObject().GetComponent<Bubble>();
  if (!touched) return;
  engine::Pool& pool = engine::Pools::Get(kPoolName);
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  GamePlay_SameBubbleFinder* finder = FindIfEmpty(gamePlay_SameBubbleFinder, "GamePlay_SameBubbleFinder");
  // Copied before the branches run, because they may reset the touched bubble and the honey-chip
  // test below needs the kind it had at contact.
  const BubbleType kind = touched->CurrentBubbleType;
  const bool collectMode = GamePlayDatas::GameMode == GamePlayDatas::GameMode_Collect;

  if ((kind >= BubbleType::Q1 && kind <= BubbleType::Q4) || (kind == BubbleType::D1 && collectMode)) {
    // The touched bubble runs the routine itself, so that the fireball's end cannot cut it short and
    // leave the collider off.
    if (pool.IsSpawned(touched->gameObject()))
      touched->StartRoutine(touched->DelayCollectObj(engine::Ref<Bubble>(touched)));
  } else if (kind == BubbleType::M1) {
    if (pool.IsSpawned(touched->gameObject()) && finder) finder->CkeckBombBubble(*touched);
  } else if (kind == BubbleType::D1 || kind == BubbleType::T1 || kind == BubbleType::T3 ||
             (kind == BubbleType::FeatherBall && fromTrigger)) {
    // Left alone.
  } else if (destroy) {
    destroy->ResetBubble(touched->PosX, touched->PosY);
    destroy->ChangeFloatingBubbles();
  }

  // In this mode D1 was left alone by the branches above and is handled here through the chip it
  // refers to. Without a chip the colour is None.
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip && kind == BubbleType::D1) {
    engine::GameObject* chipObj = touched->HoneyChip_Transform.get();
    Bubble* chip = chipObj ? chipObj->GetComponent<Bubble>() : nullptr;
    FindHoneyChipBubble = engine::Ref<Bubble>(chip);
    FindHoneyChipColor = chip ? chip->CurrentHoneyChipColorType : Define_GamePlay::HoneyChipColorType::None;
    bool broke = CheckHoneyChipColor(FindHoneyChipColor, chip);
    if (destroy) destroy->ChangeFloatingBubbles();
    if (broke && finder) finder->isHoneyChipBreak = true;
  }
}

// Switches the collider off for 0.2 seconds so that the passing fireball does not hit the same
// bubble on every step.
engine::Routine Bubble::DelayCollectObj(engine::Ref<Bubble> touched) {
  Bubble* b = touched.get();
  if (!b || !b->gameObject().activeInHierarchy()) co_return;
  if (b->mCircleCollider2D) b->mCircleCollider2D->SetEnabled(false);
  co_await engine::Seconds(0.2f);
  // The bubble may have been returned or destroyed during the wait, so the reference is resolved
  // again and the old pointer is not reused.
  b = touched.get();
  if (b && b->gameObject().activeInHierarchy() && b->mCircleCollider2D) b->mCircleCollider2D->SetEnabled(true);
}

// A flying shot treats a trigger as a contact. A bubble that is not flying, or is in the middle of
// a contact, goes on to the wall flag and the falling-bubble handling.
void Bubble::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isShoot && !isTriggerChecking) {
    CheckCollision(other, true);
    return;
  }
  const std::string& name = other.gameObject().name();
  if (Contains(name, "Right_Wall") || Contains(name, "Left_Wall")) {
    if (!GamePlayDatas::isCollisioning) isWall_Collision = true;
  }
  // The pots, acorns and walls of falling bubbles.
  OnFallingTrigger(other);
}

// Lands the shot: choose a cell, register it, react to the neighbours, then finish the turn. The
// collider is not used, because the cell follows from the shot's position and not from what it
// touched.
void Bubble::CheckCollision_Process(engine::Collider2D&) {
  isShoot = false;
  // Cell positions are in the board's local space, so the parent must change before localPosition
  // is read below.
  if (engine::GameObject* board = Bubbles_Transform.get()) transform().SetParent(&board->transform(), true);

  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  GamePlay_SameBubbleFinder* finder = FindIfEmpty(gamePlay_SameBubbleFinder, "GamePlay_SameBubbleFinder");
  GamePlay_EffectManager* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  const int mode = GamePlayDatas::GameMode;

  if (destroy && destroy->isDungBeetle && shoot) {
    if (Bubble* ready = shoot->mReadyBubble.get()) ready->SetBubbleImg();
    if (engine::GameObject* o = destroy->Obstacle_DungBeetleObj.get())
      if (auto* dung = o->GetComponent<Obstacle_DungBeetle>()) dung->DungBeetle_DungOut();
  }

  auto [cx, cy] = CheckCloseRange(transform().localPosition());
  if (cx < 0 || cy < 0) {
    // A board without a free cell: the shot cannot be placed, so it ends as a lost shot.
    BoardLog::DataError("no free cell on the board for " + gameObject().name() + "; the shot is lost");
    LoseShot();
    if (finder) finder->isHoneyChipBreak = false;
    return;
  }
  transform().SetLocalPosition(GameUtils::GetPosXY(cx, cy));
  *GamePlayDatas::Bubble_Tile.At(cx, cy) = engine::Ref<Bubble>(this);
  // ShowCollisionAction finds the neighbours from PosX and PosY, so both must be set before it
  // runs.
  PosX = cx;
  PosY = cy;

  if (mode != GamePlayDatas::GameMode_HoneyChip) isBreakingIce = true;
  if (mCircleCollider2D) mCircleCollider2D->SetRadius(kLandedRadius);

  ShowCollisionAction();

  // Kept beside the finder's flag so that LandingTurnEnd can tell that this landing broke the
  // chip, even without a finder.
  bool chipBroke = false;
  if (mode == GamePlayDatas::GameMode_HoneyChip && CheckD1Arround() &&
      CheckHoneyChipColor(FindHoneyChipColor, FindHoneyChipBubble.get())) {
    if (finder) finder->isHoneyChipBreak = true;
    chipBroke = true;
  }

  // Stays false when a nearby spider takes the place of the match test, or when there is no
  // finder; LandingTurnEnd may then finish the turn.
  bool matched = false;
  if (finder) {
    switch (CurrentBubbleType) {
      case BubbleType::FireBall:
      case BubbleType::RainBowBall:
        matched = finder->TestCheckRainbowBubble(*this);
        break;
      case BubbleType::M1:
        if (CheckSpiderArround()) SetSpiderArroundBubble();
        else matched = finder->CkeckBombBubble(*this);
        if (effects) effects->LongGuideLine_Effect_DeSpawn();
        break;
      case BubbleType::FeatherBall:
        if (CheckSpiderArround()) SetSpiderArroundBubble();
        else matched = finder->CkeckFeatherBubble(*this);
        if (effects) {
          effects->FeatherBall_Effect_Spawn(*this);
          effects->LongGuideLine_Effect_DeSpawn();
        }
        break;
      default:
        if (CheckSpiderArround()) SetSpiderArroundBubble();
        else matched = finder->CheckSameBubble(*this);
        break;
    }
  }

  ReturnSmokeArround();

  // A neighbouring bomb goes off whether or not the shot matched. Without a bomb, a match needs
  // nothing more here, and a miss goes to LandingTurnEnd.
  if (Bubble* bomb = CheckM1Arround()) {
    if (finder) finder->CkeckBombBubble(*bomb);
    if (destroy) destroy->FieldInsectsTurn();
  } else if (!matched) {
    LandingTurnEnd(chipBroke);
  }

  // The flag belongs to one landing. It is cleared after LandingTurnEnd has read it, and also on
  // the early exit for a full board.
  if (finder) finder->isHoneyChipBreak = false;
}

// Finishes a landing that made no match and touched no bomb. Broken stones come first and return
// early; otherwise a spike, a tornado or the ordinary ending follows, in that order of precedence.
void Bubble::LandingTurnEnd(bool chipBroke) {
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  GamePlay_SameBubbleFinder* finder = FindIfEmpty(gamePlay_SameBubbleFinder, "GamePlay_SameBubbleFinder");
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  GamePlay_GameClearManager* clear = ClearManager(gamePlay_GameClearManager);
  const bool honeyChipMode = GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip;
  const bool chipBreakFlag = finder && finder->isHoneyChipBreak;
  // Taken now because the ResetBubble calls below may change PosX and PosY before the plug test
  // needs the landing cell.
  const int landedX = PosX, landedY = PosY;

  if (CheckBrokenStoneArround(sameBubbleList)) {
    BoardLog::InGame("Bubble Count!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! = " +
                     std::to_string(sameBubbleList.size()));
    GamePlayDatas::DestroyBubble_Count += static_cast<int>(sameBubbleList.size());
    if (destroy) destroy->DestroyBubble(*this, sameBubbleList);
    if (honeyChipMode && chipBreakFlag) {
      // The next ball is moved up here only if no floating bubbles were changed.
      if (destroy && destroy->ChangeFloatingBubbles()) {
        if (setter) setter->SetBubblePositionTop();
      } else if (shoot) {
        shoot->MoveToShootPoint();
      }
    }
    AudioPlay_Manager::InGame_Play_Bubble_Adhere();
    return;
  }

  // A chip broken by this landing rules out both the spike and the tornado reaction.
  if (!chipBroke && CheckSpikeArround()) {
    SetSpikeReaction();
  } else if (!chipBroke && CheckTornadoArround()) {
    SetTornadoReaction();
  } else {
    if (honeyChipMode && setter && destroy) {
      if (!setter->HoneyChip_Obj_List.empty()) {
        Bubble* last = setter->HoneyChip_Obj_List.back().get();
        if (last && std::abs(PosY - last->PosY) >= kHoneyChipReach &&
            last->CurrentHoneyChipType == Define_GamePlay::HoneyChipType::T3)
          destroy->ResetBubble(PosX, PosY);
      }
      if (chipBroke) {
        if (auto* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->AddCombo(*this);
        destroy->ResetBubble(PosX, PosY);
        if (!destroy->ChangeFloatingBubbles() && clear) {
          clear->Before_ClearCheck();
          // The final check is held back while FloatingCollect_Count is above zero; the clear
          // count is refreshed either way.
          if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
          clear->SetClearCount();
        }
      }
    }

    sameBubbleList.clear();
    if (destroy) {
      destroy->CheckRemainBubbleColorCount();
      destroy->CheckObstacleCount();
    }
    if (setter) setter->SetBubblePositionTop();
    if (shoot && shoot->BallsLeft() > 0) shoot->MoveToShootPoint();

    // Row 0 is where plugs count. The landing scores if the shot already carries P1 to P4, or if
    // the setter's grid holds a P5 plug at that cell.
    if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Plug && landedY == 0) {
      const bool ownPlug = CurrentPlugType >= PlugType::P1 && CurrentPlugType <= PlugType::P4;
      Bubble* stageCell = nullptr;
      if (setter)
        if (auto* cell = setter->Bubble_Tile.At(landedX, landedY)) stageCell = cell->get();
      if (ownPlug || (stageCell && stageCell->CurrentPlugType == PlugType::P5)) {
        if (clear) {
          ++clear->Collect_Count;
          ++clear->BeforeCollect_Count;
          clear->SetClearCount();
          clear->Before_ClearCheck();
        }
        // The cast relies on the four colours and P1 to P4 sharing the values 1 to 4, so
        // Red_Bubble (3) becomes P3. The range test keeps out kinds such as RainBowBall (402),
        // which have no plug value.
        if (CurrentBubbleType >= BubbleType::Green_Bubble && CurrentBubbleType <= BubbleType::Yellow_Bubble)
          CurrentPlugType = static_cast<PlugType>(static_cast<int>(CurrentBubbleType));
      }
    }
  }
  if (destroy) destroy->FieldInsectsTurn();
  AudioPlay_Manager::InGame_Play_Bubble_Adhere();
}

// Returns the free cell whose centre is nearest to a position in board space, or (-1, -1) if none
// is free. The comparison is strict, so on a tie the first cell scanned wins: the lower column,
// then the lower row.
std::pair<int, int> Bubble::CheckCloseRange(Vec3 localPos) const {
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  // Limited by both the game's maximum and the grid's real size, because the result of At is used
  // below without a null test.
  const int width = std::min(GamePlayDatas::MaxWidth, board.width());
  const int height = std::min(GamePlayDatas::MaxHeight, board.height());
  float best = std::numeric_limits<float>::max();
  std::pair<int, int> cell{-1, -1};
  for (int c = 0; c < width; ++c)
    for (int r = 0; r < height; ++r) {
      // The number of cells depends on the row, so columns past a row's end are skipped.
      if (c >= GameUtils::RowCells(r)) continue;
      if (board.At(c, r)->get()) continue;
      Vec3 p = GameUtils::GetPosXY(c, r);
      float dx = localPos.x - p.x, dy = localPos.y - p.y;
      float dist = std::sqrt(dx * dx + dy * dy);
      if (dist < best) {
        best = dist;
        cell = {c, r};
      }
    }
  return cell;
}
