// The OS toast stand-in: what it records, what shows now, when it goes and how it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/TextRenderer.h"
#include "platform/Toast.h"

namespace {

using platform::Toast;

class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    Toast::ResetForTests();
  }
  void TearDown() override {
    Toast::ResetForTests();
    engine::Log::SetStderr(true);
  }
  /// Frames of 10 ms real time.
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) world_.Step(0.01);
  }
  engine::World world_;
};

// A short toast shows for 2 s of real time; a new one replaces it and gets its own 2 s, and the older
// toast's end does not take the newer one away. Every text is recorded.
TEST_F(ToastTest, AToastShowsForTwoSecondsAndANewOneReplacesIt) {
  EXPECT_EQ(Toast::Current(), "");
  Toast::Show("first");
  EXPECT_EQ(Toast::Current(), "first");
  Advance(1.5);
  EXPECT_EQ(Toast::Current(), "first");

  Toast::Show("second");
  EXPECT_EQ(Toast::Current(), "second");
  Advance(1.0);  // the first one's 2 s are over
  EXPECT_EQ(Toast::Current(), "second");
  Advance(0.9);
  EXPECT_EQ(Toast::Current(), "second");
  Advance(0.2);
  EXPECT_EQ(Toast::Current(), "");

  // Time scaled to zero (a paused game) does not hold the toast: it runs on real time.
  world_.clock().SetTimeScale(0);
  Toast::Show("second");
  Advance(2.1);
  EXPECT_EQ(Toast::Current(), "");
  EXPECT_EQ(Toast::Shown(), (std::vector<std::string>{"first", "second", "second"}));
}

// The strip is one object of its own, kept across scene loads, with the text while it shows and
// hidden when none does; nothing in it takes touches.
TEST_F(ToastTest, TheStripShowsTheTextInAPersistentObjectThatTakesNoTouches) {
  Toast::Show("Ad not available. Please try again later.");
  engine::GameObject* root = world_.Find(Toast::kObjectName);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(world_.IsPersistent(*root));
  EXPECT_TRUE(root->GetComponentsInChildren<engine::UIControl>(true).empty());
  engine::GameObject* label = world_.Find("Text_Toast");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::TextRenderer>()->text(), "Ad not available. Please try again later.");

  Advance(2.1);
  EXPECT_EQ(world_.Find("Text_Toast"), nullptr) << "hidden once it has gone";
  Toast::Show("again");
  EXPECT_EQ(world_.Find("Text_Toast")->GetComponent<engine::TextRenderer>()->text(), "again");
  EXPECT_EQ(root->transform().childCount(), 1) << "the same strip is reused";
}

}  // namespace
