#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
void Frame(World& w) { w.Step(1.0 / 60); }
}  // namespace

// Queued events take effect one per frame, in order, so a press, a drag and a release are each seen.
TEST(InputSystem, QueuedEventsApplyOnePerFrame) {
  World w;
  Input::InjectPress({100, 200});
  Input::InjectMove({150, 250});
  Input::InjectMove({160, 260});  // merges with the move before
  Input::InjectRelease({170, 270});
  EXPECT_EQ(InputSystem::Get().pendingEvents(), 3u);

  struct Expect {
    bool down, held, up;
    Vec3 pos;
    TouchPhase phase;
    int touches;
  };
  const Expect frames[] = {
      {true, true, false, {100, 200, 0}, TouchPhase::Began, 1},
      {false, true, false, {160, 260, 0}, TouchPhase::Moved, 1},
      {false, false, true, {170, 270, 0}, TouchPhase::Ended, 1},
      {false, false, false, {170, 270, 0}, TouchPhase::Stationary, 0},
  };
  for (const Expect& e : frames) {
    Frame(w);
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
    EXPECT_EQ(Input::GetMouseButton(0), e.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
    EXPECT_EQ(Input::mousePosition(), e.pos);
    EXPECT_EQ(Input::touchCount(), e.touches);
    EXPECT_EQ(Input::GetTouch(0).phase, e.phase);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
  }
}

TEST(InputSystem, EscapeIsDownForOneFrameThenUp) {
  World w;
  Input::InjectKey(KeyCode::Escape);
  Frame(w);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Frame(w);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Frame(w);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}

// Input is read before Update, so a component sees this frame's press in its Update.
TEST(InputSystem, ComponentsSeeThePressInTheSameFrame) {
  struct Reader : Component {
    int presses = 0;
    Vec3 at;
    void Update() override {
      if (Input::GetMouseButtonDown(0)) ++presses, at = Input::mousePosition();
    }
  };
  World w;
  auto& r = w.CreateObject("reader").AddComponent<Reader>();
  Input::InjectTap(Screen::FromWindow({10, 20}));
  Frame(w);
  EXPECT_EQ(r.presses, 1);
  EXPECT_EQ(r.at, (Vec3{10, 940, 0}));
  Frame(w);
  Frame(w);
  EXPECT_EQ(r.presses, 1);
}

TEST(InputSystem, ResetDropsQueuedEventsAndReleasesAtOnce) {
  World w;
  Input::InjectPress({1, 1});
  Frame(w);
  Input::InjectRelease({1, 1});
  InputSystem::Get().Reset();
  Frame(w);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(InputSystem::Get().pendingEvents(), 0u);
}

// Typed text is one queued event: seen in its own frame only, in order with the keys. While a text
// field holds the keyboard the game's key reads see nothing, the field's own reads still see the key.
TEST(InputSystem, TypedTextIsOneFrameEventAndCapturedKeysAreHiddenFromTheGame) {
  World w;
  InputSystem& in = InputSystem::Get();
  Input::InjectText("ab");
  Input::InjectKey(KeyCode::Return);
  Input::InjectText("");  // nothing typed: no event
  EXPECT_EQ(in.pendingEvents(), 3u);
  Frame(w);
  EXPECT_EQ(in.textThisFrame(), "ab");
  in.SetKeysCaptured(true);
  Frame(w);
  EXPECT_EQ(in.textThisFrame(), "");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(in.capturedKeyDown(KeyCode::Return));
  in.SetKeysCaptured(false);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  Frame(w);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
}
