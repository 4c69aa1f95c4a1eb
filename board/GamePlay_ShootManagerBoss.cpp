// The two rules of the queue that take the cannon or the board out of the player's hands: the boss
// queen's attack after every fifth shot of a Boss stage, and the stink bug's forced shots.
#include <string>
#include <vector>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/Obstacle_StinkBug.h"
#include "obstacles/QueenAnimation_Manager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"

using engine::GameObject;
using engine::Vec3;
using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;
using GPD = GamePlayDatas;

namespace {

/// The queen attacks on the turn whose counted shots pass this many.
constexpr int kShotsBeforeAttack = 4;
/// Projectile start beside the queen, the gauge effect's place, the flight and the effects' time.
constexpr Vec3 kProjectileStart{0.75f, 0.42f, -100};
constexpr Vec3 kGaugeEffectAt{-0.84f, -0.61f, -1};
constexpr float kProjectileFlight = 0.3f;
constexpr double kAttackEffectTime = 1.0;
// Counted from a projectile's arrival, so with the 0.3 s flight the turn comes back about 1.3 s
// after the launch.
constexpr double kQueenResetDelay = 1.0;
/// The stink bug's delays before its first and its last forced shot.
constexpr double kStinkFirstDelay = 1.3;
constexpr double kStinkLastDelay = 1.0;

bool IsEnded() { return GPD::CURRENT_STATE == GPD::STATE_SUCCESS || GPD::CURRENT_STATE == GPD::STATE_FAILED; }

// Relies on the four plain colours having consecutive values, 1 to 4; CheckChangeBubbleColor also
// uses the value minus one as its table row.
bool PlainColour(BubbleType t) { return t >= BubbleType::Green_Bubble && t <= BubbleType::Yellow_Bubble; }

// Null for a kind that is not a plain colour, which sends Queen_Attack_Effect down its path
// without a projectile.
const char* ProjectileTemplate(BubbleType colour) {
  switch (colour) {
    case BubbleType::Green_Bubble: return "Attack_Bubble_Green";
    case BubbleType::Purple_Bubble: return "Attack_Bubble_Purple";
    case BubbleType::Red_Bubble: return "Attack_Bubble_Red";
    case BubbleType::Yellow_Bubble: return "Attack_Bubble_Yellow";
    default: return nullptr;
  }
}

engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

}  // namespace

// ---- the boss attack ----

void GamePlay_ShootManager::BossMode_ShootCount() {
  // Only counts and shows; the attack itself is decided in Check_BossMode_ShootingCount, so the
  // gauge can show the fifth shot before the count is emptied.
  ++Shooting_Count;
  if (QueenAnimation_Manager* queen = queenAnimation_Manager.get()) queen->SetGauge(Shooting_Count);
}

void GamePlay_ShootManager::Check_BossMode_ShootingCount() {
  QueenAnimation_Manager* queen = queenAnimation_Manager.get();
  // Tested before the shot count, so a turn that spends the last ball starts no attack even when
  // it is the fifth counted shot.
  if (BallsLeft() <= 0) {
    Shooting_Count = 0;
    if (queen) queen->SetGauge(0);
    return;
  }
  // The fifth counted shot gives 5 > 4 and passes; a count of 4 waits for another shot.
  if (Shooting_Count <= kShotsBeforeAttack) return;
  // A stage decided on this turn keeps its end: no attack over it.
  if (IsEnded()) return;
  // Held through the flights and the reset delay; FinishBossAttack is what gives the state back.
  GPD::CURRENT_STATE = GPD::STATE_BOSSATTACK;
  BubbleList candidates = BossAttackCandidates();
  if (queen) queen->SetAnimation(Queen::Queen_AnimType::Attack);
  // Count and gauge are emptied before the changes begin, because ChangeBubble_BossMode can finish
  // the attack within the call when no bubble is changed.
  Shooting_Count = 0;
  if (queen) queen->SetGauge(0);
  ChangeBubble_BossMode(std::move(candidates));
}

