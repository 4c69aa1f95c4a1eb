/*
 * Counts running long operations from messages and turns the count into an overlay and a UI input
 * lock. Each enabled indicator listens on the one shared broker and keeps its own count; a stream
 * derived from it drives Show. The loading animation is independent of this and rotates a list of
 * frames.
 */
#include "shell/popups/Indicator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"

namespace {
std::vector<Indicator*>& Enabled() {
  static std::vector<Indicator*> list;
  return list;
}
}  // namespace

engine::MessageBroker& Indicator::indicatorBroker() {
  static engine::MessageBroker broker;
  return broker;
}

int Indicator::BusyCount() {
  engine::World* w = engine::World::Current();
  int total = 0;
  for (Indicator* i : Enabled())
    if (&i->world() == w) total += i->count.Value();
  return total;
}

void Indicator::Start() {
  busy_ = count.Select([](int n) { return n > 0; });
  shown_ = busy_.Subscribe([this](bool busy) { Show(busy); });
  count = 0;
}

void Indicator::Show(bool busy) {
  if (engine::GameObject* o = goTarget.get()) o->SetActive(busy);
  engine::InputSystem::Of(world()).SetUIEnabled(!busy);
}

void Indicator::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
  // A surplus Dec at 0 stays at 0, so the next Inc gives 1 and the overlay still appears.
  messages_ = indicatorBroker().Receive<Msg>([this](const Msg& m) { count = std::max(0, count.Value() + (m.inc ? 1 : -1)); });
}

void Indicator::OnDisable() {
  messages_ = {};
  // Set while shown_ is still subscribed, so that Show(false) can hide the overlay and give the
  // input back.
  count = 0;
  std::erase(Enabled(), this);
}

void Indicator::OnDestroy() {
  std::erase(Enabled(), this);
  shown_ = {};
}

void IndicatorLoadingAni::Awake() {
  listAni.clear();
  for (const engine::ObjectRef& o : goAni)
    if (o) listAni.push_back(o);
}

void IndicatorLoadingAni::Update() {
  if (listAni.empty()) return;
  updateTime += engine::Time::deltaTime();
  if (updateTime < delta) return;
  // With a delta of 0.1, a frame of 0.25 s moves one step on, not two.
  updateTime = 0;
  for (const engine::ObjectRef& o : listAni)
    if (engine::GameObject* g = o.get()) g->SetActive(false);
  // Copied before the erase destroys the element; A, B, C shows A and becomes B, C, A.
  engine::ObjectRef first = listAni.front();
  if (engine::GameObject* g = first.get()) g->SetActive(true);
  listAni.erase(listAni.begin());
  listAni.push_back(first);
}
