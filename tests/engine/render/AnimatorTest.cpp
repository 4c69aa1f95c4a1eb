/*
 * Checks an Animator on a small scene: a state shows its own child and hides the others, can set
 * or cycle the sprite, and can end after a duration. Each test builds its own Character and first
 * takes one short step, because that step enters the default state. It then triggers or plays
 * states, moves time on and reads back the state, the children and the sprite name.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
// A character with three pose children and a sprite, as the shooter's animator is built.
struct Character {
  // The world stays the first member: the references below are initialised from it in declaration
  // order, and root must come before its children and components.
  World w;
  GameObject& root = w.CreateObject("Darari_Set");
  GameObject& idle = w.CreateObject("Default", &root);
  GameObject& cheer = w.CreateObject("Success", &root);
  GameObject& sad = w.CreateObject("Fail", &root);
  SpriteRenderer& sprite = root.AddComponent<SpriteRenderer>("Darari");
  Animator& anim = root.AddComponent<Animator>();
  // Only Success sets a duration, so it alone ends by itself; Fail must hold until another state
  // is played.
  Character() {
    anim.AddState("Default").show = {"Default"};
    auto& success = anim.AddState("Success");
    success.show = {"Success"};
    success.duration = 1.0f;
    auto& fail = anim.AddState("Fail");
    fail.show = {"Fail"};
    fail.sprite = "Bubble_Red";
    auto& blink = anim.AddState("Blink");
    blink.frames = {"Bubble_Green", "Bubble_Yellow"};
    blink.frameTime = 0.1f;
  }
};
}  // namespace

TEST(Animator, StatesSwitchChildrenAndReturnToDefault) {
  Character c;
  c.w.Step(1.0 / 60);  // Start plays the default state
  EXPECT_EQ(c.anim.currentState(), "Default");
  EXPECT_TRUE(c.idle.activeSelf());
  EXPECT_FALSE(c.cheer.activeSelf());
  EXPECT_FALSE(c.sad.activeSelf());

  c.anim.SetTrigger("Success");
  EXPECT_TRUE(c.cheer.activeSelf());
  EXPECT_FALSE(c.idle.activeSelf());
  c.w.Advance(0.9);
  EXPECT_TRUE(c.anim.IsPlaying("Success"));
  // 0.9 + 0.2 = 1.1 s passes the 1.0 s duration.
  c.w.Advance(0.2);
  EXPECT_TRUE(c.anim.IsPlaying("Default"));  // timed state ends in the default state
  EXPECT_TRUE(c.idle.activeSelf());
  EXPECT_FALSE(c.cheer.activeSelf());

  c.anim.Play("Fail");  // holds, and sets its sprite
  c.w.Advance(5);
  EXPECT_TRUE(c.anim.IsPlaying("Fail"));
  EXPECT_EQ(c.sprite.spriteName(), "Bubble_Red");
}

TEST(Animator, FramesStepAndUnknownStatesWarnOnce) {
  Character c;
  c.w.Step(1.0 / 60);
  c.anim.Play("Blink");
  EXPECT_EQ(c.sprite.spriteName(), "Bubble_Green");
  c.anim.Advance(0.15f);
  EXPECT_EQ(c.sprite.spriteName(), "Bubble_Yellow");
  // The state has now run 0.25 s, which at 0.1 s a frame is index 2 and wraps to the first of the
  // two frames.
  c.anim.Advance(0.1f);
  EXPECT_EQ(c.sprite.spriteName(), "Bubble_Green");

  LogCapture log;
  c.anim.SetTrigger("Dance");
  c.anim.SetTrigger("Dance");
  EXPECT_TRUE(c.anim.IsPlaying("Blink"));
  int n = 0;
  for (auto& l : log.lines()) n += l.text.find("Dance") != std::string::npos;
  EXPECT_EQ(n, 1);
}
