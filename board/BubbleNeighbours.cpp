/*
 * Handles how a bubble reacts to the cells around it: it finds special neighbours, pops, collects
 * or restores them, and turns bubbles into larvae, spider hosts or webs. The searches start from
 * the bubble's PosX and PosY, so those must match its place in the tile table first. The tornado
 * and D1 finders leave their result in Find... members, and the tornado reaction later reads its
 * own from there. Spike and tornado landings also drive the turn through
 * GamePlayDatas::CURRENT_STATE and SetReadyState, while timed changes run as coroutines that look
 * at the bubble again after each wait.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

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
#include "engine/Tween.h"
#include "obstacles/Obstacle_Spider.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"

using BubbleType = Define_GamePlay::BubbleType;
using ObstacleType = Define_GamePlay::ObstacleType;
using HoneyChipColorType = Define_GamePlay::HoneyChipColorType;

namespace {

// Can return null, so the callers test the result before they read a kind from it.
Bubble* Cell(int x, int y) { return Bubble::AtCell(x, y); }

/// Runs `fn(x, y)` on each of the six cells around (x, y), in the board's neighbour order.
template <class Fn>
void ForEachNeighbour(int x, int y, Fn&& fn) {
  for (const GameUtils::Cell& c : GameUtils::Neighbours(x, y)) fn(c.x, c.y);
}

/// The first of the six cells around (x, y) for which `fn(x, y)` is true; false when none is.
template <class Fn>
bool AnyNeighbour(int x, int y, Fn&& fn) {
  // Stops at the first hit, so a callback that also stores its find, such as
  // CheckTornadoArroundBubble, keeps the first match in neighbour order and not the last.
  for (const GameUtils::Cell& c : GameUtils::Neighbours(x, y))
    if (fn(c.x, c.y)) return true;
  return false;
}

/// The effect named after a chip colour; nullptr for no colour.
const char* ChipEffectName(HoneyChipColorType color) {
  switch (color) {
    case HoneyChipColorType::Green: return "HoneyChip_Green";
    case HoneyChipColorType::Purple: return "HoneyChip_Purple";
    case HoneyChipColorType::Red: return "HoneyChip_Red";
    case HoneyChipColorType::Yellow: return "HoneyChip_Yellow";
    // In CheckHoneyChipColor a null name means that no piece is spawned, and the goal is then
    // settled at once.
    default: return nullptr;
  }
}

}  // namespace

// ---- Finders ----

bool Bubble::CheckSpiderArround() {
  return AnyNeighbour(PosX, PosY, [this](int x, int y) { return CheckSpiderArroundBubble(x, y); });
}

// Matches only the spider's host. The webs around it have the kind Spider_Arround and do not
// count.
bool Bubble::CheckSpiderArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  return b && b->CurrentBubbleType == BubbleType::Spider;
}

bool Bubble::CheckSpikeArround() {
  return AnyNeighbour(PosX, PosY, [this](int x, int y) { return CheckSpikeArroundBubble(x, y); });
}

bool Bubble::CheckSpikeArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  return b && b->CurrentBubbleType == BubbleType::O45;
}

bool Bubble::CheckTornadoArround() {
  return AnyNeighbour(PosX, PosY, [this](int x, int y) { return CheckTornadoArroundBubble(x, y); });
}

// Stores the tornado for SetTornadoReaction. A miss leaves FindTornadoBubble as it was, so the
// member tells something about this search only after a true result.
bool Bubble::CheckTornadoArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  if (!b || b->CurrentBubbleType != BubbleType::O46) return false;
  FindTornadoBubble = engine::Ref<Bubble>(b);
  return true;
}

// Written as its own loop because the caller needs the bubble itself, while AnyNeighbour gives
// back only a bool.
Bubble* Bubble::CheckM1Arround() {
  for (const GameUtils::Cell& c : GameUtils::Neighbours(PosX, PosY))
    if (Bubble* bomb = CheckM1ArroundBubble(c.x, c.y)) return bomb;
  return nullptr;
}

Bubble* Bubble::CheckM1ArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  return b && b->CurrentBubbleType == BubbleType::M1 ? b : nullptr;
}

// True means that a D1 cell was found, not that a colour fits. The find is left in
// FindHoneyChipBubble and FindHoneyChipColor, and the colour test itself is in
// CheckHoneyChipColor.
bool Bubble::CheckD1Arround(HoneyChipColorType color, Bubble* bubble) {
  if (bubble) BoardLog::InGame("Honey Chip Bubble = " + bubble->gameObject().name());
  return AnyNeighbour(PosX, PosY, [&](int x, int y) { return CheckD1Bubble(x, y, color, bubble); });
}

// Goes from the D1 cell to its chip through HoneyChip_Transform. A D1 cell without a chip still
// returns true, with an empty FindHoneyChipBubble and the colour None, so the chip needs its own
// null test.
bool Bubble::CheckD1Bubble(int x, int y, HoneyChipColorType, Bubble*) {
  Bubble* ring = Cell(x, y);
  if (!ring || ring->CurrentBubbleType != BubbleType::D1) return false;
  engine::GameObject* chipObj = ring->HoneyChip_Transform.get();
  Bubble* chip = chipObj ? chipObj->GetComponent<Bubble>() : nullptr;
  FindHoneyChipBubble = engine::Ref<Bubble>(chip);
  FindHoneyChipColor = chip ? chip->CurrentHoneyChipColorType : HoneyChipColorType::None;
  return true;
}

// ---- Honey chips ----

bool Bubble::CheckHoneyChipColor(HoneyChipColorType color, Bubble* chip) {
  // Runs on the bubble that meets the chip. It returns true only when the chip was broken and its
  // goal was moved on; no chip, a wrong colour or an unsuitable kind gives false.
  if (!chip) return false;
  const char* effectName = nullptr;
  const int kind = static_cast<int>(CurrentBubbleType);
  // Kinds 1 to 4 share their numbers with HoneyChipColorType, which is why plain integers are
  // compared: a bubble of kind 3 breaks the chip only when the colour's value is 3 too.
  if (kind >= 1 && kind <= 4) {
    if (static_cast<int>(color) != kind) {
      chip->SetHoneyChipImg();
      return false;
    }
    effectName = ChipEffectName(static_cast<HoneyChipColorType>(kind));
  } else if (CurrentBubbleType == BubbleType::M1 || CurrentBubbleType == BubbleType::FireBall ||
             CurrentBubbleType == BubbleType::RainBowBall) {
    // These kinds break a chip of whatever colour. They have no chip colour of their own, so the
    // effect follows the chip's.
    effectName = ChipEffectName(chip->CurrentHoneyChipColorType);
  } else {
    return false;
  }

  // The chip's cell and index are read first: popping the chip resets its cell.
  const int chipX = chip->PosX, chipY = chip->PosY, chipIdx = chip->HoneyChipIdx;
  engine::Pool& pool = engine::Pools::Get(kPoolName);
  GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  // Becomes true only when a piece was really spawned and handed to the effect manager. The end of
  // the method uses it to decide who settles the goal.
  bool flying = false;
  if (effectName && pool.HasTemplate(effectName) && fx) {
    engine::Vec3 at = chip->transform().position();
    at.z -= 10;
    if (engine::GameObject* effect = pool.Spawn(effectName, at)) {
      effect->transform().SetLocalScale({1, 1, 1});
      fx->StartDelay_Effect(effect->transform());
      flying = true;
    }
  }

  // Works outwards and then back: the six cells next to the chip are popped, the twelve cells
  // beyond them are only queued, and the chip's own cell goes last.
  FindHoneyChipArroundD1Bubble(chipX, chipY);
  FindHoneyChipArroundNormalBubble(chipX, chipY);
  if (auto* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) destroy->ResetBubble(chipX, chipY);

  if (auto* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter")) {
    auto& chips = setter->HoneyChip_Obj_List;
    // Drops the list entries that carry this chip's index and clears their flag on the way out.
    // Entries whose bubble no longer exists are kept, since their index cannot be read.
    std::erase_if(chips, [chipIdx](const engine::Ref<Bubble>& r) {
      Bubble* c = r.get();
      if (!c || c->HoneyChipIdx != chipIdx) return false;
      c->isHoneyChipInActive = false;
      return true;
    });
  }
  chip->HoneyChipIdx = 0;
  if (auto* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager")) {
    // Moves one goal from waiting to in flight: 3 waiting and 0 floating become 2 and 1. The total
    // stays the same until the piece arrives.
    --clear->BeforeCollect_Count;
    ++clear->FloatingCollect_Count;
    clear->Before_ClearCheck();
    clear->SetClearCount();
    clear->Before_ClearCheck();
    // Without a piece in flight the goal would stay in flight and the stage could never end.
    if (!flying && fx) {
      BoardLog::InGame(std::string("honey chip: no flight for ") + (effectName ? effectName : "its colour") +
                       ", its goal arrives at once");
      fx->HoneyChipArrived();
    }
  }
  return true;
}

// Calls ResetBubble for each of the six cells without looking at what is in them.
void Bubble::FindHoneyChipArroundD1Bubble(int x, int y) {
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!destroy) return;
  ForEachNeighbour(x, y, [destroy](int cx, int cy) { destroy->ResetBubble(cx, cy); });
}

// Reaches the twelve cells exactly two steps away. Rows are staggered by half a cell, so the
// offsets one row up or down depend on the parity of y: from (4, 6) the left one above is (2, 5),
// from (4, 5) it is (3, 4).
void Bubble::FindHoneyChipArroundNormalBubble(int x, int y) {
  static constexpr GameUtils::Cell kEven[] = {{-1, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, 2}, {0, 2},
                                              {0, -2},  {1, 2},   {1, 1},  {2, 0},  {1, -2}, {1, -1}};
  static constexpr GameUtils::Cell kOdd[] = {{-1, -2}, {-1, -1}, {-2, 0}, {-1, 1}, {-1, 2}, {0, -2},
                                             {0, 2},   {1, 2},   {2, 1},  {2, 0},  {2, -1}, {1, -2}};
  for (const GameUtils::Cell& d : (y & 1) ? kOdd : kEven) CheckHoneyChipArroundBubble(x + d.x, y + d.y);
}

// Only queues the bubble on HoneychipList; nothing is popped here. Repeated calls add the same
// bubble again, as the list is not searched first.
void Bubble::CheckHoneyChipArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  if (!b) return;
  if (auto* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    destroy->HoneychipList.emplace_back(b);
}

void Bubble::SetPositionHoneyChip() {
  // Picks a cell from where the bubble is now, in the parent's local space. A negative coordinate
  // means that there is none.
  auto [x, y] = CheckCloseRange(transform().localPosition());
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (x < 0 || y < 0) {
    // No free cell is left: the bubble cannot stay on the board.
    BoardLog::DataError("no free cell on the board for " + gameObject().name() + " after the chip turned");
    // Returns before the tile table is written, so no cell is made to point at a bubble that went
    // back to the pool.
    GamePlay_DestroyBubble::ResetToPool(*this);
    return;
  }
  // Position, tile entry and PosX/PosY are set together before the pops below, because ResetBubble
  // is given a cell and not a bubble.
  transform().SetLocalPosition(GameUtils::GetPosXY(x, y));
  *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<Bubble>(this);
  PosX = x;
  PosY = y;

  if (!destroy) return;
  // Pops the bubble when it sits kHoneyChipReach rows or more from the last chip in the list,
  // above or below. The return keeps the wall test from popping the same cell a second time.
  if (auto* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter"); setter && !setter->HoneyChip_Obj_List.empty())
    if (Bubble* last = setter->HoneyChip_Obj_List.back().get(); last && std::abs(PosY - last->PosY) >= kHoneyChipReach) {
      destroy->ResetBubble(PosX, PosY);
      return;
    }
  if (isWall_Collision) destroy->ResetBubble(PosX, PosY);
}

// ---- Reactions on every neighbour that fits ----

void Bubble::ReturnSmokeArround() {
  ForEachNeighbour(PosX, PosY, [this](int x, int y) { ReturnSmokeArroundBubble(x, y); });
}

// Smoke is recognised by the obstacle type, not by the bubble kind, so the kind underneath does
// not matter here.
void Bubble::ReturnSmokeArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  if (!b || b->CurrentObstacleType != ObstacleType::O49) return;
  AudioPlay_Manager::Larva_DisAppear();
  b->ReturnSmokeColor();
}

void Bubble::ReturnLarvaArround() {
  ForEachNeighbour(PosX, PosY, [this](int x, int y) { ReturnLarvaArroundBubble(x, y); });
}

void Bubble::ReturnLarvaArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  if (!b || b->CurrentBubbleType != BubbleType::Larva) return;
  AudioPlay_Manager::Larva_DisAppear();
  b->ReturnBeforeColor();
}

void Bubble::ReturnIceArround() {
  ForEachNeighbour(PosX, PosY, [this](int x, int y) { ReturnIceArroundBubble(x, y); });
}

void Bubble::ReturnIceArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  if (!b || b->CurrentObstacleType != ObstacleType::O47) return;
  AudioPlay_Manager::Larva_DisAppear();
  // Set before ReturnBeforeColor so that the flag is already true while that call runs.
  b->isBreakingIce = true;
  b->ReturnBeforeColor();
}

void Bubble::CheckWoodenArround() {
  ForEachNeighbour(PosX, PosY, [this](int x, int y) { CheckWoodenArroundBubble(x, y); });
}

// Unlike larva, ice and smoke, this kind is popped and not turned back into a bubble.
void Bubble::CheckWoodenArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  if (!b || b->CurrentBubbleType != BubbleType::O42) return;
  if (auto* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) destroy->ResetBubble(x, y);
}

// Frees the webs first, then the spider, then the host itself. The spider is moved under the pool
// root before its dying starts, so it no longer depends on this bubble's transform, and the link
// is cleared so that a second call cannot reach it.
void Bubble::ReturnSpiderArround() {
  ForEachNeighbour(PosX, PosY, [this](int x, int y) { ReturnSpiderArroundBubble(x, y); });
  if (engine::GameObject* spider = Spider_Transform.get()) {
    spider->transform().SetParent(&engine::Pools::Get(kPoolName).root().transform());
    if (auto* s = spider->GetComponent<Obstacle_Spider>()) s->SetSpiderDied_Anim();
    Spider_Transform.reset();
  }
  ReturnBeforeColor();
}

void Bubble::ReturnSpiderArroundBubble(int x, int y) {
  Bubble* b = Cell(x, y);
  // A neighbour that keeps no kind of its own (one that came after the web) is left as it is:
  // giving it back "nothing" would leave a bubble of no kind on the board.
  if (!b || b->BeforeBubbleType == BubbleType::None) return;
  b->ReturnBeforeColor();
}

// Adds this bubble to the list once, right after the first stone: with stones A and B around it
// the list gains A, this bubble, B. Without a stone the list is unchanged.
bool Bubble::CheckBrokenStoneArround(std::vector<engine::Ref<Bubble>>& list) {
  bool found = false;
  for (const GameUtils::Cell& c : GameUtils::Neighbours(PosX, PosY)) {
    if (!CheckBrokenStoneArroundBubble(list, c.x, c.y)) continue;
    if (!found) {
      if (Bubble* self = Cell(PosX, PosY)) list.emplace_back(self);
    }
    found = true;
  }
  return found;
}

bool Bubble::CheckBrokenStoneArroundBubble(std::vector<engine::Ref<Bubble>>& list, int x, int y) {
  Bubble* b = Cell(x, y);
  if (!b || (b->CurrentBubbleType != BubbleType::O43 && b->CurrentBubbleType != BubbleType::O44)) return false;
  AudioPlay_Manager::Brokenstone_Destroy();
  list.emplace_back(b);
  return true;
}

// ---- Spike and tornado ----

void Bubble::SetSpikeReaction() {
  // Ends a landing next to a spike: the landed bubble is popped, the turn is made ready, and only
  // then do the boss and obstacle checks run, so a state set by them is not overwritten by
  // SetReadyState.
  isSpiking = true;
  sameBubbleList.clear();
  BoardLog::InGame("Bubble Count!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! = " + std::to_string(sameBubbleList.size()));
  AudioPlay_Manager::Spike_Destroy();
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  GamePlay_SameBubbleFinder* finder = FindIfEmpty(gamePlay_SameBubbleFinder, "GamePlay_SameBubbleFinder");
  // The chip flag is read before the landed bubble goes: the pop does not change it, but the turn end
  // below must see the landing's value.
  const bool chipBreak = finder && finder->isHoneyChipBreak;
  if (destroy) destroy->ResetBubble(PosX, PosY);
  SetReadyState();
  if (GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter")) setter->CheckBossModeChange();
  if (destroy) destroy->CheckObstacleCount();
  // Outside honey chip mode, or when this landing broke no chip, nothing is dropped or refilled
  // here.
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip && chipBreak) DropOrRefill();
}

void Bubble::SetTornadoReaction() {
  isTornading = true;
  sameBubbleList.clear();
  BoardLog::InGame("Bubble Count!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! = " + std::to_string(sameBubbleList.size()));
  AudioPlay_Manager::Tornado_Destroy();
  GamePlay_SameBubbleFinder* finder = FindIfEmpty(gamePlay_SameBubbleFinder, "GamePlay_SameBubbleFinder");
  // A broken chip takes precedence over the pull: the board drops or refills and the tornado state
  // is never entered.
  if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_HoneyChip && finder && finder->isHoneyChipBreak) {
    DropOrRefill();
    return;
  }
  // Set before the pull starts. SetTornado_Collision ends this state with SetReadyState once the
  // bubble has been swallowed.
  GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_TORNADO;
  Bubble* tornado = FindTornadoBubble.get();
  if (GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"); destroy && tornado)
    destroy->MoveToTornado(*this, *tornado);
}

// Moves the top only when ChangeFloatingBubbles reports true; otherwise the next ball goes to the
// shoot point. The two outcomes exclude each other.
void Bubble::DropOrRefill() {
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (destroy && destroy->ChangeFloatingBubbles()) {
    if (GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter"))
      setter->SetBubblePositionTop();
  } else if (GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager")) {
    shoot->MoveToShootPoint();
  }
}

// Runs on the tornado, with the pulled bubble as the source. The source is a Ref because it has to
// survive a half-second wait, after which it is looked up again.
engine::Routine Bubble::SetTornado_Collision(engine::Ref<Bubble> source) {
  // Compares addresses, so the argument must be one of the three members itself; a copy would
  // match none and hide all three.
  auto showOnly = [this](const engine::ObjectRef& on) {
    for (engine::ObjectRef* r : {&Tornado_Appear, &Tornado_Default, &Tornado_Collision})
      if (engine::GameObject* o = r->get()) o->SetActive(r == &on);
  };
  showOnly(Tornado_Collision);
  co_await engine::Seconds(0.5);
  showOnly(Tornado_Default);
  GamePlay_DestroyBubble* destroy = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (Bubble* pulled = source.get()) {
    // The pull may still have its last step to run: it must not shrink the bubble once it is pooled.
    engine::Tweens::Kill(pulled->gameObject());
    if (destroy) destroy->ResetBubble(pulled->PosX, pulled->PosY);
  }
  // Runs even if the pulled bubble has gone in the meantime, so the turn does not stay in the
  // tornado state.
  SetReadyState();
  if (destroy) {
    destroy->CheckObstacleCount();
    if (destroy->InsectBug_Count > 0) destroy->MoveInsectBugs();
  }
}

// ---- Larva, spider host and web ----

void Bubble::SetLarvaBubble(bool isSound) {
  StartRoutine("SetLarvaBubble", TemporaryKind(BubbleType::Larva, "Eff_Larva", {0, -0.3f, -0.1f}, 1.9f, isSound, false));
}

void Bubble::SetSpiderBubble() {
  StartRoutine("SetSpiderBubble", TemporaryKind(BubbleType::Spider, "Eff_Spider_ball", {0, 0, -0.1f}, 1.25f, false, false));
}

// The combo is removed at once, before the routine's first wait. This is the only caller that
// passes web as true.
void Bubble::SetSpiderArroundBubble() {
  if (auto* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager")) combo->RemoveCombo();
  StartRoutine("SetSpiderArroundBubble",
               TemporaryKind(BubbleType::Spider_Arround, "Eff_Spider_ball", {0, 0, -0.1f}, 1.25f, false, true));
}

engine::Routine Bubble::TemporaryKind(BubbleType kind, const char* effect, engine::Vec3 effectPos, float effectScale,
                                      bool sound, bool web) {
  // Takes one second in all: the kind changes at 0.5 s under the effect, and the image follows at
  // 1.0 s.
  co_await engine::Seconds(0.5);
  if (sound) AudioPlay_Manager::Larva_Appear();
  // Read after the wait, as the bubble may have changed in that half second. A red bubble that
  // becomes a larva and then a web still has red in BeforeBubbleType, so it can turn back to red.
  const BubbleType now = CurrentBubbleType;
  const bool alreadyTemporary = now == BubbleType::Larva || now == BubbleType::Spider || now == BubbleType::Spider_Arround;
  // A spider host stays a host: a web over it would bury its spider.
  if (!(web && now == BubbleType::Spider)) {
    // A bubble that is already a larva, a host or a web keeps the colour it had first.
    if (!alreadyTemporary) BeforeBubbleType = now;
    CurrentBubbleType = kind;
  }
  engine::GameObject* fx = nullptr;
  engine::Pool& pool = engine::Pools::Get(kPoolName);
  if (pool.HasTemplate(effect)) fx = pool.Spawn(effect, &transform());
  if (fx) {
    fx->transform().SetLocalPosition(effectPos);
    fx->transform().SetLocalScale({effectScale, effectScale, effectScale});
  }
  co_await engine::Seconds(0.5);
  SetBubbleImg();
  ShowMarker(false);
  // The effect may have gone back to the pool during the wait, so it is released only while it is
  // still spawned.
  if (fx && pool.IsSpawned(*fx)) DespawnEffect(fx->transform());
  if (web) {
    // The web hands the turn back only from the spider's own hold: an end state or a later shot in
    // flight keeps its state.
    GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
    if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_CHANGING && !(shoot && shoot->isChanging))
      GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
  }
}

// Only plays the effect and changes no kind. Offset and scale equal those in SetLarvaBubble, so
// both effects appear at the same place and size.
engine::Routine Bubble::Larva_Disappear() {
  engine::Pool& pool = engine::Pools::Get(kPoolName);
  engine::GameObject* fx = pool.HasTemplate("Eff_Larva_disappear") ? pool.Spawn("Eff_Larva_disappear", &transform()) : nullptr;
  if (!fx) co_return;
  fx->transform().SetLocalPosition({0, -0.3f, -0.1f});
  fx->transform().SetLocalScale({1.9f, 1.9f, 1.9f});
  co_await engine::Seconds(0.5);
  if (pool.IsSpawned(*fx)) DespawnEffect(fx->transform());
}