GamePlay_ShootManager::BubbleList GamePlay_ShootManager::BossAttackCandidates() {
  BubbleList out;
  GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
  if (!setter) return out;
  const BubbleGrid& board = GPD::Bubble_Tile;
  const int last = setter->GetLastPos();
  // Both ends are included: with a last row of 14 and a ViewBubbleCount of 10, say, rows 4 to 14
  // are searched. The lower bound stops at 0 on a short board, and the height test guards the
  // upper end.
  for (int y = std::max(last - GPD::ViewBubbleCount, 0); y <= last && y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Bubble* b = board.At(x, y)->get();
      if (!b || !PlainColour(b->CurrentBubbleType)) continue;
      // Each accepted bubble is free of markers, so a marker mode never overwrites an obstacle
      // that is already there.
      if (b->CurrentObstacleType != ObstacleType::None || b->CurrentObstacle != Define_GamePlay::CurrentObstacle::None ||
          b->CurrentPlugType != Define_GamePlay::PlugType::None ||
          b->CurrentHoneyChipType != Define_GamePlay::HoneyChipType::None)
        continue;
      if (b->isLadybug || b->isMosquito || b->isMite || b->isFireFly) continue;
      if (b->PosX == -1 || b->PosY == -1 || b->isDroping) continue;
      out.emplace_back(b);
    }
  return out;
}

void GamePlay_ShootManager::ChangeBubble_BossMode(BubbleList candidates) {
  GamePlay_GameClearManager* clear = ClearManager();
  const int mode = clear ? clear->BossAttack_Mode : 0;
  const int count = clear ? clear->BossAttack_Count : 0;
  // Caps the changes at the candidates available: a count of 5 with 3 candidates changes 3. With
  // no candidates the loop is not entered, so no index is drawn from an empty list.
  const int n = std::min(count, static_cast<int>(candidates.size()));
  // A marker mode must name a marker the board knows; any other changes nothing.
  const bool appliable = mode == 0 || (mode >= 1 && mode <= 19) || (mode >= 41 && mode <= 49);
  int changed = 0;
  for (int i = 0; i < n && appliable; ++i) {
    // The upper bound is exclusive, so the draw is a valid index. Erasing the entry afterwards
    // shrinks the range for the next draw and keeps a bubble from being picked twice.
    const int at = engine::Random::Range(0, static_cast<int>(candidates.size()));
    Bubble* b = candidates[at].get();
    candidates.erase(candidates.begin() + at);
    if (!b) continue;
    // The kind or marker changes now, but the picture only when Queen_Attack_Effect_End calls
    // SetBubbleImg. It must precede the effect call, which picks the projectile by the bubble's
    // current colour: in mode 0 the new colour flies.
    if (mode == 0) b->CurrentBubbleType = CheckChangeBubbleColor(b->CurrentBubbleType);
    else b->CurrentObstacleType = static_cast<ObstacleType>(mode);
    Queen_Attack_Effect(*b, mode);
    ++changed;
  }
  // Without a projectile no reset would follow: the turn comes back at once.
  if (changed == 0) FinishBossAttack();
}

// Each row lists the three colours other than its own. Red is kind 3 and so uses row 2; a draw of
// 2 takes entry 1 there, Purple.
BubbleType GamePlay_ShootManager::CheckChangeBubbleColor(BubbleType kind) {
  static constexpr BubbleType kTable[4][3] = {
      {BubbleType::Purple_Bubble, BubbleType::Red_Bubble, BubbleType::Yellow_Bubble},
      {BubbleType::Green_Bubble, BubbleType::Red_Bubble, BubbleType::Yellow_Bubble},
      {BubbleType::Green_Bubble, BubbleType::Purple_Bubble, BubbleType::Yellow_Bubble},
      {BubbleType::Green_Bubble, BubbleType::Red_Bubble, BubbleType::Purple_Bubble},
  };
  if (!PlainColour(kind)) return kind;
  // Gives 1, 2 or 3, since the upper bound is exclusive; less one, it is the column.
  const int r = engine::Random::Range(1, 4);
  return kTable[static_cast<int>(kind) - 1][r - 1];
}

