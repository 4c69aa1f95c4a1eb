/*
 * Follows a falling bubble until it scores in a pot or hits a wall and goes back to the pool.
 * Trigger and collision events both reach FallingContact, which tells pots, walls and bonus
 * objects apart by their names. GamePlayDatas::DestroyBubble_Count is the shared number of bubbles
 * still falling; it must be lowered before CheckCurrentDestroyBallCount, which may end the stage
 * at zero. Bubbles flagged isLastBubble or isLastDropBubble stay out of that count and are
 * reported to the effect manager in LeavePlay instead.
 */
#include <algorithm>
#include <string>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "data/NumberText.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/Boss_Collect.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

namespace {

// Finds the part anywhere in the name, so additions around it do no harm: "Hole_3(Clone)" is still
// pot 3.
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool Endless() { return GamePlayDatas::GameMode == GamePlayDatas::GameMode_Endless; }

// Special and plain amounts of pots 1 to 5.
constexpr int kSpecialPotScore[5] = {750, 1000, 1500, 1000, 750};
constexpr int kPlainPotScore[5] = {250, 500, 1000, 500, 250};

}  // namespace

void Bubble::OnFallingTrigger(engine::Collider2D& other) { FallingContact(other.gameObject(), false); }

void Bubble::OnCollisionEnter2D(engine::Collision2D& collision) { FallingContact(collision.gameObject(), true); }

void Bubble::OnTriggerExit2D(engine::Collider2D& other) { FallingContactEnds(other.gameObject()); }

void Bubble::OnCollisionExit2D(engine::Collision2D& collision) { FallingContactEnds(collision.gameObject()); }

// Makes the collider solid again once a falling bubble has left a Boss_Collect object.
void Bubble::FallingContactEnds(engine::GameObject& other) {
  if (!isDroping || !other.GetComponent<Boss_Collect>()) return;
  if (mCircleCollider2D) mCircleCollider2D->SetIsTrigger(false);
}

// A bubble with a plug, collectable or honey chip gets a fixed amount, whatever its combo or
// bonus. Others add up: a bubble_Score of 100 in pot 3 at combo 8 gives 100 + 500 + 1000 = 1600,
// limited to kMaxPotScore. A pot outside 1 to 5 gives 0.
int Bubble::PotScore(int pot, int combo) const {
  if (pot < 1 || pot > 5) return 0;
  const bool special = CurrentPlugType != Define_GamePlay::PlugType::None ||
                       CurrentCollectType != Define_GamePlay::CollectType::None ||
                       CurrentHoneyChipType != Define_GamePlay::HoneyChipType::None;
  if (special) return kSpecialPotScore[pot - 1];
  int sum = bubble_Score;
  if (combo >= 11)
    sum += 1000;
  else if (combo >= 7)
    sum += 500;
  sum += kPlainPotScore[pot - 1];
  return std::min(sum, kMaxPotScore);
}

void Bubble::FallingContact(engine::GameObject& other, bool solid) {
  // StopFalling clears isDroping and LeavePlay clears isLastBubble, so further contacts of a
  // finished bubble end here.
  if (!isDroping && !isLastBubble) return;
  const std::string& name = other.name();
  for (int pot = 1; pot <= 5; ++pot)
    if (Contains(name, ("Hole_" + std::to_string(pot)).c_str())) {
      IntoPot(pot, other);
      return;
    }
  const bool counted = !isLastBubble && !isLastDropBubble;
  if (Contains(name, "Bottom_Wall")) {
    StopFalling();
    if (counted) {
      GamePlayDatas::DestroyBubble_Count -= 1;
      GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
      // In endless mode a bubble lost on the floor gives its expected goal back before the check
      // below.
      if (Endless() && clear) clear->BeforeCollect_Count += 1;
      CheckCurrentDestroyBallCount();
    }
    BackToBoardState();
    LeavePlay();
    return;
  }
  const bool twice = Contains(name, "Bonus_1") || Contains(name, "Bonus_5");
  const bool thrice = Contains(name, "Bonus_2") || Contains(name, "Bonus_4");
  if (twice || thrice) {
    // Bonuses multiply: 100 through a double and then a triple becomes 600. The result is kept in
    // bubble_Score until a pot or wall resets it.
    bubble_Score *= twice ? 2 : 3;
    engine::Pool& pool = engine::Pools::Get(kPoolName);
    GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
    if (pool.HasTemplate(Define_GamePlay::DefComboEffectName)) {
      engine::Vec3 p = other.transform().position();
      if (engine::GameObject* eff = pool.Spawn(Define_GamePlay::DefComboEffectName, {p.x, p.y, p.z - 10})) {
        // Without an effect manager the pool takes the effect back itself after 2 seconds, so it
        // does not stay on screen.
        if (fx) fx->Despawn_BonusEffect(eff->transform());
        else pool.Despawn(*eff, 2.0f);
      }
    }
    const int acorn = Contains(name, "Bonus_1") ? 1 : Contains(name, "Bonus_5") ? 5 : Contains(name, "Bonus_2") ? 2 : 4;
    if (fx) fx->Bonus_ComboEffect(acorn);
    if (acorn == 1)
      AudioPlay_Manager::InGame_Play_Acorn_1();
    else if (acorn == 5)
      AudioPlay_Manager::InGame_Play_Acorn_2();
    else if (acorn == 2)
      AudioPlay_Manager::InGame_Play_Acorn_3();
    else
      AudioPlay_Manager::InGame_Play_Acorn_4();
    // The bubble keeps falling after a bonus, so it can still touch other bonuses and a pot.
    return;
  }
  if (Contains(name, "Emergency_Wall")) {
    // A last bubble that is not falling gets past the first test, but this wall must not remove
    // it.
    if (!isDroping) return;
    StopFalling();
    if (counted) {
      GamePlayDatas::DestroyBubble_Count -= 1;
      CheckCurrentDestroyBallCount();
    }
    BackToBoardState();
    LeavePlay();
    return;
  }
  // Only real collisions make a sound; trigger contacts pass solid as false.
  if (solid) AudioPlay_Manager::InGame_Play_Bubble_Collision();
}

