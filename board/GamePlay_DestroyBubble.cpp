/*
 * Removes bubbles from the board and settles what follows. Matches, hammer blows and spider hosts
 * each start a routine that waits, then calls ResetBubble for each cell, which plays sound and
 * effect, scores, sends riders away and returns the bubble to the pool. Afterwards bubbles left
 * hanging are dropped, or the clear checks run if none fell. The routines share flags: IS_DESTROY
 * marks a removal under way, isRainbow and isHammer switch off side rules, and isScoreAdd decides
 * whether the first scoring bubble earns points.
 */
#include "board/GamePlay_DestroyBubble.h"

#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/EnumNames.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Tween.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/Obstacle_Crystal.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Smoke.h"
#include "obstacles/Obstacle_Spider.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;
using PlugType = Define_GamePlay::PlugType;

namespace {

/// Points of a popped bubble.
constexpr int kPopScore = 20;
/// Wait before the first removal, pace of the removals, and the least time from the first removal to
/// the floating drop.
constexpr double kPopDelay = 0.1;
constexpr float kPopPace = 0.05f;
constexpr float kMinPopTime = 0.2f;
/// Level from which a spider host in a pop list stays with its neighbours.
constexpr int kSpiderHostLevel = 40;
/// Hammer: wait before the blow. Spider host: wait before its removal. Tornado pull: time and depth.
constexpr double kHammerDelay = 0.2;
constexpr double kSpiderDelay = 0.5;
constexpr float kTornadoPullTime = 0.5f;
constexpr float kTornadoDepth = -203;

/// The pop sequence's diagnostic lines are written whatever the in-game log switch says.
void AlwaysLog(const std::string& text) { engine::Log::Info("ingame", text); }

/// "kind, column, object name" of a bubble.
std::string Describe(const Bubble& b) {
  return std::string(EnumName(b.CurrentBubbleType)) + ", " + std::to_string(b.PosX) + ", " + b.gameObject().name();
}

// O44 is the stone's first stage and O43 its second; PopSequence turns one into the other before a
// removal.
bool IsStone(BubbleType t) { return t == BubbleType::O43 || t == BubbleType::O44; }

}  // namespace

void GamePlay_DestroyBubble::Start() { Force_Start(); }

void GamePlay_DestroyBubble::Force_Start() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager");
  FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
}

// Clears the bubble before despawning it, so no kind, position or score reaches its next use. A
// position of -1 marks it as off the board, which PopSequence and the ice spread test for. The
// grid cell is not touched here; the caller empties it.
void GamePlay_DestroyBubble::ResetToPool(Bubble& b) {
  b.CurrentBubbleType = BubbleType::None;
  b.BeforeBubbleType = BubbleType::None;
  b.CurrentObstacleType = Define_GamePlay::ObstacleType::None;
  b.CurrentCollectType = Define_GamePlay::CollectType::None;
  b.CurrentPlugType = Define_GamePlay::PlugType::None;
  b.CurrentHoneyChipType = Define_GamePlay::HoneyChipType::None;
  b.CurrentClusterType = Define_GamePlay::ClusterType::None;
  b.FindHoneyChipColor = Define_GamePlay::HoneyChipColorType::None;
  b.isCluster = false;
  b.PosX = b.PosY = -1;
  b.bubble_Score = b.STANDARD_SCORE;
  b.isShoot = b.isTriggerChecking = false;
  b.isDroping = false;
  b.ReleaseOverlays();
  if (auto* col = b.mCircleCollider2D) {
    col->SetIsTrigger(true);
    // A shot keeps its flight radius, a falling bubble its falling one: neither carries into the next use.
    col->SetRadius(Bubble::kLandedRadius);
  }
  // A kinematic body is not moved by gravity while the bubble lies in the pool.
  if (auto* body = b.Bubble_rigidbody2D) body->SetIsKinematic(true);
  b.transform().SetLocalScale({0.65f, 0.65f, 1});
  if (auto* img = b.obstacle_Img) img->gameObject().SetActive(true);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  // The spawned test keeps a bubble that has already gone back from being despawned twice.
  if (pool.IsSpawned(b.gameObject())) pool.Despawn(b.gameObject());
}

