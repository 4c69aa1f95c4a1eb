/*
 * Runs a set of named states: Play looks a state up, Enter applies its child visibility and first
 * sprite, and Advance derives the frame and the timeout from the time since entry. Entering resets
 * time_ and frame_, so playing the current state again restarts it.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Animator::State& Animator::AddState(std::string name) {
  State fresh;
  fresh.name = std::move(name);
  // A replaced state keeps its place in the deque, so the fallback default, the first state, does
  // not shift.
  for (auto& s : states_)
    if (s.name == fresh.name) return s = std::move(fresh);
  states_.push_back(std::move(fresh));
  return states_.back();
}

const Animator::State* Animator::Find(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetSprite(const std::string& name) {
  Transform* t = spriteTarget_.empty() ? &transform() : transform().Find(spriteTarget_);
  if (!t) return;
  if (auto* sr = t->gameObject().GetComponent<SpriteRenderer>()) sr->SetSprite(name);
}

void Animator::Enter(const State& s) {
  current_ = s.name;
  time_ = 0;
  frame_ = -1;
  // Every managed child is active exactly while the current state lists it.
  std::set<std::string, std::less<>> managed;
  for (auto& st : states_) managed.insert(st.show.begin(), st.show.end());
  for (auto& path : managed) {
    if (Transform* child = transform().Find(path)) {
      bool on = std::find(s.show.begin(), s.show.end(), path) != s.show.end();
      if (child->gameObject().activeSelf() != on) child->gameObject().SetActive(on);
    }
  }
  if (!s.sprite.empty()) SetSprite(s.sprite);
  if (!s.frames.empty()) {
    frame_ = 0;
    SetSprite(s.frames[0]);
  }
}

void Animator::Play(std::string_view name) {
  const State* s = Find(name);
  if (!s) {
    if (warned_.insert(std::string(name)).second)
      Log::Warning("animator on \"" + gameObject().name() + "\" has no state \"" + std::string(name) + "\"");
    return;
  }
  State copy = *s;  // entering may run code that adds states
  Enter(copy);
}

void Animator::Start() {
  if (current_.empty() && !states_.empty()) Play(defaultState());
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::Advance(float dt) {
  const State* s = Find(current_);
  if (!s) return;
  time_ += dt;
  if (!s->frames.empty() && s->frameTime > 0) {
    // With frameTime 0.1, four frames and time_ 0.55, n is 5: a looping state shows frame 5 % 4 =
    // 1, a non-looping one stays on the last, 3.
    int n = static_cast<int>(time_ / s->frameTime);
    int count = static_cast<int>(s->frames.size());
    int f = s->loopFrames ? n % count : std::min(n, count - 1);
    if (f != frame_) {
      frame_ = f;
      SetSprite(s->frames[f]);
    }
  }
  if (s->duration > 0 && time_ >= s->duration) {
    std::string next = s->next.empty() ? defaultState() : s->next;
    // Only time_ is reset here, so children and the state's sprite are not applied again. A state
    // that names itself in next goes through Play and a full Enter instead.
    if (next == current_ && s->next.empty()) {
      time_ = 0;  // a timed default state simply restarts
      return;
    }
    Play(next);
  }
}

}  // namespace engine
