/*
 * Turns points into a gauge position, star awards and lit markers. Force_Start comes first in a
 * stage, since the gauge, the awards and GetStarCount all compare against the thresholds that
 * Managed_Start loads. From then on AddScore drives everything: text, mask tween, then
 * StarGetEffect, which may start the award routine: shine, wait, star flight, markers lit on
 * arrival. The award flags only record which effects have been started; the star count and the lit
 * markers are worked out from Current_Score, so the count can run ahead of the animation. Effects
 * come from one named pool and hang under Effect_Set, where the next Force_Start collects
 * leftovers.
 */
#include "stage/GamePlay_ScoreManager.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "board/BoardLog.h"
#include "board/GamePlayDatas.h"
#include "board/GameUtils.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

namespace {

constexpr const char* kPoolName = "PoolManager";
// Star_Get_Effect starts the routine under this name and Force_Start stops it by the same name, so
// both must use this constant.
constexpr const char* kRoutineName = "Star_MoveTo_ScorePosition";
// The gauge's length in the mask's local units, and the mask's place when the gauge is empty.
constexpr float kGaugeLength = 2.23f;
constexpr float kGaugeEmptyX = -0.3f;
constexpr float kGaugeSeconds = 0.3f;
constexpr float kDefaultFullScore = 3000;
constexpr float kDefaultScores[3] = {1000, 2000, 3000};

engine::Pool& ThePool() { return engine::Pools::Get(kPoolName); }

void SetShown(const ObjectRef& ref, bool on) {
  if (GameObject* o = ref.get()) o->SetActive(on);
}

// Moves along x only, keeping y and z as the scene set them; an unset reference is skipped.
void SetLocalX(const ObjectRef& ref, float x) {
  if (GameObject* o = ref.get()) {
    Vec3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({x, p.y, p.z});
  }
}

void StopParticles(GameObject& o) {
  if (auto* p = o.GetComponentInChildren<engine::ParticleEmitter>()) p->Stop();
}

// Returns an object to the pool while the pool still has it out.
void ReturnIfSpawned(GameObject& o) {
  // An effect can be returned by the stage start and again by its own late callback; the check
  // makes the second return do nothing.
  if (ThePool().IsSpawned(o)) ThePool().Despawn(o);
}

// Gives null when the pool has no such template, so every caller has to cope without the effect.
GameObject* SpawnIfKnown(const char* name, engine::Transform* parent) {
  engine::Pool& pool = ThePool();
  return pool.HasTemplate(name) ? pool.Spawn(name, parent) : nullptr;
}

bool IsPortrait() {
  const auto o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}

// The place of the k-th star effect (k 1 to 3): nearer the camera for a later star.
Vec3 EffectPlace(int k) { return {0, 0, k >= 3 ? -330.0f : k == 2 ? -340.0f : -350.0f}; }

// The star point of the current stage record: 0 when the record has none, and 0 (logged) when it is
// empty or not a number.
float StarPoint(const std::optional<std::string>& text, const char* field) {
  // A missing field is a normal zero and stays silent; only text that is present but unreadable is
  // logged.
  if (!text) return 0;
  if (std::optional<float> v = GamePlay_ScoreManager::ParseStarPoint(text)) return *v;
  BoardLog::DataWarning(std::string("stage ") + std::to_string(GamePlayDatas::currentPlayLevel) + ": " + field +
                        " \"" + text.value_or("") + "\" is not a number, read as 0");
  return 0;
}

}  // namespace