// Removes the bubble in one cell with all its side effects; a position off the grid or an empty
// cell does nothing. The order matters: neighbours, counts, sound, effect and score all read
// fields that ResetToPool wipes near the end.
void GamePlay_DestroyBubble::ResetBubble(int posX, int posY) {
  if (!GamePlayDatas::Bubble_Tile.At(posX, posY)) return;
  Bubble* b = GamePlayDatas::Bubble_Tile.At(posX, posY)->get();
  if (!b) return;
  const engine::Ref<Bubble> keep(b);

  // Must run while the spider still has its kind and position, since the reset below clears both.
  if (b->CurrentBubbleType == BubbleType::Spider) b->ReturnSpiderArround();

  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Plug && b->CurrentPlugType != PlugType::None) {
    if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager")) {
      // Before_ClearCheck runs between the two decrements: it sees BeforeCollect_Count already
      // lowered and Collect_Count not yet.
      --clear->BeforeCollect_Count;
      clear->Before_ClearCheck();
      --clear->Collect_Count;
      clear->SetClearCount();
      clear->TargetUI_Effect();
    }
  }

  // Read once, before CheckObstacleBubble gets the bubble, and used for sound, effect and score
  // below. The kind is read only after that call.
  const ObstacleType marker = b->CurrentObstacleType;
  const Bubble* ready = ReadyBubble();
  const bool fireballReady = ready && ready->CurrentBubbleType == BubbleType::FireBall;
  // Depends on the enum order: O1 to O19 must stay consecutive. A ready fireball or a rainbow pop
  // skips the reaction of these markers.
  const bool insectMarker = (marker >= ObstacleType::O1 && marker <= ObstacleType::O19) || marker == ObstacleType::M1;
  if (insectMarker && !fireballReady && !isRainbow) {
    CheckObstacleBubble(marker, *b);
    // The reference is read again because the check may have removed the bubble; if it is gone,
    // nothing is left to do.
    if (!(b = keep.get())) return;
  }

  const BubbleType kind = b->CurrentBubbleType;
  if (isRainbow && kind == BubbleType::RainBowBall) AudioPlay_Manager::InGame_Play_Item_Rainbow_Bomb();

  if (marker == ObstacleType::O42) AudioPlay_Manager::Wooden_Destroy();
  else if (marker == ObstacleType::O48) AudioPlay_Manager::Crystal_Destroy();
  else AudioPlay_Manager::InGame_Play_Bubble_Destroy();

  // A breaking crystal outlives its bubble: its overlays are kept out of the pool reset below, and the
  // overlay (or the bubble's next use) releases them.
  engine::ObjectRef breakingCrystal, partnerCrystal;
  if (marker == ObstacleType::O48) {
    if (auto* crystal = ComponentOf<Obstacle_Crystal>(b->CurrentCrystal_Effect)) {
      crystal->SetDestroyAnim();
      breakingCrystal = b->CurrentCrystal_Effect;
      partnerCrystal = b->NewCrystal_Effect;
      b->CurrentCrystal_Effect.reset();
      b->NewCrystal_Effect.reset();
    }
  } else if (marker == ObstacleType::O49 && !fireballReady) {
    // With a fireball ready, a smoke bubble does not come here but gets the ordinary pop effect of
    // the next branch.
    if (auto* smoke = ComponentOf<Obstacle_Smoke>(b->Smoke_Transform)) smoke->SetAnimDestroy();
  } else if (GamePlay_EffectManager* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager")) {
    if (kind == BubbleType::M1 || kind == BubbleType::FeatherBall) effects->BombEffect(b->transform());
    else effects->Effect_BubbleDestroyed(posX, posY, static_cast<int>(kind));
  }

  // Bubbles marked O41 to O47 and the four special kinds earn nothing, and they do not use up the
  // skipped score below either.
  const bool scores = !(marker >= ObstacleType::O41 && marker <= ObstacleType::O47) && kind != BubbleType::RainBowBall &&
                      kind != BubbleType::FireBall && kind != BubbleType::M1 && kind != BubbleType::FeatherBall;
  if (scores) {
    // When isScoreAdd is false, the first scoring bubble only raises it and earns nothing. Three
    // scoring bubbles then add 20 twice, 40 in all; with the flag already true they add 60.
    if (!isScoreAdd) {
      isScoreAdd = true;
    } else if (GamePlay_ScoreManager* score = FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager")) {
      score->AddScore(kPopScore);
    }
  }

  if (b->Spider_Transform) b->DespawnSpider();
  RiderLeavesWith(*b);

  // The fields' reset releases the riders with the other overlays, and returns the bubble to the pool.
  const bool crystalKept = static_cast<bool>(breakingCrystal);
  ResetToPool(*b);
  // The links go back on after the reset, which would otherwise have released the crystal while
  // its animation still plays.
  if (crystalKept) {
    b->isCrystal = false;
    b->CurrentCrystal_Effect = breakingCrystal;
    b->NewCrystal_Effect = partnerCrystal;
  }
  // Uses the arguments, since the bubble's own position is -1 by now. The comparison leaves the
  // cell alone if a step above has put another bubble there.
  if (engine::Ref<Bubble>* cell = GamePlayDatas::Bubble_Tile.At(posX, posY); cell && *cell == keep) cell->reset();
}