void GamePlay_ShootManager::Queen_Attack_Effect(Bubble& bubble, int mode) {
  engine::Pool& pool = ThePool();
  QueenAnimation_Manager* queen = queenAnimation_Manager.get();
  const char* name = ProjectileTemplate(bubble.CurrentBubbleType);
  GameObject* projectile = name && pool.HasTemplate(name) ? pool.Spawn(name) : nullptr;
  if (!projectile) {
    // Nothing to fly: the change shows at once and the turn still comes back through the reset.
    Queen_Attack_Effect_End(engine::Ref<Bubble>(&bubble), nullptr, nullptr);
    return;
  }
  if (engine::Transform* icon = projectile->transform().GetChild(0))
    if (auto* sprite = icon->gameObject().GetComponent<engine::SpriteRenderer>()) {
      if (mode == 0) {
        // The projectile comes from a pool, so the icon is switched explicitly here and in the
        // marker case rather than left as an earlier use set it.
        sprite->SetEnabled(false);
      } else if (const char* iconName = QueenAnimation_Manager::AttackIconName(mode); *iconName) {
        sprite->SetEnabled(true);
        sprite->SetSprite(iconName);
      }
    }
  engine::Transform* queenTr = queen ? &queen->transform() : nullptr;
  // Parented before the local position is set, so the start is measured from the queen; without a
  // queen no parent is set here.
  if (queenTr) projectile->transform().SetParent(queenTr, false);
  projectile->transform().SetLocalPosition(kProjectileStart);
  GameObject* gauge = pool.HasTemplate("Eff_Boss_Gauge") ? pool.Spawn("Eff_Boss_Gauge", queenTr) : nullptr;
  if (gauge) gauge->transform().SetLocalPosition(kGaugeEffectAt);

  // The target is a world position, unlike the start, read once at launch; the flight does not
  // follow a bubble that moves meanwhile.
  Vec3 to = bubble.transform().position();
  to.z -= 100;
  // The callback runs 0.3 s later, so it holds references instead of raw pointers and looks each
  // object up again on arrival.
  engine::Ref<GamePlay_ShootManager> self(this);
  engine::Ref<Bubble> target(&bubble);
  engine::ObjectRef p(projectile), g(gauge);
  engine::Tweens::Move(projectile->transform(), to, kProjectileFlight)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, target, p, g] {
        if (GamePlay_ShootManager* s = self.get()) s->Queen_Attack_Effect_End(target, p.get(), g.get());
      });
}

void GamePlay_ShootManager::Queen_Attack_Effect_End(engine::Ref<Bubble> bubble, GameObject* projectile, GameObject* gauge) {
  engine::Pool& pool = ThePool();
  if (projectile && pool.IsSpawned(*projectile)) {
    // Moved back under the pool's root first, so the returned object does not stay a child of the
    // queen.
    projectile->transform().SetParent(&pool.root().transform());
    pool.Despawn(*projectile);
  }
  AudioPlay_Manager::InGame_Play_Queen_Translate();
  if (Bubble* b = bubble.get()) {
    b->SetBubbleImg();
    if (pool.HasTemplate("Eff_Queen_Attack")) {
      Vec3 at = b->transform().position();
      at.z -= 10;
      if (GameObject* fx = pool.Spawn("Eff_Queen_Attack", at)) StartRoutine(ChangeBubbleEffectReset(engine::ObjectRef(fx)));
    }
  }
  // Started even when the bubble is gone or there was no projectile, because this reset leads to
  // FinishBossAttack; without it the state would stay at STATE_BOSSATTACK.
  StartRoutine(Queen_Reset(engine::ObjectRef(gauge)));
}

engine::Routine GamePlay_ShootManager::ChangeBubbleEffectReset(engine::ObjectRef effect) {
  co_await engine::Seconds(kAttackEffectTime);
  engine::Pool& pool = ThePool();
  if (GameObject* fx = effect.get(); fx && pool.IsSpawned(*fx)) pool.Despawn(*fx);
}

// One runs for each changed bubble, each with its own gauge effect, so an attack on three bubbles
// reaches FinishBossAttack three times.
engine::Routine GamePlay_ShootManager::Queen_Reset(engine::ObjectRef gaugeEffect) {
  co_await engine::Seconds(kQueenResetDelay);
  engine::Pool& pool = ThePool();
  if (GameObject* fx = gaugeEffect.get(); fx && pool.IsSpawned(*fx)) {
    fx->transform().SetParent(&pool.root().transform());
    pool.Despawn(*fx);
  }
  FinishBossAttack();
}

