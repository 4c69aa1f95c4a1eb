/*
 * Flies honey coins from a start point to a counter. CreateEffHoney publishes a message on one
 * static broker; the manager's subscription passes it to CreateUIEffect, which places the coins
 * and starts a routine that launches them one by one as tweens. Each landing starts a second
 * routine that swaps the start marker for an arrival marker. These steps share the `uiEffect`
 * lists, where one index means the same coin and its two markers.
 */
#include "shell/worldmap/EffectManager.h"

#include <algorithm>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {

constexpr double kTakeOffWait = 0.2;
constexpr float kFirstLegSeconds = 0.3f;
constexpr float kSecondLegSeconds = 0.2f;
constexpr float kFirstLegShare = 0.7f;
constexpr float kLaunchScale = 0.5f;
constexpr float kPeakScale = 3.0f;
constexpr float kLandingNearer = 20.0f;
constexpr float kStartNearer = 5.0f;
constexpr double kEndMarkerSeconds = 1.0;

void SetActive(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

// A short list and an empty reference both give null, so the coin and marker lists may differ in
// length.
engine::GameObject* At(const std::vector<engine::ObjectRef>& refs, size_t i) {
  return i < refs.size() ? refs[i].get() : nullptr;
}

}  // namespace

engine::MessageBroker& EffectManager::effectBroker() {
  static engine::MessageBroker broker;
  return broker;
}

void EffectManager::CreateEffHoney(engine::Vec3 start, int count) { effectBroker().Publish(EffHoney{start, count}); }

void EffectManager::Awake() {
  for (const auto& coin : honeyEffect) SetActive(coin, true);
  for (const auto& marker : honeyEffectStart) SetActive(marker, false);
  for (const auto& marker : honeyEffectEnd) SetActive(marker, false);
}

void EffectManager::OnEnable() {
  subscription_ = effectBroker().Receive<EffHoney>([this](const EffHoney& m) { CreateUIEffect(m.start, m.count); });
}

void EffectManager::OnDisable() { subscription_ = {}; }

void EffectManager::CreateUIEffect(engine::Vec3 start, int count) {
  uiEffect = honeyEffect;
  uiEffectStart = honeyEffectStart;
  uiEffectEnd = honeyEffectEnd;
  uiEnd = honeyEnd;
  TurnOffuiStartAndEndEffect();
  // Zero x and y select the off-screen start whatever z is; any other start moves 5 down the z
  // axis, so (3, 2, 0) becomes (3, 2, -5).
  const engine::Vec3 from =
      start.x == 0 && start.y == 0 ? kOffScreenStart : engine::Vec3{start.x, start.y, start.z - kStartNearer};
  // Must precede the routine, which reads each take-off point back from the coin itself.
  for (const auto& coin : uiEffect)
    if (engine::GameObject* o = coin.get()) o->transform().SetPosition(from);
  StartRoutine(CoCreateUIEffect(count));
}

engine::Routine EffectManager::CoCreateUIEffect(int count) {
  const int coins = static_cast<int>(uiEffect.size());
  // The smaller limit wins: 5 coins with a count of 8 launch 5, and a zero or negative count
  // launches none.
  for (int i = 0; i < coins && i < count; ++i) {
    engine::GameObject* coin = At(uiEffect, static_cast<size_t>(i));
    const engine::Vec3 from = coin ? coin->transform().position() : engine::Vec3{};
    if (engine::GameObject* marker = At(uiEffectStart, static_cast<size_t>(i))) {
      marker->transform().SetPosition(from);
      marker->SetActive(true);
    }
    co_await engine::Seconds(kTakeOffWait);

    // Objects may have gone during the wait, so coin and counter are fetched again; if either is
    // missing, only this coin's flight is skipped.
    coin = At(uiEffect, static_cast<size_t>(i));
    engine::GameObject* counter = uiEnd.get();
    if (!coin || !counter) continue;
    AudioPlay_Manager::Lobby_HoneySpawn();
    const engine::Vec3 end = counter->transform().position();
    const engine::Vec3 to{end.x, end.y, end.z - kLandingNearer};
    // From (0, 0, 0) to (10, 0, -20) the midpoint is (7, 0, -14): 70% of the way in 0.3 s, then
    // the rest in 0.2 s, so the coin slows before landing.
    const engine::Vec3 mid = from + (to - from) * kFirstLegShare;
    engine::Transform& tr = coin->transform();
    tr.SetLocalScale({kLaunchScale, kLaunchScale, 1});
    // Each Join runs beside the Append before it: the coin grows from 0.5 to 3 on the first leg
    // and shrinks to 1 on the second. The loop does not wait for the 0.5 s flight, so coins
    // leaving 0.2 s apart overlap in the air.
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Move(tr, mid, kFirstLegSeconds).SetEase(engine::Ease::Linear));
    seq.Join(engine::Tweens::LocalScale(tr, {kPeakScale, kPeakScale, 1}, kFirstLegSeconds).SetEase(engine::Ease::Linear));
    seq.Append(engine::Tweens::Move(tr, to, kSecondLegSeconds)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([this, i] { CreateUIEffect_End(i); }));
    seq.Join(engine::Tweens::LocalScale(tr, {1, 1, 1}, kSecondLegSeconds).SetEase(engine::Ease::Linear));
    seq.SetTarget(*this);
  }
}

void EffectManager::CreateUIEffect_End(int index) {
  // The tweens outlive the manager's object being switched off; the routines do not.
  if (!isActiveAndEnabled()) return;
  StartRoutine(CoEffectEnd(index));
}

engine::Routine EffectManager::CoEffectEnd(int index) {
  AudioPlay_Manager::Lobby_HoneyDespawn();
  const size_t i = static_cast<size_t>(index);
  if (engine::GameObject* marker = At(uiEffectStart, i)) marker->SetActive(false);
  engine::GameObject* arrival = At(uiEffectEnd, i);
  if (arrival) {
    if (engine::GameObject* coin = At(uiEffect, i)) arrival->transform().SetPosition(coin->transform().position());
    arrival->SetActive(true);
  }
  co_await engine::Seconds(kEndMarkerSeconds);
  // Fetched again because the marker may have gone during the one-second wait.
  if ((arrival = At(uiEffectEnd, i))) arrival->SetActive(false);
}

void EffectManager::TurnOffuiStartAndEndEffect() {
  for (const auto& marker : uiEffectStart) SetActive(marker, false);
  for (const auto& marker : uiEffectEnd) SetActive(marker, false);
}