// Lets at most one rider go, tested in the order ladybug, mosquito, mite, firefly. Each component
// pointer is fetched before forget empties the link, so the leave call still has its target.
void GamePlay_DestroyBubble::RiderLeavesWith(Bubble& host) {
  using Kind = Define_GamePlay::CurrentObstacle;
  // The rider plays its leave on its own; the host forgets it first so that the host's reset does not
  // return it to the pool at once.
  auto forget = [&host](engine::ObjectRef& link, bool& flag) {
    link.reset();
    flag = false;
    host.CurrentObstacle = Kind::None;
  };
  if (auto* r = host.isLadybug ? ComponentOf<Obstacle_Ladybug>(host.LadyBug_Transform) : nullptr) {
    forget(host.LadyBug_Transform, host.isLadybug);
    r->LadyObstacle_Destroy();
  } else if (auto* m = host.isMosquito ? ComponentOf<Obstacle_Mosquito>(host.Mosquito_Transform) : nullptr) {
    forget(host.Mosquito_Transform, host.isMosquito);
    m->MosquitoObstacle_Destroy();
  } else if (auto* mite = host.isMite ? ComponentOf<Obstacle_Mite>(host.Mite_Transform) : nullptr) {
    forget(host.Mite_Transform, host.isMite);
    mite->MiteObstacle_Destroy();
  } else if (auto* f = host.isFireFly ? ComponentOf<Obstacle_FireFly>(host.FireFly_Transform) : nullptr) {
    forget(host.FireFly_Transform, host.isFireFly);
    f->FireFlyObstacle_Destroy();
  }
}

// The flag goes up here and not in the routine, so the board counts as busy from the call on,
// through the first wait.
void GamePlay_DestroyBubble::DestroyBubble(Bubble& source, BubbleList list) {
  IS_DESTROY = true;
  StartRoutine("DestroyBubble", PopSequence(engine::Ref<Bubble>(&source), std::move(list)));
}

