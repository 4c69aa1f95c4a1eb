// The end of a won stage: the firecracker of unused balls, the gate of the success popup, the acorn
// and pot score texts, and the flight of a broken honey chip to the goal picture.
#include <cmath>
#include <numbers>
#include <string>

#include "board/BoardLog.h"
#include "board/Bubble.h"
#include "board/Define_GamePlay.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Transform;
using engine::Vec3;
using BubbleType = Define_GamePlay::BubbleType;

namespace {

// Length of the wait between loading the bonus balls and firing them. Force_Start can still cancel
// the shots during this time.
constexpr float kFireDelay = 2.0f;
constexpr float kFirePush = 500.0f;
// Largest lean of a bonus shot from straight up, in whole degrees to either side.
constexpr int kMaxTilt = 30;
constexpr float kCongratulationsTime = 1.5f;
constexpr float kTextZ = -110.0f;
constexpr float kBonusTextFrom = 0.63f, kBonusTextTo = 0.86f, kBonusTextTime = 0.5f;
constexpr float kPotTextTime = 0.8f;
// Start and end heights of the pot texts, indexed by PotNum - 1. Each pair is 0.42 apart, so the
// five texts rise at the same speed, and the middle pot's text sits highest.
constexpr float kPotTextFrom[5] = {0.92f, 0.98f, 1.02f, 0.98f, 0.92f};
constexpr float kPotTextTo[5] = {1.34f, 1.40f, 1.44f, 1.40f, 1.34f};
constexpr int kArrivalScore = 500;
// Indexed by colour kind minus 1, so kinds 1 to 4 are the valid ones. Kind 3, for example, takes
// "Red_Bubble" at index 2.
constexpr const char* kColourTemplates[4] = {"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble"};

engine::Pool& ThePool() { return engine::Pools::Get(Bubble::kPoolName); }

// Accepts null, so callers can pass a reference's get() straight in.
bool Spawned(GameObject* o) { return o && ThePool().IsSpawned(*o); }

// Does nothing for an object that is null or already back in the pool, so a second return is
// harmless. The object goes under the pool's root first, so it does not stay a child of whatever
// held it during play.
void ToPool(GameObject* o) {
  if (!Spawned(o)) return;
  o->transform().SetParent(&ThePool().root().transform(), true);
  ThePool().Despawn(*o);
}

void Show(const ObjectRef& ref, bool on) {
  if (GameObject* o = ref.get()) o->SetActive(on);
}

bool Shown(const ObjectRef& ref) {
  GameObject* o = ref.get();
  return o && o->activeSelf();
}

}  // namespace

// Clears what LastFirecracker and the landing calls keep between stages: the two counts that
// CheckShowPopup reads and the pending firing routine.
void GamePlay_EffectManager::Force_Start() {
  LastBubbleCount = 0;
  LastDropBubbleCount = 0;
  // A restart within the last stage's two seconds before its bonus shots must not fire them into the
  // new stage (the firing zeroes the balls).
  StopRoutine("Fire_FireCracker");
}

void GamePlay_EffectManager::AddLastDropBubbleCount() { ++LastDropBubbleCount; }

// The count drops before the gate is asked, so the landing that brings it to 0 is the one that can
// open the popup.
void GamePlay_EffectManager::SetLastBubbleCount() {
  --LastBubbleCount;
  CheckShowPopup();
}

void GamePlay_EffectManager::SetLastDropBubbleCount() {
  --LastDropBubbleCount;
  CheckShowPopup();
}

