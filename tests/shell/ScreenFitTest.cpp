// The layout and platform widgets and the number format of the score and honey texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/BoardTestSupport.h"
#include "data/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/PlatformTargets.h"
#include "shell/ScreenFit.h"
#include "shell/StringExt.h"

namespace {

using engine::GameObject;
using engine::RuntimePlatform;

// The sign is not counted as a digit, so -1234 becomes "-1,234". INT_MIN is in the table because
// its magnitude, 2147483648, does not fit in an int, so negating the value before formatting would
// overflow.
TEST(NumToString, GroupsDigitsByThreesAndKeepsTheSign) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {{0, "0"},       {999, "999"},         {1000, "1,000"}, {-1234, "-1,234"},
                        {1234567, "1,234,567"}, {INT_MIN, "-2,147,483,648"}, {INT_MAX, "2,147,483,647"}};
  for (const Case& c : cases) EXPECT_EQ(StringExt::NumToString(c.value), c.text) << c.value;
}

TEST(StandloneScreen, DesktopWindowIsSeventyPercentOfTheDisplayInItsProportions) {
  struct Case {
    float w, h;
    StandloneScreen::Size window;
  };
  // 70 percent of 1366 x 768 is 956.2 x 537.6 and the window expected is 957 x 538, so rounding
  // each side to the nearest pixel would miss the width by one. A display without a size gives an
  // empty window.
  const Case cases[] = {{1920, 1080, {1344, 756}}, {1366, 768, {957, 538}}, {2560, 1440, {1792, 1008}}, {0, 0, {0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(StandloneScreen::WindowFor({c.w, c.h}), c.window) << c.w << " x " << c.h;

  // Only the desktop players with windows ask for one; this build's own platform does nothing.
  engine::Screen::SetCurrentResolution({1920, 1080});
  // The request is static state, so the platforms that ask for no window are checked before the
  // desktop ones fill it in.
  for (RuntimePlatform p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
    StandloneScreen::RuntimeInit(p);
    EXPECT_FALSE(StandloneScreen::requestedWindow.has_value());
  }
  StandloneScreen::RuntimeInit();
  EXPECT_FALSE(StandloneScreen::requestedWindow.has_value());
  for (RuntimePlatform p : {RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer}) {
    StandloneScreen::RuntimeInit(p);
    EXPECT_EQ(StandloneScreen::requestedWindow, (StandloneScreen::Size{1344, 756}));
  }
  // Both the request and the screen outlive this test, so they are put back for the tests that
  // follow.
  StandloneScreen::requestedWindow.reset();
  engine::Screen::Reset();
}

class LayoutWidgets : public board_test::PlayFixture {
 protected:
  // The platform override and the screen settings are process-wide. Clearing them here covers a
  // test that stops halfway, and it happens before the base fixture takes its own state down.
  void TearDown() override {
    engine::Platform::SetForTests(std::nullopt);
    engine::Screen::Reset();
    PlayFixture::TearDown();
  }
  void Frame() { world_->Step(1.0 / 60); }
};

// The 6.4 x 9.6 view of the default camera over a 10 x 10 sprite: covering takes the larger axis
// scale on both axes; without keeping the aspect each axis fits on its own.
TEST_F(LayoutWidgets, StretchedSpriteCoversOrFitsTheView) {
  world_->CreateObject("MainCamera2d").AddComponent<engine::Camera>();
  struct Case {
    bool keep;
    float sx, sy;
  };
  // The view over the sprite gives 6.4 / 10 = 0.64 across and 9.6 / 10 = 0.96 up. Keeping the
  // aspect uses 0.96 for both, so the sprite becomes 9.6 wide and runs 1.6 past the view on each
  // side.
  for (const Case& c : {Case{true, 0.96f, 0.96f}, Case{false, 0.64f, 0.96f}}) {
    GameObject& bg = world_->CreateObject("Background");
    // Starts off centre on all three axes, so the zero position expected below proves that the
    // widget moves the sprite as well as scaling it.
    bg.transform().SetLocalPosition({1, 2, 3});
    bg.AddComponent<engine::SpriteRenderer>("Background/WorldMap").SetDrawSize({10, 10});
    auto& stretch = bg.AddComponent<AutoStretchSprite>();
    stretch.KeepAspectRatio = c.keep;
    Frame();
    EXPECT_NEAR(bg.transform().localScale().x, c.sx, 1e-5) << c.keep;
    EXPECT_NEAR(bg.transform().localScale().y, c.sy, 1e-5) << c.keep;
    EXPECT_EQ(bg.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    // Kept up to date every physics step while ExecuteOnUpdate.
    bg.transform().SetLocalScale({5, 5, 1});
    // Three frames' worth of time, for a physics step to replace the scale of 5 set just above.
    world_->Advance(0.05, 1.0 / 60);
    EXPECT_NEAR(bg.transform().localScale().y, c.sy, 1e-5);
    world_->Destroy(bg);
    Frame();
  }
}

// A notch band at the top moves the anchor down by its height (the canvas is the camera's 960 native
// pixels, the screen's own height); a screen without one leaves the authored offset.
TEST_F(LayoutWidgets, SafeAreaMovesTheAnchorBelowTheTopInset) {
  GameObject& cam = world_->CreateObject("MainCamera2d");
  cam.AddComponent<engine::Camera>();
  GameObject& hud = world_->CreateObject("Top_Anchor");
  auto& anchor = hud.AddComponent<engine::CameraAnchor>(engine::AnchorPoint::UpperCenter, engine::Vec2{10, -40});
  hud.AddComponent<MainCamera2dFinder>();
  // The finder has to hand the camera to the anchor while it is being added, since no frame has
  // run yet.
  EXPECT_EQ(anchor.anchorCamera(), cam.GetComponent<engine::Camera>());
  auto& safe = hud.AddComponent<SafeAreaTk2d>();
  Frame();
  EXPECT_EQ(anchor.offset(), (engine::Vec2{10, -40}));

  const int h = engine::Screen::height();
  // The area starts 30 above the bottom and is h - 94 high, which leaves 64 at the top: -40 - 64 =
  // -104. The 30 at the bottom must not affect an anchor at the top.
  engine::Screen::SetSafeArea({0, 30, static_cast<float>(engine::Screen::width()), static_cast<float>(h - 30 - 64)});
  Frame();
  EXPECT_EQ(anchor.offset(), (engine::Vec2{10, -104}));
  EXPECT_EQ(safe.LastAnchor, (engine::Vec2{10, -104}));
  // Someone else moving the anchor makes the next refresh apply the safe area again.
  anchor.SetOffset({0, 0});
  Frame();
  // The inset is taken from the authored -40, not from the offset found: starting from the 0 set
  // above would give -64.
  EXPECT_EQ(anchor.offset(), (engine::Vec2{10, -104}));
  engine::Screen::Reset();
  Frame();
  // With the full screen safe again the authored offset returns, so repeated refreshes do not add
  // up.
  EXPECT_EQ(anchor.offset(), (engine::Vec2{10, -40}));
}

TEST_F(LayoutWidgets, PlatformTargetsRemoveOrShowByThePlatform) {
  struct Case {
    RuntimePlatform running, target;
    bool removed, shown;
  };
  // Both widgets act exactly when the running platform equals the target; otherwise the first
  // object stays and the second is hidden.
  const Case cases[] = {{RuntimePlatform::Android, RuntimePlatform::Android, true, true},
                        {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android, false, false},
                        {RuntimePlatform::WindowsPlayer, RuntimePlatform::WindowsPlayer, true, true}};
  for (const Case& c : cases) {
    engine::Platform::SetForTests(c.running);
    GameObject& a = world_->CreateObject("RemoveMe");
    GameObject& b = world_->CreateObject("ShowMe");
    GameObject& holder = world_->CreateObject("Holder");
    // The holder stays inactive while the platform and targets are filled in, so the widgets first
    // act, with complete settings, when it is activated below.
    holder.SetActive(false);
    auto& remove = holder.AddComponent<RemovePlatformTarget>();
    remove.platform = c.target;
    remove.goTarget = engine::ObjectRef(&a);
    auto& show = holder.AddComponent<ShowPlatformTarget>();
    show.platform = c.target;
    show.goTarget = engine::ObjectRef(&b);
    // Reads as null once the object is destroyed, whereas the plain reference `a` would dangle.
    // The checks and the clean-up below therefore go through it.
    engine::ObjectRef aRef(&a);
    holder.SetActive(true);
    EXPECT_EQ(aRef.get() == nullptr, c.removed);
    EXPECT_EQ(b.activeSelf(), c.shown);
    world_->Destroy(holder);
    world_->Destroy(b);
    if (GameObject* left = aRef.get()) world_->Destroy(*left);
    Frame();
  }
  // Without the override the build's own platform shows again, which this check expects to be
  // Linux.
  engine::Platform::SetForTests(std::nullopt);
  EXPECT_EQ(engine::Platform::Current(), RuntimePlatform::LinuxPlayer);
}

TEST_F(LayoutWidgets, RemoteActiveAndVersionText) {
  GameObject& o = world_->CreateObject("Switch");
  auto& remote = o.AddComponent<RemoteActive>();
  EXPECT_TRUE(remote.Active());
  // The component switches the object it sits on, and its own Active() must report the same state
  // afterwards.
  remote.SetActive(false);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(remote.Active());

  // The settings must be loaded before the frame in which the text is filled in, and before the
  // version is dereferenced below.
  BuildSettings::Load();
  GameObject& v = world_->CreateObject("Text_Version");
  auto& text = v.AddComponent<engine::TextRenderer>("");
  v.AddComponent<TextVersion>();
  Frame();
  EXPECT_EQ(text.text(), *BuildSettings::GetString("AppVersion"));
  // Two empty strings would also pass the comparison above, so the version must be shown to have
  // content.
  EXPECT_FALSE(text.text().empty());
}

}  // namespace
