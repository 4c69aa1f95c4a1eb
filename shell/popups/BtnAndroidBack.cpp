/*
 * Passes goTarget on when Escape is pressed, but only while no close button is registered. Add and
 * Remove just queue a change stamped with the current frame; setObj settles the queue and returns
 * the live objects. All instances share one registry.
 */
#include "shell/popups/BtnAndroidBack.h"

#include <algorithm>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "shell/popups/BtnCloseTarget.h"
#include "shell/popups/BtnPopupTarget.h"

namespace {

struct Change {
  engine::ObjectRef object;
  bool add = false;
  int64_t frame = 0;
};

struct Registry {
  std::vector<engine::ObjectRef> objects;
  std::vector<Change> pending;
};

Registry& Reg() {
  static Registry r;
  return r;
}

int64_t FrameNow() {
  engine::World* w = engine::World::Current();
  return w ? w->clock().frameCount() : 0;
}

// Applies, in order, the changes asked for in earlier frames, and drops objects that are gone.
void Settle() {
  Registry& r = Reg();
  const int64_t now = FrameNow();
  // Changes from the current frame wait: a button removed in frame 10 still counts in frame 10 and
  // is gone in frame 11, so the key press that removed it does not also trigger Update here. The
  // stable partition keeps the order of requests, so an add followed by a remove ends with the
  // object absent.
  auto due = std::stable_partition(r.pending.begin(), r.pending.end(), [now](const Change& c) { return c.frame < now; });
  for (auto it = r.pending.begin(); it != due; ++it) {
    auto found = std::find(r.objects.begin(), r.objects.end(), it->object);
    if (it->add && found == r.objects.end()) r.objects.push_back(it->object);
    if (!it->add && found != r.objects.end()) r.objects.erase(found);
  }
  r.pending.erase(r.pending.begin(), due);
  std::erase_if(r.objects, [](const engine::ObjectRef& o) { return o.get() == nullptr; });
}

}  // namespace

void BtnAndroidBack::Add(BtnCloseTarget& button) { Reg().pending.push_back({button.gameObject(), true, FrameNow()}); }

void BtnAndroidBack::Remove(BtnCloseTarget& button) {
  Reg().pending.push_back({button.gameObject(), false, FrameNow()});
}

std::vector<engine::GameObject*> BtnAndroidBack::setObj() {
  Settle();
  std::vector<engine::GameObject*> out;
  for (const engine::ObjectRef& o : Reg().objects) out.push_back(o.get());
  return out;
}

void BtnAndroidBack::ResetForTests() { Reg() = Registry{}; }

void BtnAndroidBack::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (!setObj().empty()) return;
  BtnPopupTarget::PopupTarget(goTarget.get());
}