// Loads the bonus balls but does not fire them: Fire_FireCracker does that after its delay, and
// each landing then comes back through SetLastBubbleCount. The wall goes up here and stays until
// CheckShowPopup takes it down.
void GamePlay_EffectManager::LastFirecracker(int count) {
  FindScene();
  if (GamePlay_BubbleSetter* setter = gamePlay_BubbleSetter.get()) setter->Clear_RemainBubble();
  GamePlay_ShootManager* shoot = gamePlay_ShootManager.get();
  if (shoot) shoot->isDrawAimLine = false;
  if (GamePlay_AimLine* aim = gamePlay_AimLine.get()) aim->DeleteGuideLine();
  if (GamePlay_Canon_Top* canon = gamePlay_Canon_Top.get()) canon->transform().SetLocalEulerAngles({0, 0, 0});
  if (GameObject* wall = Endless_Wall.get(); wall && !wall->activeSelf()) wall->SetActive(true);
  BoardLog::InGame("LastFirecracker = " + std::to_string(count));
  // Set before any ball exists, so a gate check made during the 2 s wait still sees shots to wait
  // for.
  LastBubbleCount = count;

  int firstColour = 0;
  if (shoot) {
    if (Bubble* ready = shoot->mReadyBubble.get(); ready && Spawned(&ready->gameObject())) {
      // The kind is read before the ball returns to the pool, because the first bonus ball repeats
      // the ready ball's colour. A kind outside 1 to 4, such as a special ball, leaves firstColour
      // at 0 and the colour is then drawn at random.
      const int kind = static_cast<int>(ready->CurrentBubbleType);
      if (kind >= 1 && kind <= 4) firstColour = kind;
      ready->isReadyBubble = false;
      ThePool().Despawn(ready->gameObject());
    }
    if (Bubble* next = shoot->mChangeBubble.get(); next && Spawned(&next->gameObject()))
      ThePool().Despawn(next->gameObject());
  }

  // With no balls to fire the gate is tried at once. If dropped board bubbles are still falling,
  // the last of them opens the popup through SetLastDropBubbleCount instead.
  if (count <= 0) {
    if (LastBubbleCount <= 0 && LastDropBubbleCount <= 0) CheckShowPopup();
    return;
  }

  AudioPlay_Manager::InGame_Play_BonusBubble_Time();
  Show(Bonus_BubbleTime, true);
  GameObject* slot = Canon_ShootPos.get();
  const Vec3 at = slot ? slot->transform().position() : Vec3{};
  GamePlay_BubbleSetter* setter = gamePlay_BubbleSetter.get();
  std::vector<ObjectRef> balls;
  for (int i = 0; i < count; ++i) {
    // The upper bound of Range is exclusive, so this draws 1 to 4, matching the four templates.
    const int colour = i == 0 && firstColour != 0 ? firstColour : engine::Random::Range(1, 5);
    GameObject* o = ThePool().HasTemplate(kColourTemplates[colour - 1]) ? ThePool().Spawn(kColourTemplates[colour - 1])
                                                                        : nullptr;
    Bubble* ball = o ? o->GetComponent<Bubble>() : nullptr;
    if (!ball) continue;
    ball->CurrentBubbleType = static_cast<BubbleType>(colour);
    ball->SetBubbleImg();
    if (ball->mCircleCollider2D) ball->mCircleCollider2D->SetRadius(0.2f);
    // CheckShowPopup looks for this mark to count a ball that returned to the pool without
    // reporting its landing.
    ball->isLastBubble = true;
    GameObject* holder = ball->DropingBubbles_Transform.get();
    // The ball's own holder comes first and the setter's is the fallback. The sweep in
    // CheckShowPopup searches only the children of the setter's holder.
    if (!holder && setter) holder = setter->DropingBubble_Set_Transform.get();
    if (holder) o->transform().SetParent(&holder->transform(), true);
    // The balls all wait on the same spot, and the first is set one unit apart in z. The world
    // position is written after the parent change, so the holder's own placement does not shift
    // it.
    o->transform().SetPosition({at.x, at.y, i == 0 ? -201.0f : -200.0f});
    if (ball->obstacle_Img) ball->obstacle_Img->gameObject().SetActive(false);
    balls.emplace_back(o);
  }
  AudioPlay_Manager::LastFire_Before();
  // Started under the name that Force_Start stops; the two strings must stay the same.
  StartRoutine("Fire_FireCracker", Fire_FireCracker(std::move(balls)));
}

// Takes the list by value, so the references live in the routine across the wait.
engine::Routine GamePlay_EffectManager::Fire_FireCracker(std::vector<ObjectRef> balls) {
  co_await engine::Seconds(kFireDelay);
  Show(Bonus_BubbleTime, false);
  for (const ObjectRef& ref : balls) {
    // Drawn from -30 to 30 inclusive, hence the + 1.
    const int degrees = engine::Random::Range(-kMaxTilt, kMaxTilt + 1);
    // Resolved only now, since a ball may have gone during the wait; such an entry is skipped.
    GameObject* o = ref.get();
    Bubble* ball = o ? o->GetComponent<Bubble>() : nullptr;
    if (!ball) continue;
    const float a = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
    if (ball->mCircleCollider2D) ball->mCircleCollider2D->SetIsTrigger(false);
    if (ball->Bubble_rigidbody2D) {
      // A kinematic body does not respond to forces, so this has to come before AddForce.
      ball->Bubble_rigidbody2D->SetIsKinematic(false);
      // The push is always 500 long and only its direction changes. At 0 degrees it is (0, 500);
      // at 30 degrees it is about (-250, 433), so positive angles lean left.
      ball->Bubble_rigidbody2D->AddForce({-kFirePush * std::sin(a), kFirePush * std::cos(a)});
    }
  }
  AudioPlay_Manager::LastFire_After();
  AudioPlay_Manager::InGame_Clear_Play();
  if (GamePlay_ShootManager* shoot = gamePlay_ShootManager.get()) {
    shoot->ballCount = 0;
    shoot->Ball_Count_Kathy = 0;
    if (shoot->Ball_Count_Text) shoot->Ball_Count_Text->SetText("0");
    if (shoot->Ball_Count_Kathy_Text) shoot->Ball_Count_Kathy_Text->SetText("(+" + std::to_string(0) + ")");
  }
  if (GameObject* muzzle = Canon_TopPos.get()) {
    if (ThePool().HasTemplate("Eff_Congratulations")) {
      GameObject* eff = ThePool().Spawn("Eff_Congratulations", muzzle->transform().position());
      if (auto* p = eff->GetComponentInChildren<engine::ParticleEmitter>()) p->Play();
      StartRoutine("ResetItem", ResetItem(ObjectRef(eff), kCongratulationsTime));
    }
  }
}