std::optional<float> GamePlay_ScoreManager::ParseStarPoint(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string& s = *text;
  size_t from = s.find_first_not_of(" \t");
  size_t to = s.find_last_not_of(" \t");
  // Text made only of blanks ends here, before the npos positions could be used for pointers.
  if (from == std::string::npos) return std::nullopt;
  const char* first = s.data() + from;
  const char* last = s.data() + to + 1;
  // std::from_chars accepts a minus sign but no plus sign, so "+1500" is read from its first
  // digit.
  if (*first == '+') ++first;
  float v = 0;
  auto [end, ec] = std::from_chars(first, last, v);
  // The whole text must be used up, so "1500a" is refused; from_chars also reads "inf" and "nan",
  // which the finite check turns away.
  if (ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

void GamePlay_ScoreManager::Force_Start() {
  // Star effects still under way from the previous stage end here.
  StopRoutine(kRoutineName);
  // The score and the effect count are cleared before Managed_Start, because its marker and gauge
  // steps already read the score and may start an effect.
  Current_Score = 0;
  if (auto* text = Current_Score_txt_Port.get()) text->SetText("0");
  Star_Effect_Count = 0;
  Managed_Start();
  if (GameObject* set = Effect_Set.get()) {
    // Gathered first and returned afterwards, so the child list is not walked while Despawn may be
    // changing it.
    std::vector<GameObject*> spawned;
    for (engine::Transform* child : set->transform().children())
      if (ThePool().IsSpawned(child->gameObject())) spawned.push_back(&child->gameObject());
    for (GameObject* o : spawned) {
      // Ends the flight before the object goes back, so an old tween does not go on moving a
      // pooled star.
      engine::Tweens::Kill(*o);
      ThePool().Despawn(*o);
    }
  }
}

void GamePlay_ScoreManager::Managed_Start() {
  Cleaner();
  float points[3] = {0, 0, 0};
  const Tarvello::LocalData::JSON_GAME* game = GamePlayDatas::JSONGameRootData().game.get();
  if (game) {
    points[0] = StarPoint(game->star_point_1, "star_point_1");
    points[1] = StarPoint(game->star_point_2, "star_point_2");
    points[2] = StarPoint(game->star_point_3, "star_point_3");
  }
  // The defaults replace the record only when all three points are zero; a single non-zero point
  // keeps the record's values as they are. For 800, 1600 and 2400, the full score becomes 2400.
  const bool any = points[0] != 0 || points[1] != 0 || points[2] != 0;
  const float* use = any ? points : kDefaultScores;
  fullScore = points[2] != 0 ? points[2] : kDefaultFullScore;
  SetStarPos(use[0], use[1], use[2]);
  StarOnOff_Real();
  ResetGauge();
}

float GamePlay_ScoreManager::GaugeTop() const { return score_C != 0 ? score_C : fullScore; }

void GamePlay_ScoreManager::SetStarPos(float a, float b, float c) {
  score_A = a;
  score_B = b;
  score_C = c;
  if (score_C == 0 && (score_A != 0 || score_B != 0))
    BoardLog::DataWarning("stage " + std::to_string(GamePlayDatas::currentPlayLevel) +
                          ": star_point_3 is 0, the gauge is laid out for the full score");
  // fullScore is set before the markers are placed, so that a zero three-star score can use it.
  const float top = GaugeTop();
  // Markers share the gauge's scale: with thresholds 1000, 2000 and 3000 the first stands at 1000
  // * 2.23 / 3000, about 0.74, and the third at 2.23. The lit and unlit marker of a star get the
  // same x.
  SetLocalX(star_1_On_Port, score_A * kGaugeLength / top);
  SetLocalX(star_1_Off_Port, score_A * kGaugeLength / top);
  SetLocalX(star_2_On_Port, score_B * kGaugeLength / top);
  SetLocalX(star_2_Off_Port, score_B * kGaugeLength / top);
  SetLocalX(star_3_On_Port, score_C * kGaugeLength / top);
  SetLocalX(star_3_Off_Port, score_C * kGaugeLength / top);
}

void GamePlay_ScoreManager::AddScore(int score) {
  Current_Score += score;
  if (auto* text = Current_Score_txt_Port.get()) text->SetText(GameUtils::InsertComma(Current_Score));
  const float top = GaugeTop();
  const float shown = static_cast<float>(Current_Score);
  // Only the mask is capped: at 3500 points of 3000 it stops at the full position, while the text
  // and the star check use 3500.
  SetGauge(shown > top ? top : shown);
}

int GamePlay_ScoreManager::GetStarCount() const {
  const float s = static_cast<float>(Current_Score);
  // Tested from the top down, so the first threshold met decides: 2500 against 1000, 2000 and 3000
  // gives 2.
  if (s >= score_C) return 3;
  if (s >= score_B) return 2;
  if (s >= score_A) return 1;
  return 0;
}

void GamePlay_ScoreManager::Cleaner() { isStar_1_get = isStar_2_get = isStar_3_get = false; }

void GamePlay_ScoreManager::ResetGauge() {
  // The mask jumps back first; with the tween alone the previous stage's level would slide down
  // over 0.3 s.
  SetLocalX(Score_Guage_Mask_Port, kGaugeEmptyX);
  SetGauge(0);
}

void GamePlay_ScoreManager::SetGauge(float score) {
  if (GameObject* mask = Score_Guage_Mask_Port.get()) {
    engine::Transform& tr = mask->transform();
    Vec3 p = tr.localPosition();
    // At 1500 of 3000 the target x is 1500 * 2.23 / 3000 - 0.3, about 0.815.
    engine::Tweens::LocalMove(tr, {score * kGaugeLength / fullScore + kGaugeEmptyX, p.y, p.z}, kGaugeSeconds)
        .SetEase(engine::Ease::Linear);
  }
  // This check reads Current_Score and not the argument, so AddScore has to update the total
  // before it comes here. It runs even without a mask.
  StarGetEffect();
}

void GamePlay_ScoreManager::StarGetEffect() {
  const float s = static_cast<float>(Current_Score);
  // One award per call. A jump from 0 to 3500 with thresholds 1000, 2000 and 3000 sets the third
  // flag now; the next two calls set the second and then the first.
  if (!isStar_3_get && s >= score_C)
    isStar_3_get = true;
  else if (!isStar_2_get && s >= score_B)
    isStar_2_get = true;
  else if (!isStar_1_get && s >= score_A)
    isStar_1_get = true;
  else
    return;
  Star_Get_Effect();
  AudioPlay_Manager::InGame_Play_Get_Star();
}

void GamePlay_ScoreManager::StarOnOff_Real() {
  const float s = static_cast<float>(Current_Score);
  const int lit = s >= score_C ? 3 : s >= score_B ? 2 : s >= score_A ? 1 : 0;
  SetShown(star_1_On_Port, lit >= 1);
  SetShown(star_2_On_Port, lit >= 2);
  SetShown(star_3_On_Port, lit >= 3);
}

void GamePlay_ScoreManager::Star_Get_Effect() {
  // Raised before the routine starts, because the routine takes its k from this count.
  Star_Effect_Count += 1;
  GameObject* set = Effect_Set.get();
  GameObject* effect = SpawnIfKnown("Eff_scorestar", set ? &set->transform() : nullptr);
  if (effect) {
    effect->transform().SetPosition({0, 0, -200});
    if (auto* p = effect->GetComponentInChildren<engine::ParticleEmitter>()) p->Play();
  }
  // Started even when no effect was spawned: the empty reference skips the shine, and the star
  // still flies after the same wait.
  StartRoutine(kRoutineName, Star_MoveTo_ScorePosition(ObjectRef(effect)));
}

engine::Routine GamePlay_ScoreManager::Star_MoveTo_ScorePosition(ObjectRef effect) {
  // The count is read before the first wait: each effect keeps its own k. A count above 3 (stars
  // awarded again after the flags were cleared mid-stage) flies to the last marker.
  const int k = Star_Effect_Count < 1 ? 1 : Star_Effect_Count > 3 ? 3 : Star_Effect_Count;
  if (GameObject* e = effect.get()) e->transform().SetPosition(EffectPlace(k));
  // With the shared 0.8 s below, the shine lasts 1.0 s for k 1, 1.1 s for k 2 and 1.3 s for k 3.
  if (k == 3) {
    co_await engine::Seconds(0.3);
    co_await engine::Seconds(0.2);
  } else if (k == 2) {
    co_await engine::Seconds(0.1);
    co_await engine::Seconds(0.2);
  } else {
    co_await engine::Seconds(0.2);
  }
  co_await engine::Seconds(0.8);
  // Looked up again after the waits, since the object may have gone in the meantime.
  if (GameObject* e = effect.get()) {
    StopParticles(*e);
    ReturnIfSpawned(*e);
  }

  GameObject* set = Effect_Set.get();
  GameObject* star = SpawnIfKnown("Star_Obj", set ? &set->transform() : nullptr);
  // With no star to fly, the markers are lit here, as no arrival callback will do it.
  if (!star) {
    StarOnOff_Real();
    co_return;
  }
  star->transform().SetPosition(EffectPlace(k));
  // The previous flight shrank the pooled star to zero, so without this reset a reused one would
  // start out invisible.
  star->transform().SetLocalScale({1, 1, 1});
  FlyToMarker(*star, k);
}

void GamePlay_ScoreManager::FlyToMarker(GameObject& star, int k) {
  const ObjectRef& marker = k == 1 ? star_1_On_Port : k == 2 ? star_2_On_Port : star_3_On_Port;
  GameObject* target = marker.get();
  // The callbacks below hold references and look them up when they run, because the component,
  // marker or star may be gone by then.
  engine::Ref<GamePlay_ScoreManager> self(this);
  ObjectRef starRef(&star);
  if (!IsPortrait() || !target) {
    // Without a place to fly to the star goes at once and the markers light.
    ReturnIfSpawned(star);
    StarOnOff_Real();
    return;
  }
  engine::Transform& tr = star.transform();
  const Vec3 to = target->transform().position();
  const ObjectRef markerRef(target);
  engine::Tweens::Move(tr, {to.x, to.y, tr.position().z - 10}, 0.4f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, markerRef] {
        GamePlay_ScoreManager* me = self.get();
        GameObject* m = markerRef.get();
        if (!me || !me->gameObject().activeInHierarchy()) return;
        GameObject* set = me->Effect_Set.get();
        GameObject* get = SpawnIfKnown("Eff_scorestar_get", set ? &set->transform() : nullptr);
        if (get) {
          if (m) get->transform().SetPosition(m->transform().position());
          if (auto* p = get->GetComponentInChildren<engine::ParticleEmitter>()) p->Play();
        }
        AudioPlay_Manager::InGame_Play_Get_Star_Get();
        // Started without kRoutineName, so stopping that routine by name is not aimed at this one.
        if (get) me->StartRoutine(me->ReturnAfter(ObjectRef(get), 0.8f));
      });
  // Growing to double size and shrinking to nothing take 0.2 s each, together the 0.4 s of the
  // move, so the star vanishes as it reaches the marker.
  engine::Tweens::LocalScale(tr, {2, 2, 2}, 0.2f).SetEase(engine::Ease::Linear).OnComplete([self, starRef] {
    GameObject* s = starRef.get();
    if (!s) return;
    engine::Tweens::LocalScale(s->transform(), {0, 0, 0}, 0.2f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, starRef] {
          if (GameObject* s2 = starRef.get()) ReturnIfSpawned(*s2);
          // Lights by score, not by k: if the score already earns three stars, the first arrival
          // lights all three markers.
          if (GamePlay_ScoreManager* me = self.get()) me->StarOnOff_Real();
        });
  });
}

engine::Routine GamePlay_ScoreManager::ReturnAfter(ObjectRef effect, float seconds) {
  co_await engine::Seconds(seconds);
  if (GameObject* e = effect.get()) {
    StopParticles(*e);
    ReturnIfSpawned(*e);
  }
}