void GamePlay_ShootManager::FinishBossAttack() {
  // The clear check comes first because it may end the stage; the state is read afterwards so that
  // a success or failure is not overwritten with ready.
  ClearCheck();
  if (!IsEnded() && !isDungBeetle_Start) GPD::CURRENT_STATE = GPD::STATE_READY;
}

// ---- the stink bug's forced shots ----

void GamePlay_ShootManager::ScheduleStinkBugShot() {
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!destroy || !destroy->isStinkBug) return;
  GamePlay_GameClearManager* clear = ClearManager();
  BoardLog::InGame(std::string("Debug : ") + ((clear && clear->isClearCheck) ? "True" : "False"));
  if (destroy->StinkBug_Count > 0) {
    // With a single ball left there can be no second forced shot, so a count of 2 goes straight to
    // the last one.
    if (destroy->StinkBug_Count == 2 && BallsLeft() > 1) {
      destroy->StinkBug_Count = 1;
      // Set before the routine's wait, so the state is not ready during the delay.
      GPD::CURRENT_STATE = GPD::STATE_SHOOT;
      StartRoutine("Delay_StinkBug", Delay_StinkBug());
    } else {
      GPD::CURRENT_STATE = GPD::STATE_SHOOT;
      StartRoutine("Shoot_LastStink", Shoot_LastStink());
    }
  } else {
    destroy->isStinkBug = false;
  }
}

namespace {
std::string Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

engine::Routine GamePlay_ShootManager::Delay_StinkBug() {
  co_await engine::Seconds(kStinkFirstDelay);
  GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get();
  GamePlay_GameClearManager* clear = ClearManager();
  // Read after the wait, not when the shot was scheduled: a clear check or the end of the stink
  // bug's hold in those 1.3 s cancels the shot.
  const bool clearCheck = clear && clear->isClearCheck;
  const bool stink = destroy && destroy->isStinkBug;
  if (!clearCheck && stink) {
    if (GamePlay_Canon_Top* canon = gamePlay_Canon_Top.get()) canon->SetStinkBug_Aim();
    AudioPlay_Manager::Stinkbug_Attack();
    // The aim is set before this call, so the shot leaves with the stink bug's aim and not the
    // player's.
    Shoot_Bubble();
  } else {
    BoardLog::InGame("       Debug Interruppted Delay_StinkBug : " + Flag(clearCheck) + ", " + Flag(stink));
    if (destroy) destroy->isStinkBug = false;
  }
}

engine::Routine GamePlay_ShootManager::Shoot_LastStink() {
  co_await engine::Seconds(kStinkLastDelay);
  GamePlay_DestroyBubble* destroy = gamePlay_DestroyBubble.get();
  GamePlay_GameClearManager* clear = ClearManager();
  const bool clearCheck = clear && clear->isClearCheck;
  const bool stink = destroy && destroy->isStinkBug;
  if (!clearCheck && stink) {
    // Lowered only once the shot is certain to go ahead; the first forced shot has its count
    // lowered at scheduling instead.
    --destroy->StinkBug_Count;
    // Read before Shoot_Bubble, so 1 means this shot uses the last ball. The hold then ends here,
    // without waiting for another ScheduleStinkBugShot call to find the count at 0.
    if (BallsLeft() < 2) {
      BoardLog::InGame("Bubble Count = 0");
      destroy->isStinkBug = false;
    } else {
      BoardLog::InGame("Bubble Count = " + std::to_string(ballCount));
    }
    if (GamePlay_Canon_Top* canon = gamePlay_Canon_Top.get()) canon->SetStinkBug_Aim();
    AudioPlay_Manager::Stinkbug_Attack();
    Shoot_Bubble();
    // The bug is removed after its last shot has been fired; an object already gone is skipped.
    if (GameObject* o = destroy->Obstacle_StinkBugObj.get())
      if (auto* bug = o->GetComponent<Obstacle_StinkBug>()) bug->DestroyObstacle();
  } else {
    BoardLog::InGame("       Debug Interruppted Shoot_LastStink : " + Flag(clearCheck) + ", " + Flag(stink));
    if (destroy) destroy->isStinkBug = false;
  }
}
