/*
 * Drives a Button through a stepped World: input is injected first and the click count is read
 * after Frames has run. One test lets the button build its own sprite and label, the other adds it
 * to an object that already has both. Each switches interactability off and on to compare the
 * colours.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step(1.0 / 60);
}

constexpr Vec2 kCentre{320, 480};  // the world origin under the default framing

}  // namespace

TEST(Button, ClicksOnlyWhileInteractableAndLooksGreyedOtherwise) {
  World w;
  auto& obj = w.CreateObject("BtnPlay");
  auto& button = obj.AddComponent<Button>("Btn_Option", "Play");
  // The box is 2 units wide, 200 pixels at 100 pixels a unit, so it spans x 220 to 420 around
  // kCentre.
  button.control()->SetBox({2, 1});
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });

  ASSERT_NE(button.sprite(), nullptr);
  EXPECT_EQ(button.sprite()->spriteName(), "Btn_Option");
  ASSERT_NE(button.labelText(), nullptr);
  EXPECT_EQ(button.labelText()->text(), "Play");
  EXPECT_EQ(button.labelText()->gameObject().name(), "Label");
  EXPECT_EQ(button.labelText()->transform().parent(), &obj.transform());

  Input::InjectTap(kCentre);
  // Two frames cover the tap's press and release; the press, move and release further down get
  // three.
  Frames(w, 2);
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  EXPECT_FALSE(button.control()->interactable());
  // Both parts start white, so tinting them gives exactly kGreyed.
  EXPECT_EQ(button.sprite()->color(), Button::kGreyed);
  EXPECT_EQ(button.labelText()->color(), Button::kGreyed);
  Input::InjectTap(kCentre);
  Frames(w, 2);
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(true);
  EXPECT_EQ(button.sprite()->color(), Color::White());
  EXPECT_EQ(button.labelText()->color(), Color::White());
  Input::InjectTap(kCentre);
  Frames(w, 2);
  EXPECT_EQ(clicks, 2);

  // A press that leaves the button before the release clicks nothing.
  Input::InjectPress(kCentre);
  // x becomes 620, well past the box's right edge at 420.
  Input::InjectMove({kCentre.x + 300, kCentre.y});
  Input::InjectRelease({kCentre.x + 300, kCentre.y});
  Frames(w, 3);
  EXPECT_EQ(clicks, 2);
}

TEST(Button, KeepsTheColoursAndPartsFoundOnItsObject) {
  World w;
  auto& obj = w.CreateObject("Btn");
  auto& sr = obj.AddComponent<SpriteRenderer>("Btn_Option", Color{1, 0.5f, 0, 1});
  auto& label = w.CreateObject("Label", &obj);
  auto& text = label.AddComponent<TextRenderer>("12", 0.4f, Color{0, 0, 1, 1});
  // Added last and without arguments, so it has to pick up the sprite and label already there.
  auto& button = obj.AddComponent<Button>();
  EXPECT_EQ(button.sprite(), &sr);
  EXPECT_EQ(button.labelText(), &text);
  EXPECT_EQ(button.label(), "12");
  EXPECT_EQ(button.spriteName(), "Btn_Option");
  // Still one child: no second label was created.
  EXPECT_EQ(obj.transform().childCount(), 1);

  button.SetInteractable(false);
  // Greying multiplies the part's own colour, so green 0.5 becomes 0.5 * g while zero channels
  // stay 0 and alpha stays 1.
  const float g = Button::kGreyed.r;
  EXPECT_EQ(sr.color(), (Color{g, 0.5f * g, 0, 1}));
  EXPECT_EQ(text.color(), (Color{0, 0, g, 1}));
  button.SetInteractable(true);
  // The original orange returns, not white, so repeated toggling must not lose the starting
  // colour.
  EXPECT_EQ(sr.color(), (Color{1, 0.5f, 0, 1}));
  button.SetLabel("13");
  EXPECT_EQ(text.text(), "13");
}
