#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step(1.0 / 60);
}

// Screen pixels of a world point under the default framing (100 pixels per unit, origin in the middle).
Vec2 S(float wx, float wy) { return {320 + wx * 100, 480 + wy * 100}; }

// A control that records its events as "name:press", "name:release", "name:click".
UIControl& Control(World& w, std::vector<std::string>& log, const std::string& name, Vec3 pos, Vec2 size = {1, 1},
                   GameObject* parent = nullptr) {
  auto& o = w.CreateObject(name, parent);
  o.transform().SetPosition(pos);
  auto& c = o.AddComponent<UIControl>(size);
  c.onPress.Add([&log, name] { log.push_back(name + ":press"); });
  c.onRelease.Add([&log, name] { log.push_back(name + ":release"); });
  c.onClick.Add([&log, name] { log.push_back(name + ":click"); });
  return c;
}

using Log = std::vector<std::string>;

}  // namespace

TEST(UIControl, ReleaseReachesThePressedControlEvenAfterThePointerLeftIt) {
  World w;
  Log log;
  UIControl& button = Control(w, log, "button", {0, 0, 0});

  Input::InjectPress(S(0, 0));
  Input::InjectMove(S(2, 2));
  Input::InjectRelease(S(2, 2));
  Frames(w, 1);
  EXPECT_EQ(log, (Log{"button:press"}));
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(UIInput::pressedControl(), &button);
  Frames(w, 2);
  EXPECT_EQ(log, (Log{"button:press", "button:release"}));  // released off the button: no click
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(UIInput::pressedControl(), nullptr);

  log.clear();
  Input::InjectTap(S(0.4f, -0.4f));
  Frames(w, 2);
  EXPECT_EQ(log, (Log{"button:press", "button:release", "button:click"}));

  log.clear();  // a press that began elsewhere gives nothing when it is released on the button
  Input::InjectPress(S(2, 2));
  Input::InjectMove(S(0, 0));
  Input::InjectRelease(S(0, 0));
  Frames(w, 3);
  EXPECT_TRUE(log.empty());
}