// Pops a list at a steady pace, then settles the board. The order is: look for markers that hold
// back a score, let spiders and larvae take entries out, remove the rest, recount, bring up the
// next ball, drop what floats, spread the riders, and only then lower IS_DESTROY.
engine::Routine GamePlay_DestroyBubble::PopSequence(engine::Ref<Bubble> source, BubbleList list) {
  float timeSpent = 0;
  const Bubble* src = source.get();
  // Taken before the wait because the source may itself be in the list, and its removal sets its
  // kind to None. The feather ball test in the loop needs the original kind.
  const BubbleType sourceKind = src ? src->CurrentBubbleType : BubbleType::None;
  if (sourceKind == BubbleType::RainBowBall) isRainbow = true;
  co_await engine::Seconds(kPopDelay);

  for (const engine::Ref<Bubble>& entry : list) {
    const Bubble* b = entry.get();
    if (!b) continue;
    const ObstacleType marker = b->CurrentObstacleType;
    // One entry marked O41 to O46 is enough: the first scoring bubble of this pop will earn
    // nothing, and the search stops.
    if (marker >= ObstacleType::O41 && marker <= ObstacleType::O46) {
      AlwaysLog("!!!! A :" + Describe(*b));
      isScoreAdd = false;
      break;
    }
    if (marker != ObstacleType::None) AlwaysLog("!!!! B :" + Describe(*b));
  }

  // A hammer or rainbow pop takes the whole list, so no entry is held back by a spider or larva.
  if (!isHammer && !isRainbow) {
    if (GamePlayDatas::currentPlayLevel >= kSpiderHostLevel) CheckEachEntryOnce(list, &GamePlay_DestroyBubble::CheckSpiderBubble);
    CheckEachEntryOnce(list, &GamePlay_DestroyBubble::CheckLarvaBubble);
  }

  for (std::size_t i = 0; i < list.size(); ++i) {
    Bubble* b = list[i].get();
    // An entry already removed (a stone list repeating the landed bubble, or a bubble shared with an
    // overlapping pop list) has no cell: nothing to react or reset, but it keeps its pace and count.
    const bool onBoard = b && b->PosX >= 0 && b->PosY >= 0 && GamePlayDatas::Bubble_Tile.At(b->PosX, b->PosY) &&
                         GamePlayDatas::Bubble_Tile.At(b->PosX, b->PosY)->get() == b;
    if (onBoard) {
      // Ice and larvae are not removed. They get their former colour back and stay in their cell,
      // and isBreakingIce keeps the ice from spreading back onto them this turn.
      if (b->CurrentObstacleType == ObstacleType::O47 || b->CurrentBubbleType == BubbleType::Larva) {
        AlwaysLog("!!!! :" + Describe(*b));
        AudioPlay_Manager::Larva_DisAppear();
        b->isBreakingIce = true;
        b->ReturnBeforeColor();
      } else {
        // A bubble being pulled into a tornado or spiked sets off nothing around it, and neither
        // do the kinds O41 to O47.
        if (!b->isTornading && !b->isSpiking) {
          const BubbleType kind = b->CurrentBubbleType;
          if (!(kind >= BubbleType::O41 && kind <= BubbleType::O46) && kind != BubbleType::O47) {
            b->ReturnSmokeArround();
            b->CheckWoodenArround();
            // A feather ball's pop still clears smoke and wood nearby but leaves ice and larvae as
            // they are.
            if (sourceKind != BubbleType::FeatherBall) {
              b->ReturnIceArround();
              b->ReturnLarvaArround();
            }
          }
        }
        // A collision tween still running would go on moving and scaling the object after it
        // returns to the pool, so it is stopped and the normal scale restored.
        if (b->collisionTween_position.IsActive() || b->collisionTween_scale.IsActive()) {
          b->collisionTween_position.Kill();
          b->collisionTween_scale.Kill();
          b->transform().SetLocalScale({0.65f, 0.65f, 1});
        }
        b->isTornading = false;
        // The first hit turns O44 into O43, which keeps its cell. The next hit finds O43 and
        // removes it through the other branch.
        if (b->CurrentBubbleType == BubbleType::O44) {
          if (GamePlay_EffectManager* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager"))
            effects->Effect_BubbleDestroyed(b->PosX, b->PosY, static_cast<int>(BubbleType::O44));
          b->CurrentBubbleType = BubbleType::O43;
          b->CurrentObstacleType = ObstacleType::O43;
          b->SetBubbleImg();
        } else {
          ResetBubble(b->PosX, b->PosY);
        }
      }
    }
    // Lowered for every entry, also one without a cell. RemoveDestroyList does the same for
    // entries it takes out, so each entry is counted off exactly once.
    --GamePlayDatas::DestroyBubble_Count;
    co_await engine::Seconds(kPopPace);
    timeSpent += kPopPace;
  }

  list.clear();
  FieldInsectsTurn();
  // Cleared only after the loop, because ResetBubble reads it for every removal.
  isRainbow = false;
  // The recounts need the cells emptied above and come before the next ball is brought up.
  CheckRemainBubbleColorCount();
  CheckObstacleCount();
  if (GamePlay_EffectManager* effects = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager"))
    effects->isRainbowBubble_Destroyed = false;
  // Restores the normal state, so a score held back in this pop does not carry over to the next
  // one.
  isScoreAdd = true;
  if (GamePlay_ShootManager* shoot = FindIfEmpty(shootManager_, "GamePlay_ShootManager"); shoot && shoot->BallsLeft() > 0)
    shoot->MoveToShootPoint();

  // Two entries take 0.1 seconds, so another 0.1 is waited; five or more take at least 0.25 and
  // add no wait.
  if (timeSpent < kMinPopTime) co_await engine::Seconds(kMinPopTime - timeSpent);

  // Checks for a clear only when nothing falls, because a drop runs the check itself once its
  // bubbles land.
  if (!ChangeFloatingBubbles()) ClearChecks();

  // Each rider kind spreads once for the markers popped this turn.
  if (isLadybug) SetLadyBubble();
  isLadybug = false;
  if (isMosquito) SetMosquitoBubble();
  isMosquito = false;
  if (isMite) SetMiteBubble();
  isMite = false;
  if (isFireFly) SetFireFlyBubble();
  isFireFly = false;

  if (GamePlay_BubbleSetter* setter = mBubbleSetter.get()) setter->SetBubblePositionTop();
  // Lowered last, so the flag also covers the riders' spread and the new top position.
  IS_DESTROY = false;
}

// Walks a copy, because a rule may erase entries and that would break iteration over the list
// itself. With A, B, C, if the rule for A erases B, then B is no longer found and is skipped, and
// C is passed with its new index 1.
void GamePlay_DestroyBubble::CheckEachEntryOnce(BubbleList& list, void (GamePlay_DestroyBubble::*rule)(BubbleList&, int)) {
  const BubbleList entries = list;
  for (const engine::Ref<Bubble>& entry : entries) {
    auto at = std::find(list.begin(), list.end(), entry);
    if (at == list.end()) continue;
    (this->*rule)(list, static_cast<int>(at - list.begin()));
  }
}

// Takes every entry at this position out of the pop, duplicates included, so that bubble stays on
// the board. Rainbow balls and stones are never taken out. The count drops with each one, since
// PopSequence will not reach them.
void GamePlay_DestroyBubble::RemoveDestroyList(BubbleList& list, int posX, int posY) {
  for (auto it = list.begin(); it != list.end();) {
    const Bubble* b = it->get();
    if (b && b->PosX == posX && b->PosY == posY && b->CurrentBubbleType != BubbleType::RainBowBall &&
        !IsStone(b->CurrentBubbleType)) {
      it = list.erase(it);
      --GamePlayDatas::DestroyBubble_Count;
    } else {
      ++it;
    }
  }
}

void GamePlay_DestroyBubble::ClearChecks() {
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  if (!clear) return;
  clear->Before_ClearCheck();
  // Read after Before_ClearCheck. While the count is above zero the level's end is not tested
  // here.
  if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
}

Bubble* GamePlay_DestroyBubble::ReadyBubble() {
  GamePlay_ShootManager* shoot = FindIfEmpty(shootManager_, "GamePlay_ShootManager");
  return shoot ? shoot->mReadyBubble.get() : nullptr;
}

void GamePlay_DestroyBubble::DestroyHammer(Bubble& hit) {
  IS_DESTROY = true;
  StartRoutine("DestroyHammer", HammerBlow(engine::Ref<Bubble>(&hit)));
}

// Strikes one bubble and its neighbours in a single frame, without the pacing of a pop. It neither
// drops floating bubbles nor lowers IS_DESTROY; the cannon's HammerDelay does both.
engine::Routine GamePlay_DestroyBubble::HammerBlow(engine::Ref<Bubble> hit) {
  const Bubble* h = hit.get();
  // Noted before the wait, so the neighbours are struck even if the bubble itself goes in the
  // meantime. With no bubble the position is -1 and no neighbour is tested.
  const int x = h ? h->PosX : -1;
  const int y = h ? h->PosY : -1;
  BubbleList hammerList;
  co_await engine::Seconds(kHammerDelay);

  if (Bubble* b = hit.get()) {
    if (GamePlay_ComboManager* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->AddCombo(*b);
    hammerList.push_back(hit);
    if (b->CurrentBubbleType == BubbleType::M1) AudioPlay_Manager::WimbroFriends_OscarBomb();
  }
  if (x >= 0 && y >= 0)
    for (const GameUtils::Cell& c : GameUtils::Neighbours(x, y)) isHammerNullCheck(c.x, c.y, hammerList);

  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  for (const engine::Ref<Bubble>& entry : hammerList) {
    Bubble* b = entry.get();
    if (!b) continue;
    if (b->CurrentBubbleType == BubbleType::Spider) {
      if (engine::GameObject* spider = b->Spider_Transform.get()) {
        // The spider moves under the pool's root so it can finish its death animation after its
        // host is gone. Emptying the link keeps ResetBubble from despawning it at once.
        spider->transform().SetParent(&pool.root().transform());
        if (auto* s = spider->GetComponent<Obstacle_Spider>()) s->SetSpiderDied_Anim();
        b->Spider_Transform.reset();
      }
    }
    ResetBubble(b->PosX, b->PosY);
  }
  hammerList.clear();
  isScoreAdd = true;
}

// Despite its name it adds to the list: an ordinary neighbour joins the blow, M1 goes to the
// finder instead, and the listed kinds withstand it. The struck bubble itself does not pass
// through here, so its kind is not filtered.
void GamePlay_DestroyBubble::isHammerNullCheck(int posX, int posY, BubbleList& hammerList) {
  const engine::Ref<Bubble>* cell = GamePlayDatas::Bubble_Tile.At(posX, posY);
  Bubble* b = cell ? cell->get() : nullptr;
  if (!b) return;
  switch (b->CurrentBubbleType) {
    case BubbleType::M1:
      if (GamePlay_SameBubbleFinder* finder = gamePlay_SameBubbleFinder.get()) finder->CkeckBombBubble(*b);
      return;
    case BubbleType::D1:
    case BubbleType::Q1:
    case BubbleType::Q2:
    case BubbleType::Q3:
    case BubbleType::Q4:
    case BubbleType::T1:
    case BubbleType::T3:
      return;
    default:
      hammerList.emplace_back(b);
  }
}

void GamePlay_DestroyBubble::DestroySpider(Bubble& host) {
  IS_DESTROY = true;
  StartRoutine("DestroySpider", SpiderRemoval(engine::Ref<Bubble>(&host)));
}

// The host is looked up only after the wait and may be gone by then; the floating drop, the clear
// checks and the lowering of IS_DESTROY still run, so the board does not stay busy.
engine::Routine GamePlay_DestroyBubble::SpiderRemoval(engine::Ref<Bubble> host) {
  co_await engine::Seconds(kSpiderDelay);
  if (Bubble* b = host.get()) {
    const int x = b->PosX, y = b->PosY;
    b->ReturnSpiderArround();
    // During a retry the neighbours are set free but the bubble keeps its cell.
    if (!GamePlayDatas::isRetrying) ResetBubble(x, y);
  }
  if (!ChangeFloatingBubbles()) ClearChecks();
  if (GamePlay_BubbleSetter* setter = mBubbleSetter.get()) setter->SetBubblePositionTop();
  IS_DESTROY = false;
}

// Pulls a bubble into a tornado. The collision routine runs on the tornado, while two tweens of
// equal length move and shrink the bubble, so it vanishes just as it arrives.
void GamePlay_DestroyBubble::MoveToTornado(Bubble& bubble, Bubble& tornado) {
  tornado.StartRoutine("SetTornado_Collision", tornado.SetTornado_Collision(engine::Ref<Bubble>(&bubble)));
  engine::Transform& tr = bubble.transform();
  const engine::Vec3 p = tr.position();
  // Start and target share the same depth, so the pull changes only x and y.
  tr.SetPosition({p.x, p.y, kTornadoDepth});
  const engine::Vec3 to = tornado.transform().position();
  engine::Tweens::Move(tr, {to.x, to.y, kTornadoDepth}, kTornadoPullTime).SetEase(engine::Ease::Linear);
  // ResetToPool later sets the scale back to 0.65; without that the bubble would come out of the
  // pool invisible.
  engine::Tweens::LocalScale(tr, {0, 0, 0}, kTornadoPullTime).SetEase(engine::Ease::Linear);
}
