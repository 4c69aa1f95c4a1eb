#pragma once
#include <array>
#include <deque>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"

namespace engine {

/// Keys the game reads. Escape is the device's Back key; BackQuote opens the debug console.
enum class KeyCode { Escape = 0, Return, Space, Backspace, BackQuote, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// The primary pointer as a touch.
struct Touch {
  int fingerId = 0;
  Vec2 position;  ///< screen pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Stationary;
};

/// Input of a world (order 100): the mouse as the primary touch and a few keys. Events (from the window
/// or injected by a script) are queued and applied at the start of a frame, one per frame, so that a
/// press, a move and a release queued together are seen in three frames, in order. Consecutive queued
/// moves merge into one. Then the UI controls are hit-tested and their press, release and click handlers
/// run (still at the start of the frame, before Update).
class InputSystem : public System {
 public:
  static constexpr int kOrder = 100;
  /// The current world's input, added when absent.
  static InputSystem& Get();
  static InputSystem& Of(World& world);
  explicit InputSystem(World& world) : world_(world) {}

  // Queueing (screen coordinates: pixels of the play area from the bottom-left).
  void QueuePress(Vec2 screen);
  void QueueMove(Vec2 screen);
  void QueueRelease(Vec2 screen);
  void QueueKey(KeyCode key, bool down);
  /// Typed text (UTF-8), as the window's text input delivers it: one event, applied at the start of a
  /// frame like the others.
  void QueueText(std::string text);
  /// A turn of the mouse wheel, in notches (positive away from the user); added up until the next frame.
  void QueueWheel(float notches) { wheelPending_ += notches; }
  /// Queued events not yet applied.
  size_t pendingEvents() const { return queue_.size(); }
  /// Drops queued events and releases the pointer and keys at once (without calling UI handlers).
  void Reset();

  // Pointer state of this frame.
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  /// Down now (true in the frame of the press, false in the frame of the release).
  bool pointerHeld() const { return down_; }
  Vec2 pointerPosition() const { return position_; }
  bool pointerMovedThisFrame() const { return moved_; }
  /// The wheel's notches of this frame (positive away from the user).
  float wheelThisFrame() const { return wheel_; }
  bool keyDown(KeyCode k) const { return !keysCaptured_ && keys_[Index(k)].pressed; }
  bool keyHeld(KeyCode k) const { return !keysCaptured_ && keys_[Index(k)].down; }
  bool keyUp(KeyCode k) const { return !keysCaptured_ && keys_[Index(k)].released; }
  /// The text typed this frame ("" for none).
  const std::string& textThisFrame() const { return text_; }

  // Keyboard capture: while a text field has the keyboard, the game's key reads (keyDown, keyHeld,
  // keyUp and the Input facade) see no key, so Escape typed into the field is not also the Back key;
  // the field reads the keys through capturedKey*.
  bool keysCaptured() const { return keysCaptured_; }
  void SetKeysCaptured(bool on) { keysCaptured_ = on; }
  bool capturedKeyDown(KeyCode k) const { return keys_[Index(k)].pressed; }

  // UI.
  /// The one switch that blocks all UI input: while off no control takes a press or a click (a release
  /// still reaches the control that took the press before the switch went off).
  bool uiEnabled() const { return uiEnabled_; }
  void SetUIEnabled(bool on) { uiEnabled_ = on; }
  /// The front-most control under a screen point through the UI cameras that take touches; nullptr when
  /// none. Ignores the UI switch (callers ask for it separately).
  UIControl* HitTest(Vec2 screen) const;
  /// The control that took the press being held; nullptr when none or when it is gone.
  UIControl* pressedControl() const { return pressedControl_.get(); }
  /// Turns the press being held into one that clicks nothing: its control still hears the release. A
  /// scrolling list calls it once a press has moved far enough to be a drag.
  void CancelClick() { clickCancelled_ = true; }
  /// The world point under a screen point as the UI controls of `layer` are hit: through the front-most
  /// UI camera that sees the layer (the main camera, or the default framing, when there is no UI camera).
  Vec2 ScreenToUIWorld(Vec2 screen, int layer = 0) const;

  void OnBeginFrame() override;

 private:
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text };
  struct Event {
    Kind kind;
    Vec2 pos;
    KeyCode key = KeyCode::Escape;
    std::string text;
  };
  struct KeyState {
    bool down = false, pressed = false, released = false;
  };
  static size_t Index(KeyCode k) { return static_cast<size_t>(k) < keys_size ? static_cast<size_t>(k) : 0; }
  static constexpr size_t keys_size = static_cast<size_t>(KeyCode::Count);
  void Apply(const Event& e);
  void DispatchUI();

  World& world_;
  std::deque<Event> queue_;
  bool down_ = false, pressed_ = false, released_ = false, moved_ = false;
  Vec2 position_{};
  std::array<KeyState, keys_size> keys_{};
  bool uiEnabled_ = true;
  Ref<UIControl> pressedControl_;
  bool clickCancelled_ = false;
  float wheelPending_ = 0, wheel_ = 0;
  std::string text_;
  bool keysCaptured_ = false;
};

/// Static reads of the current world's input, as game code uses them. Positions are screen pixels of
/// the play area from the bottom-left; button 0 is the primary pointer (mouse or touch).
struct Input {
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// 1 while the pointer is down or in the frame it was released, else 0.
  static int touchCount();
  static Touch GetTouch(int index);

  // Injection for scripts and tests: queued, applied at the start of the following frames.
  static void InjectPress(Vec2 screen);
  static void InjectMove(Vec2 screen);
  static void InjectRelease(Vec2 screen);
  /// A turn of the mouse wheel by `notches` (positive away from the user).
  static void InjectWheel(float notches);
  /// A press and a release at one point (two frames).
  static void InjectTap(Vec2 screen);
  /// A key press and release (two frames).
  static void InjectKey(KeyCode key);
  /// Typed text (one frame).
  static void InjectText(std::string text);
};

/// Static access to the UI side of the current world's input.
struct UIInput {
  static bool enabled();
  static void SetEnabled(bool on);
  /// The front-most control under a screen point (see InputSystem::HitTest).
  static UIControl* HitTest(Vec2 screen);
  /// Whether the pointer lies on a control now.
  static bool IsPointerOverControl();
  static UIControl* pressedControl();
};

}  // namespace engine