// The front-most control takes the touch: a dimmer without handlers in front blocks the button.
TEST(UIControl, DimmerInFrontBlocksTheControlsBehindIt) {
  World w;
  Log log;
  UIControl& button = Control(w, log, "button", {0, 0, 0});
  auto& dimmer = w.CreateObject("Img_Popup_Blind");
  dimmer.transform().SetPosition({0, 0, -50});
  UIControl& blind = dimmer.AddComponent<UIControl>(Vec2{6.4f, 9.6f});

  EXPECT_EQ(UIInput::HitTest(S(0, 0)), &blind);
  Input::InjectTap(S(0, 0));
  Frames(w, 2);
  EXPECT_TRUE(log.empty());

  dimmer.transform().SetPosition({0, 0, 5});  // behind the button now
  EXPECT_EQ(UIInput::HitTest(S(0, 0)), &button);
  EXPECT_EQ(UIInput::HitTest(S(2, 2)), &blind);
  dimmer.SetActive(false);
  EXPECT_EQ(UIInput::HitTest(S(2, 2)), nullptr);
  Input::InjectTap(S(0, 0));
  Frames(w, 2);
  EXPECT_EQ(log, (Log{"button:press", "button:release", "button:click"}));

  // At equal z the control later in the hierarchy lies in front.
  Log other;
  UIControl& later = Control(w, other, "later", {0, 0, 0});
  EXPECT_EQ(UIInput::HitTest(S(0, 0)), &later);
  later.SetInteractable(false);  // still blocks, calls nothing
  log.clear();
  Input::InjectTap(S(0, 0));
  Frames(w, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(other.empty());
}

TEST(UIControl, GlobalSwitchBlocksAllUIInput) {
  World w;
  Log log;
  Control(w, log, "button", {0, 0, 0});
  UIInput::SetEnabled(false);
  Input::InjectTap(S(0, 0));
  Frames(w, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_NE(UIInput::HitTest(S(0, 0)), nullptr);  // the query itself ignores the switch

  // A control pressed before the switch went off still hears its release, but gets no click.
  UIInput::SetEnabled(true);
  Input::InjectTap(S(0, 0));
  Frames(w, 1);
  UIInput::SetEnabled(false);
  Frames(w, 1);
  EXPECT_EQ(log, (Log{"button:press", "button:release"}));
  UIInput::SetEnabled(true);
}

// Controls take touches only through UI cameras that are on; switching one off mutes its controls.
TEST(UIControl, SwitchedOffUICameraTakesNoTouches) {
  World w;
  Log log;
  auto& main = w.CreateObject("MainCamera2d");
  main.AddComponent<Camera>().SetCullingMask(1u << 0);
  auto& uiObj = w.CreateObject("3DCamera");
  uiObj.transform().SetPosition({10, 0, -10});  // a UI camera framing its own corner of the world
  Camera& uiCam = uiObj.AddComponent<Camera>();
  uiCam.SetCullingMask(1u << 5);
  uiCam.SetDepth(1);
  UICamera& touch = uiObj.AddComponent<UICamera>();

  UIControl& hud = Control(w, log, "hud", {10, 0, 0});
  hud.SetLayer(5);
  UIControl& field = Control(w, log, "field", {0, 0, 0});  // layer 0: no UI camera serves it

  EXPECT_EQ(UIInput::HitTest(S(0, 0)), &hud);
  Input::InjectTap(S(0, 0));
  Frames(w, 2);
  EXPECT_EQ(log, (Log{"hud:press", "hud:release", "hud:click"}));

  touch.SetEnabled(false);
  log.clear();
  EXPECT_EQ(UIInput::HitTest(S(0, 0)), nullptr);
  Input::InjectTap(S(0, 0));
  Frames(w, 2);
  EXPECT_TRUE(log.empty());

  // Serving layer 0 too brings the field control in through the same camera's framing.
  touch.SetEnabled(true);
  uiCam.SetCullingMask((1u << 5) | 1u);
  field.transform().SetPosition({10, 2, 0});
  EXPECT_EQ(UIInput::HitTest(S(0, 2)), &field);
}

TEST(UIControl, HitAreaFollowsTransformShapeAndSprite) {
  World w;
  Log log;
  auto& camObj = w.CreateObject("MainCamera2d");
  camObj.transform().SetPosition({2, 0, -10});
  camObj.AddComponent<Camera>();  // no UICamera anywhere: the main camera serves

  UIControl& bar = Control(w, log, "bar", {2, 0, 0}, {2.0f, 0.2f});
  bar.transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  EXPECT_EQ(UIInput::HitTest(S(0, 0.8f)), &bar);
  EXPECT_EQ(UIInput::HitTest(S(0.8f, 0)), nullptr);

  UIControl& round = Control(w, log, "round", {0, 3, 0});
  round.SetCircle(0.5f);
  EXPECT_EQ(UIInput::HitTest(S(-2, 3.45f)), &round);
  EXPECT_EQ(UIInput::HitTest(S(-2 + 0.45f, 3.45f)), nullptr);  // inside the box, outside the circle

  auto& pic = w.CreateObject("pic");
  pic.transform().SetPosition({4, -3, 0});
  pic.AddComponent<SpriteRenderer>("Bubble_Green");  // 0.56 units across
  UIControl& fit = pic.AddComponent<UIControl>();
  EXPECT_NEAR(fit.boxSize().x, 0.56f, 0.01f);
  EXPECT_EQ(UIInput::HitTest(S(2 + 0.25f, -3)), &fit);
  EXPECT_EQ(UIInput::HitTest(S(2 + 0.35f, -3)), nullptr);

  pic.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(UIInput::HitTest(S(2 + 0.5f, -3)), &fit);
}

TEST(UIControl, HandlersMayDestroyTheirControl) {
  World w;
  Log log;
  UIControl& a = Control(w, log, "a", {0, 0, 0});
  GameObject* obj = &a.gameObject();
  a.onRelease.Add([&w, obj] { w.Destroy(*obj); });
  Input::InjectTap(S(0, 0));
  Frames(w, 2);
  EXPECT_EQ(log, (Log{"a:press", "a:release"}));  // destroyed before its click

  log.clear();
  UIControl& b = Control(w, log, "b", {0, 0, 0});
  Input::InjectTap(S(0, 0));
  Frames(w, 1);
  w.Destroy(b.gameObject());
  Frames(w, 2);
  EXPECT_EQ(log, (Log{"b:press"}));
  EXPECT_EQ(UIInput::pressedControl(), nullptr);
}
