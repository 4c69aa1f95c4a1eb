/*
 * Turns queued pointer, key and text events into this frame's input state, and that state into
 * calls to UI handlers. OnBeginFrame clears the last frame's edges, applies at most one queued
 * event and then runs DispatchUI, so handlers see the state of the frame they run in. Both a press
 * and the click test on release go through HitTest, which asks the cameras from front to back. The
 * facades at the end forward to the current world's system, so injected events join the same queue
 * as the rest.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// An inactive object cuts off its whole subtree. A parent is listed before its children and
// siblings keep their order; HitTest relies on this to settle ties at equal z.
void CollectControls(GameObject& obj, std::vector<UIControl*>& out) {
  if (!obj.activeInHierarchy()) return;
  for (auto* c : obj.GetComponents<UIControl>())
    if (c->enabled()) out.push_back(c);
  for (Transform* child : obj.transform().children()) CollectControls(child->gameObject(), out);
}

}  // namespace

InputSystem& InputSystem::Get() {
  World* w = World::Current();
  if (!w) {
    // The function returns a reference, so it has no way to report a missing world to the caller
    // and ends the program instead.
    Log::Error("input needs a world");
    std::abort();
  }
  return Of(*w);
}

InputSystem& InputSystem::Of(World& world) {
  if (auto* s = world.GetSystem<InputSystem>()) return *s;
  return world.AddSystem<InputSystem>(kOrder, world);
}

void InputSystem::QueuePress(Vec2 screen) { queue_.push_back({Kind::Press, screen, KeyCode::Escape, {}}); }

void InputSystem::QueueMove(Vec2 screen) {
  // Only the last queued event is merged, so a move cannot slip past a press or release. Move A,
  // Move B, Release becomes Move B, Release, while Move A, Press, Move B keeps three events.
  if (!queue_.empty() && queue_.back().kind == Kind::Move) {
    queue_.back().pos = screen;
    return;
  }
  queue_.push_back({Kind::Move, screen, KeyCode::Escape, {}});
}

void InputSystem::QueueRelease(Vec2 screen) { queue_.push_back({Kind::Release, screen, KeyCode::Escape, {}}); }

void InputSystem::QueueKey(KeyCode key, bool down) {
  // Index maps an out-of-range key to slot 0, so without this test Count would act as Escape.
  if (key == KeyCode::Count) return;
  queue_.push_back({down ? Kind::KeyDown : Kind::KeyUp, position_, key, {}});
}

void InputSystem::QueueText(std::string text) {
  if (text.empty()) return;
  queue_.push_back({Kind::Text, position_, KeyCode::Escape, std::move(text)});
}

// The pointer position, the wheel, the UI switch and key capture keep their values.
void InputSystem::Reset() {
  queue_.clear();
  text_.clear();
  down_ = pressed_ = released_ = moved_ = false;
  keys_ = {};
  // The control's own flag must be cleared while the reference still leads to it; get() gives null
  // when the control is gone.
  if (auto* c = pressedControl_.get()) c->pressed_ = false;
  pressedControl_.reset();
}

void InputSystem::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::Press:
      position_ = e.pos;
      // A press while the pointer is already down only moves it and raises no second edge. In the
      // same way a release without a press raises none.
      if (!down_) down_ = pressed_ = true;
      break;
    case Kind::Move:
      position_ = e.pos;
      break;
    case Kind::Release:
      position_ = e.pos;
      if (down_) {
        down_ = false;
        released_ = true;
      }
      break;
    case Kind::KeyDown: {
      KeyState& k = keys_[Index(e.key)];
      // Repeated down events for a held key are ignored, so pressed is true in one frame per
      // stroke.
      if (!k.down) k.down = k.pressed = true;
      break;
    }
    case Kind::Text:
      text_ = e.text;
      break;
    case Kind::KeyUp: {
      KeyState& k = keys_[Index(e.key)];
      if (k.down) {
        k.down = false;
        k.released = true;
      }
      break;
    }
  }
}

// Edges live for one frame. A queued tap gives pressed and down in the first frame, then released
// without down in the second.
void InputSystem::OnBeginFrame() {
  pressed_ = released_ = false;
  // Wheel notches do not wait in the queue: everything added since the last frame arrives at once,
  // even with older events still queued.
  wheel_ = wheelPending_;
  wheelPending_ = 0;
  for (auto& k : keys_) k.pressed = k.released = false;
  text_.clear();
  Vec2 before = position_;
  if (!queue_.empty()) {
    Event e = queue_.front();
    queue_.pop_front();
    Apply(e);
  }
  // Positions are compared, so a press at a new place also counts as a move, and a move to the
  // same point does not.
  moved_ = !(position_ == before);
  DispatchUI();
}

UIControl* InputSystem::HitTest(Vec2 screen) const {
  auto* rs = world_.GetSystem<RenderSystem>();
  std::vector<Camera*> cams;
  // One registered UI camera is enough to rule out the main camera, even when it is disabled or
  // not drawing. The list then stays empty and nothing is hit.
  bool anyUICamera = rs && !rs->uiCameras().empty();
  if (anyUICamera) {
    for (UICamera* u : rs->uiCameras())
      if (u->isActiveAndEnabled())
        if (Camera* c = u->camera(); c && c->isDrawing()) cams.push_back(c);
  } else if (Camera* m = rs ? rs->mainCamera() : nullptr) {
    cams.push_back(m);
  }
  bool defaultCamera = !anyUICamera && cams.empty();
  if (cams.empty() && !defaultCamera) return nullptr;
  // Greater depth comes first, and cameras of equal depth keep their listed order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() > b->depth(); });

  std::vector<UIControl*> controls;
  for (GameObject* root : world_.roots()) CollectControls(*root, controls);
  if (controls.empty()) return nullptr;

  // The smallest z wins, and a tie goes to the later control: with z values 2, 1, 1 the third is
  // picked. A null camera skips the layer test.
  auto pick = [&](Vec2 worldPoint, const Camera* cam) -> UIControl* {
    UIControl* best = nullptr;
    float bestZ = 0;
    // Hierarchy order: at equal z a later control lies in front.
    for (UIControl* c : controls) {
      if (cam && !cam->Sees(c->layer())) continue;
      if (!c->Contains(worldPoint)) continue;
      float z = c->transform().position().z;
      if (!best || z <= bestZ) best = c, bestZ = z;
    }
    return best;
  };
  if (defaultCamera) {
    // Without a camera the screen centre is the world origin. On an 800 x 600 screen with k = 100,
    // the point (500, 300) becomes (1, 0).
    float k = Camera::ScreenPixelsPerUnit(Camera::kDefaultNativeResolution, Camera::kDefaultPixelsPerUnit);
    return pick({(screen.x - Screen::width() * 0.5f) / k, (screen.y - Screen::height() * 0.5f) / k}, nullptr);
  }
  // Camera order outranks z: a hit through a front camera ends the search, even if a camera behind
  // it sees a control with smaller z.
  for (Camera* cam : cams) {
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (UIControl* hit = pick({w.x, w.y}, cam)) return hit;
  }
  return nullptr;
}

// Unlike HitTest, this uses the default framing when UI cameras exist but none that is active and
// drawing sees the layer.
Vec2 InputSystem::ScreenToUIWorld(Vec2 screen, int layer) const {
  auto* rs = world_.GetSystem<RenderSystem>();
  const Camera* best = nullptr;
  if (rs && !rs->uiCameras().empty()) {
    for (UICamera* u : rs->uiCameras())
      if (u->isActiveAndEnabled())
        if (Camera* c = u->camera(); c && c->isDrawing() && c->Sees(layer))
          if (!best || c->depth() > best->depth()) best = c;
  } else if (rs) {
    best = rs->mainCamera();
  }
  if (best) {
    Vec3 w = best->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
  }
  float k = Camera::ScreenPixelsPerUnit(Camera::kDefaultNativeResolution, Camera::kDefaultPixelsPerUnit);
  return {(screen.x - Screen::width() * 0.5f) / k, (screen.y - Screen::height() * 0.5f) / k};
}

void InputSystem::DispatchUI() {
  // Cleared before onPress runs, so a CancelClick made in that handler holds until the release.
  if (pressed_) clickCancelled_ = false;
  if (pressed_ && uiEnabled_) {
    if (UIControl* hit = HitTest(position_)) {
      pressedControl_ = Ref<UIControl>(hit);
      hit->pressed_ = true;
      if (hit->interactable_) hit->onPress.Invoke();
    }
  }
  if (released_) {
    UIControl* ctl = pressedControl_.get();
    // Dropped before the handlers run, so pressedControl() is already null inside onRelease.
    pressedControl_.reset();
    if (!ctl) return;
    ctl->pressed_ = false;
    // Only a control still in play hears its release; a click needs the pointer still on it.
    if (!ctl->isActiveAndEnabled()) return;
    // Tested before onRelease, because that handler may move or hide controls and so change what
    // lies under the pointer.
    bool over = uiEnabled_ && HitTest(position_) == ctl;
    // onRelease may destroy the control, so it is reached again through the reference before the
    // click.
    Ref<UIControl> keep(ctl);
    if (ctl->interactable_) ctl->onRelease.Invoke();
    UIControl* still = keep.get();
    if (over && !clickCancelled_ && still && still->interactable_ && still->isActiveAndEnabled()) still->onClick.Invoke();
  }
}

// ---- Static facades ----

bool Input::GetMouseButtonDown(int button) { return button == 0 && InputSystem::Get().pointerPressedThisFrame(); }
bool Input::GetMouseButton(int button) { return button == 0 && InputSystem::Get().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && InputSystem::Get().pointerReleasedThisFrame(); }
Vec3 Input::mousePosition() {
  Vec2 p = InputSystem::Get().pointerPosition();
  return {p.x, p.y, 0};
}
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Get().keyDown(key); }
bool Input::GetKey(KeyCode key) { return InputSystem::Get().keyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Get().keyUp(key); }

int Input::touchCount() {
  auto& in = InputSystem::Get();
  // The release frame still counts one touch; otherwise a caller looping over touches would miss
  // the Ended phase.
  return (in.pointerHeld() || in.pointerReleasedThisFrame()) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  auto& in = InputSystem::Get();
  Touch t;
  t.fingerId = index;
  t.position = in.pointerPosition();
  // Began and Ended are tested before Moved because a press or release at a new place sets the
  // moved flag too.
  t.phase = in.pointerPressedThisFrame() ? TouchPhase::Began
            : in.pointerReleasedThisFrame() ? TouchPhase::Ended
            : in.pointerMovedThisFrame()    ? TouchPhase::Moved
                                            : TouchPhase::Stationary;
  return t;
}

void Input::InjectPress(Vec2 screen) { InputSystem::Get().QueuePress(screen); }
void Input::InjectMove(Vec2 screen) { InputSystem::Get().QueueMove(screen); }
void Input::InjectRelease(Vec2 screen) { InputSystem::Get().QueueRelease(screen); }
void Input::InjectWheel(float notches) { InputSystem::Get().QueueWheel(notches); }
void Input::InjectTap(Vec2 screen) {
  auto& in = InputSystem::Get();
  in.QueuePress(screen);
  in.QueueRelease(screen);
}
void Input::InjectKey(KeyCode key) {
  auto& in = InputSystem::Get();
  in.QueueKey(key, true);
  in.QueueKey(key, false);
}
void Input::InjectText(std::string text) { InputSystem::Get().QueueText(std::move(text)); }

bool UIInput::enabled() { return InputSystem::Get().uiEnabled(); }
void UIInput::SetEnabled(bool on) { InputSystem::Get().SetUIEnabled(on); }
UIControl* UIInput::HitTest(Vec2 screen) { return InputSystem::Get().HitTest(screen); }
bool UIInput::IsPointerOverControl() {
  auto& in = InputSystem::Get();
  // This ignores the UI switch, so it can be true while controls take no presses.
  return in.HitTest(in.pointerPosition()) != nullptr;
}
UIControl* UIInput::pressedControl() { return InputSystem::Get().pressedControl(); }

}  // namespace engine