// Called after every landing, so it returns early until the stage is won and both counts are down.
// When each count is 2 or less, it also sweeps the holder for stragglers. With 2 bonus balls and 1
// dropped bubble outstanding, all three back in the pool but still marked under the holder, the
// sweep brings both counts to 0 and the popup opens in the same call.
void GamePlay_EffectManager::CheckShowPopup() {
  if (GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_SUCCESS) return;
  if (LastBubbleCount > 2) return;
  if (LastDropBubbleCount <= 2) {
    // Balls and bubbles that left without reporting count as landed, each once: its mark goes with it.
    GamePlay_BubbleSetter* setter = FindIfEmpty(gamePlay_BubbleSetter, "GamePlay_BubbleSetter");
    GameObject* holder = setter ? setter->DropingBubble_Set_Transform.get() : nullptr;
    if (holder) {
      Transform& t = holder->transform();
      for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        Bubble* b = child.GetComponent<Bubble>();
        // A child still spawned is in flight and will report its own landing, so only those
        // already returned to the pool are counted here.
        if (!b || ThePool().IsSpawned(child)) continue;
        if (b->isLastBubble) {
          b->isLastBubble = false;
          --LastBubbleCount;
        } else if (b->isLastDropBubble) {
          b->isLastDropBubble = false;
          --LastDropBubbleCount;
        }
      }
    }
  }
  // Tests for above 0 rather than for exactly 0, so a count that has gone below 0 does not block
  // the popup.
  if (LastBubbleCount > 0 || LastDropBubbleCount > 0) return;
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  // The blockers come back only in the call that takes the wall down; a later call that gets this
  // far leaves them as they are.
  if (Shown(Endless_Wall)) {
    Show(Endless_Wall, false);
    if (clear)
      for (ObjectRef* b : {&clear->TopBlocker, &clear->TopBlocker_1, &clear->TopBlocker_2, &clear->TopBlocker_3,
                           &clear->TopBlocker_4, &clear->TopBlocker_5})
        Show(*b, true);
  }
  // The clear manager opens the success popup once per stage.
  if (clear) clear->Open_SuccessPopup();
}

void GamePlay_EffectManager::RiseText(ObjectRef& text, engine::TweenRef& rise, engine::TweenRef& fade, float fromY,
                                      float toY, float duration) {
  GameObject* o = text.get();
  if (!o) return;
  if (!o->activeSelf()) o->SetActive(true);
  // A text triggered again mid-rise starts over. The old fade is killed with the rise, or it would
  // go on driving the colour against the new one.
  if (rise.IsActive()) {
    rise.Kill();
    fade.Kill();
  }
  Transform& tr = o->transform();
  const float x = tr.localPosition().x;
  // Only x is kept from the scene; height and depth are reset, so each run starts from the same
  // place however far the last one got.
  tr.SetLocalPosition({x, fromY, kTextZ});
  auto* label = o->GetComponent<engine::TextRenderer>();
  if (label) label->SetColor(engine::Color::White());
  rise = engine::Tweens::LocalMove(tr, {x, toY, kTextZ}, duration).SetEase(engine::Ease::Linear);
  if (label) {
    fade = engine::Tweens::ColorTo(
               *label, [label] { return label->color(); }, [label](engine::Color c) { label->SetColor(c); },
               engine::Color{1, 1, 1, 0}, duration)
               .OnComplete([text] {
                 // Hidden once fully transparent; the next RiseText switches it on again and
                 // restores its colour to white.
                 if (GameObject* t = text.get()) t->SetActive(false);
               });
  } else {
    fade = rise;
  }
}

