/*
 * Moves the two outer pots off the board at once and brings them back by tween. Init finds the
 * pots and notes where they rest, and AntObstacle_Start opens a new life and places them away. The
 * turn count, the swatter and the stage reset all end in PotsBack, whose right-hand chain calls
 * Leave to clear isAnt and return the troop. The life number and left_ keep late or doubled chains
 * from ending a troop wrongly.
 */
#include "obstacles/Obstacle_Ant.h"

#include <string>

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {

constexpr const char* kPurplePot = "wb2m_ingame_pot_purple";
constexpr const char* kNormalPot = "wb2m_ingame_pot";

engine::GameObject* FindPot(const char* name, const char* rowName) {
  if (engine::GameObject* pot = FindSceneObject(name)) return pot;
  return FindSceneObject(rowName);
}

// The sprite a pot is drawn with: on the pot itself or on its picture child.
std::string PotSprite(const engine::ObjectRef& ref) {
  engine::GameObject* pot = ref.get();
  if (!pot) return {};
  auto* sprite = pot->GetComponent<engine::SpriteRenderer>();
  if (!sprite) sprite = pot->GetComponentInChildren<engine::SpriteRenderer>(true);
  return sprite ? sprite->spriteName() : std::string();
}

}  // namespace

engine::Vec3 Obstacle_Ant::PotPlace(engine::Vec3 home, engine::Vec3 place, bool right) {
  // With the right pot resting at (2.43, -0.01, 0), kAway gives d = (-8.57, 0.81, 0); x is flipped
  // to 8.57 and the pot goes to (11, 0.8, 0).
  engine::Vec3 d = place - kRest;
  if (right) d.x = -d.x;
  return home + d;
}

void Obstacle_Ant::FindPots() {
  // The rest position is read only when the pot is first found. Reading it again while the pot is
  // away would make the away place its home.
  if (!Pot_Left.get()) {
    Pot_Left = engine::ObjectRef(FindPot("Pot_1", "Hole_1"));
    if (engine::GameObject* pot = Pot_Left.get()) leftHome_ = pot->transform().localPosition();
  }
  if (!Pot_Right.get()) {
    Pot_Right = engine::ObjectRef(FindPot("Pot_5", "Hole_5"));
    if (engine::GameObject* pot = Pot_Right.get()) rightHome_ = pot->transform().localPosition();
  }
}

void Obstacle_Ant::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindPots();
  AntObstacle_Start();
}

void Obstacle_Ant::AntObstacle_Start() {
  // From here on, a Leave call carrying an older number does nothing.
  ++life_;
  left_ = false;
  // A return chain of an earlier life must not bring the pots back now.
  engine::Tweens::Kill(gameObject());
  ShowPair(true);
  StartIfActive("HidePair", HidePairLater());
  for (engine::ObjectRef* ref : {&Pot_Left, &Pot_Right}) {
    if (engine::GameObject* pot = ref->get()) {
      const bool right = ref == &Pot_Right;
      pot->transform().SetLocalPosition(PotPlace(right ? rightHome_ : leftHome_, kAway, right));
    }
  }
}

void Obstacle_Ant::ShowPair(bool on) {
  const std::string sprite = PotSprite(Pot_Left);
  if (sprite == kPurplePot) {
    Show(Ant_Left_purple, on);
    Show(Ant_Right_purple, on);
  } else if (sprite == kNormalPot) {
    Show(Ant_Left_normal, on);
    Show(Ant_Right_normal, on);
  }
}

engine::Routine Obstacle_Ant::HidePairLater() {
  co_await engine::Seconds(kPairTime);
  ShowPair(false);
}

void Obstacle_Ant::SetAnt_HP() {
  if (CountDown(Ant_HP)) PotsBack();
}

void Obstacle_Ant::DestroyObstacle() {
  AudioPlay_Manager::Ant_DisAppear();
  Ant_HP = kStartCount;
  PotsBack();
}

void Obstacle_Ant::PotsBack() {
  // Captured by value below, so that the callback remembers the life in which this chain began.
  const int life = life_;
  engine::GameObject* rightPot = Pot_Right.get();
  for (engine::ObjectRef* ref : {&Pot_Left, &Pot_Right}) {
    engine::GameObject* pot = ref->get();
    if (!pot) continue;
    const bool right = ref == &Pot_Right;
    const engine::Vec3 home = right ? rightHome_ : leftHome_;
    engine::Transform& t = pot->transform();
    engine::Tween settle = engine::Tweens::LocalMove(t, home, kLegTime).SetEase(engine::Ease::Linear);
    // Only the right pot reports the end, since both chains take the same time.
    if (right) settle.OnComplete([this, life] { Leave(life); });
    // The first leg goes to the turning place; then the spin and the move home run together, 0.5 s
    // + 0.5 s in all.
    engine::Tweens::NewSequence()
        .SetTarget(*this)
        .Append(engine::Tweens::LocalMove(t, PotPlace(home, kTurn, right), kLegTime).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::LocalRotateZ(t, right ? 360.0f : -360.0f, kLegTime, engine::RotateMode::FastBeyond360)
                    .SetEase(engine::Ease::Linear))
        .Join(settle);
  }
  // Without a right pot there is nothing to wait for.
  if (!rightPot) Leave(life);
}

void Obstacle_Ant::Leave(int life) {
  // Two chains can run in one life, for example when a stage reset follows the last turn; the
  // first to finish returns the troop.
  if (life != life_ || left_) return;
  left_ = true;
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) d->isAnt = false;
  Ant_HP = kStartCount;
  ReturnToPool();
}