void Bubble::IntoPot(int pot, engine::GameObject& potObj) {
  AudioPlay_Manager::InGame_Play_IntoPot();
  StopFalling();
  if (!isLastBubble && !isLastDropBubble) {
    GamePlayDatas::DestroyBubble_Count -= 1;
    // Every pot counts its bubble for the endless goal before the goal manager re-checks, so a winning
    // last bubble wins in any pot.
    CheckEndlessBubbleCount(pot);
    CheckCurrentDestroyBallCount();
  }
  ShowMarker(true);
  GamePlay_ComboManager* combo = FindIfEmpty(gamePlay_ComboManager, "GamePlay_ComboManager");
  // Worked out before bubble_Score is reset below, otherwise the collected bonuses would be lost.
  const int score = PotScore(pot, combo ? combo->current_Combo : 0);
  engine::GameObject* scoreObj = gamePlay_ScoreManager.get();
  if (!scoreObj) scoreObj = FindSceneObject("GamePlay_ScoreManager");
  if (auto* scores = scoreObj ? scoreObj->GetComponent<GamePlay_ScoreManager>() : nullptr) scores->AddScore(score);
  bubble_Score = STANDARD_SCORE;
  if (engine::GameObject* board = Bubbles_Transform.get()) transform().SetParent(&board->transform());
  if (GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager")) {
    fx->Add_PotScoreEffect(pot);
    fx->Effect_BubbleInHole(potObj.transform());
  }
  // Comes last because it may return this object to the pool.
  LeavePlay();
}

void Bubble::StopFalling() {
  isDroping = false;
  if (Bubble_rigidbody2D) Bubble_rigidbody2D->SetIsKinematic(true);
  if (mCircleCollider2D) mCircleCollider2D->SetIsTrigger(true);
  ReleaseOverlays();
}

void Bubble::BackToBoardState() {
  ShowMarker(true);
  bubble_Score = STANDARD_SCORE;
  if (engine::GameObject* board = Bubbles_Transform.get()) transform().SetParent(&board->transform());
}

// Clears each last-bubble flag before reporting it, so one bubble is reported once per flag. The
// radius is put back for the next use, and the spawned test prevents a second despawn.
void Bubble::LeavePlay() {
  GamePlay_EffectManager* fx = FindIfEmpty(gamePlay_EffectManager, "GamePlay_EffectManager");
  if (isLastBubble) {
    isLastBubble = false;
    if (fx) fx->SetLastBubbleCount();
  }
  if (isLastDropBubble) {
    isLastDropBubble = false;
    if (fx) fx->SetLastDropBubbleCount();
  }
  if (mCircleCollider2D) mCircleCollider2D->SetRadius(kLandedRadius);
  engine::Pool& pool = engine::Pools::Get(kPoolName);
  if (pool.IsSpawned(gameObject())) pool.Despawn(gameObject());
}

void Bubble::CheckCurrentDestroyBallCount() {
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  if (clear) {
    // When nothing falls any more, endless mode sets the expected goal back to the real one. The
    // stage is judged only if no collected piece is still in flight.
    if (GamePlayDatas::DestroyBubble_Count <= 0) {
      if (Endless()) clear->BeforeCollect_Count = clear->Collect_Count;
      clear->Before_ClearCheck();
      clear->SetClearCount();
      if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
    } else {
      clear->SetClearCount();
      // While bubbles still fall, endless mode with goals left updates only the display count:
      // with 2 falling and 3 to collect, the early clear check waits.
      if (!(Endless() && clear->Collect_Count > 0)) clear->Before_ClearCheck();
    }
  }
  BoardLog::InGame("GamePlayDatas.DestroyBubble_Count = " + std::to_string(GamePlayDatas::DestroyBubble_Count));
  BoardLog::InGame("gamePlay_GameClearManager.BeforeCollect_Count = " +
                   std::to_string(clear ? clear->BeforeCollect_Count : 0));
  BoardLog::InGame("gamePlay_GameClearManager.Collect_Count = " + std::to_string(clear ? clear->Collect_Count : 0));
}

void Bubble::CheckEndlessBubbleCount(int pot) {
  if (!Endless()) return;
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  if (!clear) return;
  // With no pots listed, each pot counts towards the goal.
  if (clear->Collect_Hole.empty()) {
    clear->Collect_Count -= 1;
    clear->SetClearCount();
    return;
  }
  bool matched = false;
  // Each matching entry takes one off, so a pot listed twice counts twice. Text that is not a
  // number becomes 0, which matches no pot.
  for (const std::string& entry : clear->Collect_Hole)
    if (Tarvello::LocalData::NumberText::TryInt(entry).value_or(0) == pot) {
      clear->Collect_Count -= 1;
      clear->SetClearCount();
      matched = true;
    }
  if (matched) return;
  // A wrong pot gives the expected goal back. With no balls left, the end of the stage is checked
  // right away.
  clear->BeforeCollect_Count += 1;
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (shoot && shoot->BallsLeft() == 0) {
    clear->Before_ClearCheck();
    if (clear->FloatingCollect_Count <= 0) clear->Check_GameClear();
  }
}