void GamePlay_EffectManager::Bonus_ComboEffect(int BonusNum) {
  switch (BonusNum) {
    case 1: RiseText(Bonus_Combo_1, currentTween_1, currentalpha_1, kBonusTextFrom, kBonusTextTo, kBonusTextTime); break;
    case 2: RiseText(Bonus_Combo_2, currentTween_2, currentalpha_2, kBonusTextFrom, kBonusTextTo, kBonusTextTime); break;
    case 4: RiseText(Bonus_Combo_4, currentTween_4, currentalpha_4, kBonusTextFrom, kBonusTextTo, kBonusTextTime); break;
    case 5: RiseText(Bonus_Combo_5, currentTween_5, currentalpha_5, kBonusTextFrom, kBonusTextTo, kBonusTextTime); break;
    default: break;
  }
}

void GamePlay_EffectManager::Add_PotScoreEffect(int PotNum) {
  ObjectRef* texts[5] = {&Pot_Score_1, &Pot_Score_2, &Pot_Score_3, &Pot_Score_4, &Pot_Score_5};
  engine::TweenRef* rises[5] = {&currentScoreTween_1, &currentScoreTween_2, &currentScoreTween_3, &currentScoreTween_4,
                                &currentScoreTween_5};
  engine::TweenRef* fades[5] = {&currentScorealpha_1, &currentScorealpha_2, &currentScorealpha_3, &currentScorealpha_4,
                                &currentScorealpha_5};
  // Must stay ahead of the array accesses below, which use PotNum - 1. Pot 3 gives index 2, a rise
  // from 1.02 to 1.44 in 0.8 s.
  if (PotNum < 1 || PotNum > 5) return;
  const int i = PotNum - 1;
  RiseText(*texts[i], *rises[i], *fades[i], kPotTextFrom[i], kPotTextTo[i], kPotTextTime);
}

void GamePlay_EffectManager::StartDelay_Effect(Transform& honeyChip) {
  StartRoutine("HoneyChipFlight", HoneyChipFlight(ObjectRef(&honeyChip.gameObject())));
}

void GamePlay_EffectManager::HoneyChipArrived() {
  GameObject* obj = FindSceneObject("GamePlay_ScoreManager");
  // The points go in before the clear manager hears of the goal. Without a score manager they are
  // skipped, but the goal still arrives.
  if (auto* score = obj ? obj->GetComponent<GamePlay_ScoreManager>() : nullptr) score->AddScore(kArrivalScore);
  if (GamePlay_GameClearManager* cm = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager"))
    cm->GoalArrived(true);
}

// The whole flight takes about 1 s: a 0.4 s pause, 0.2 s growing to 1.5, then 0.4 s of travel. The
// routine itself ends when the travel starts, and the tween callbacks do the rest.
engine::Routine GamePlay_EffectManager::HoneyChipFlight(ObjectRef chip) {
  AudioPlay_Manager::InGame_Play_Get_Bee();
  co_await engine::Seconds(0.4);
  GameObject* o = chip.get();
  if (!o) co_return;
  engine::Tweens::LocalScale(o->transform(), {1.5f, 1.5f, 1.5f}, 0.2f).SetEase(engine::Ease::Linear);
  co_await engine::Seconds(0.2);
  // Resolved again after each wait, because the chip may have been destroyed meanwhile.
  o = chip.get();
  if (!o) co_return;
  Transform& tr = o->transform();
  const Vec3 p = tr.position();
  tr.SetPosition({p.x, p.y, -310});
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  GameObject* goal = clear ? clear->Goal_Img_Port.get() : nullptr;
  if (!goal) goal = FindSceneObject("Goal_Img_Port");
  // Without a goal picture the chip grows and shrinks where it is.
  if (goal) {
    const Vec3 g = goal->transform().position();
    engine::Tweens::Move(tr, {g.x, g.y, g.z - 210}, 0.4f).SetEase(engine::Ease::Linear);
  }
  // Growing to 2 and shrinking to 0 take 0.2 s each, so together they match the 0.4 s move and the
  // chip vanishes as it reaches the goal picture. Arrival hangs on the shrink, not the move, so it
  // also happens when there is no goal picture.
  engine::Tweens::LocalScale(tr, {2, 2, 2}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([this, chip] {
    GameObject* c = chip.get();
    if (!c) return;
    engine::Tweens::LocalScale(c->transform(), {0, 0, 0}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([this, chip] {
      HoneyChipArrived();
      ToPool(chip.get());
    });
  });
}
