// The frame brought up to date by drawing only what changed equals, pixel for pixel, the same scene
// composed whole; a still scene draws nothing after its first frame, and one moving sprite only its
// old and new place.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

// The first differing pixel of two frames, or "" when they are equal.
std::string FirstDifference(const Framebuffer& a, const Framebuffer& b) {
  // Whole rows are compared first, at 4 bytes a pixel, so single pixels are searched only in a row
  // known to differ. Sizes are taken from the first frame, so the second must be at least as
  // large.
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), static_cast<size_t>(a.width()) * 4) != 0)
      for (int x = 0; x < a.width(); ++x)
        if (a.row(y)[x] != b.row(y)[x]) return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

// Holds one scene and two ways of drawing it: the compositor from Main() lives through the whole
// test and carries its frame forward, while Whole() starts from nothing on each call. Comparing
// the two shows any place the first one failed to redraw.
class Incremental : public ::testing::Test {
 protected:
  void SetUp() override {
    red_ = rtk::SolidSprite("inc_red", {1, 0, 0, 1}, 20, 20);
    // Part transparent, so what lies beneath shows through and a wrong drawing order or a double
    // draw changes the pixels.
    green_ = rtk::SolidSprite("inc_green", {0, 1, 0, 0.6f}, 30, 10);
    // Two colours, so that flipping or turning the sprite can be seen in the frame.
    split_ = rtk::SplitSprite("inc_split", {0, 0, 1, 1}, {1, 1, 0, 1}, 40, 20);
    auto& cam = w_.CreateObject("MainCamera2d");
    camera_ = &cam.AddComponent<Camera>();
  }
  RenderSystem& Main() { return RenderSystem::Get(); }
  // The same scene composed whole by a new compositor of its own, which knows nothing of earlier frames.
  const Framebuffer& Whole() {
    // Each call replaces the compositor of the call before, so a frame returned earlier must not
    // be used any more. It is kept in a member because the caller reads the frame after this
    // function returns.
    reference_ = std::make_unique<RenderSystem>(w_);
    // The reference gets the same cameras in the same order, so both compositors draw the same
    // views.
    for (Camera* c : Main().cameras()) reference_->AddCamera(c);
    return reference_->DrawFrame();
  }

  // Declared before reference_, so the compositor built on this world is destroyed first.
  World w_;
  Camera* camera_ = nullptr;
  std::unique_ptr<RenderSystem> reference_;
  std::string red_, green_, split_;
};

// Applies a long list of changes to one scene and compares the two frames after each. The changes
// add up and are not undone between steps, so a step may rely on earlier ones: hiding comes before
// showing again, and the particles must start before they can move or die.
TEST_F(Incremental, EveryStepEqualsTheSceneComposedWhole) {
  GameObject& early = w_.CreateObject("Early");
  GameObject& a = rtk::SpriteAt(w_, red_, {0, 0, 0});
  GameObject& b = rtk::SpriteAt(w_, green_, {0.5f, 0.3f, -1});
  GameObject& c = rtk::SpriteAt(w_, split_, {-2, 1, 0.5f});
  GameObject& child = rtk::SpriteAt(w_, red_, {0.6f, 0, 0}, &c);
  GameObject& label = w_.CreateObject("Label");
  label.transform().SetPosition({0, -2, -2});
  auto& text = label.AddComponent<TextRenderer>("123", 0.5f);
  GameObject& sparks = w_.CreateObject("Sparks");
  sparks.transform().SetPosition({1, 2, -3});
  ParticleEmitter::Settings ps;
  ps.burst = 15;
  ps.sprite = red_;
  auto& emitter = sparks.AddComponent<ParticleEmitter>(ps);
  // Two overlapping squares at one z: the later one is in front until it moves under an earlier root.
  GameObject& p = rtk::SpriteAt(w_, red_, {2, -1, 0.7f});
  GameObject& q = rtk::SpriteAt(w_, split_, {2.3f, -1.1f, 0.7f});
  // The step that removes many destroys the odd entries, 1 to 19, and leaves their pointers here;
  // later steps must not read them.
  std::vector<GameObject*> many;
  // Both position and z rise with i, so neighbours differ in depth, from 0 for the first to 1.9
  // for the last.
  for (int i = 0; i < 20; ++i) many.push_back(&rtk::SpriteAt(w_, green_, {-3 + 0.3f * i, -3 + 0.2f * i, 0.1f * i}));

  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"first frame", [] {}},
      {"nothing changed", [] {}},
      {"move", [&] { a.transform().SetPosition({0.7f, 0.2f, 0}); }},
      {"hide", [&] { b.SetActive(false); }},
      {"show again", [&] { b.SetActive(true); }},
      {"disable the renderer", [&] { a.GetComponent<SpriteRenderer>()->SetEnabled(false); }},
      {"enable it", [&] { a.GetComponent<SpriteRenderer>()->SetEnabled(true); }},
      {"reorder by z", [&] { b.transform().SetPosition({0.5f, 0.3f, 2}); }},
      {"reorder by hierarchy at equal z",
       [&] {
         // Puts b at z 0, where a already is, so only the hierarchy decides between them. Moving a
         // under many[0], which was created after b, turns their order round.
         b.transform().SetPosition({0.5f, 0.3f, 0});
         a.transform().SetParent(&many[0]->transform(), true);
       }},
      {"only the hierarchy order changes", [&] { q.transform().SetParent(&early.transform(), true); }},
      {"and back", [&] { q.transform().SetParent(&p.transform(), true); }},
      {"recolour", [&] { b.GetComponent<SpriteRenderer>()->SetColor({0.2f, 0.4f, 1, 0.8f}); }},
      {"flip", [&] { c.GetComponent<SpriteRenderer>()->SetFlipX(true); }},
      {"turn", [&] { c.transform().SetLocalEulerAngles({0, 0, 33}); }},
      {"scale", [&] { c.transform().SetLocalScale({1.5f, 0.7f, 1}); }},
      {"new picture", [&] { b.GetComponent<SpriteRenderer>()->SetSprite(split_); }},
      {"draw size", [&] { b.GetComponent<SpriteRenderer>()->SetDrawSize({3, 1}); }},
      {"text", [&] { text.SetText("4567 890"); }},
      {"text colour", [&] { text.SetColor({1, 1, 0, 1}); }},
      {"particles start", [&] { emitter.Play(); }},
      {"particles move", [&] { w_.Advance(0.1); }},
      {"particles move on", [&] { w_.Advance(0.2); }},
      {"particles die", [&] { w_.Advance(2.0); }},
      {"remove", [&] { w_.Destroy(child); }},
      {"a new sprite appears", [&] { rtk::SpriteAt(w_, green_, {0.2f, 0.1f, -0.5f}); }},
      {"a new renderer on an object that had none", [&] { early.AddComponent<SpriteRenderer>(red_); }},
      {"a renderer removed from its object", [&] { early.RemoveComponent(*early.GetComponent<SpriteRenderer>()); }},
      {"a sibling moves first", [&] { many[4]->transform().SetParent(&c.transform(), true); }},
      {"and its order among siblings", [&] { many[4]->transform().SetAsFirstSibling(); }},
      {"many move at once",
       [&] {
         // At 100 pixels per unit each sprite shifts by 5 pixels across and 2 up. The object a is
         // a child of many[0] by now and is carried along.
         for (GameObject* o : many) o->transform().SetPosition(o->transform().position() + Vec3{0.05f, 0.02f, 0});
       }},
      {"remove many", [&] { for (int i = 0; i < 10; ++i) w_.Destroy(*many[static_cast<size_t>(i) * 2 + 1]); }},
      {"off the frame", [&] { c.transform().SetPosition({40, 0, 0.5f}); }},
      {"back on", [&] { c.transform().SetPosition({-1, -1, 0.5f}); }},
      {"the camera stops seeing layer 5", [&] { camera_->SetCullingMask(~(1u << 5)); }},
      {"a renderer moves to layer 5", [&] { b.GetComponent<SpriteRenderer>()->SetLayer(5); }},
      {"camera moves", [&] { camera_->transform().SetPosition({0.3f, -0.2f, 0}); }},
      {"camera size", [&] { camera_->SetOrthographicSize(4); }},
      {"background", [&] { camera_->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1}); }},
      {"after the camera changes, a small move", [&] { text.transform().SetPosition({0.1f, -2, -2}); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    // A step of zero length lets the world process the change without moving particles on, so time
    // passes only in the steps that advance it themselves.
    w_.Step(0);  // let destroyed objects go
    Main().ComposeChanges();
    // Nothing changes the scene between ComposeChanges and this line, so both frames show the same
    // state. A failure names the step and the first differing pixel.
    EXPECT_EQ(FirstDifference(Main().frame(), Whole()), "");
  }
}

// ComposeChanges returns the rectangles it drew again, so this test checks how much work was done,
// where the test above checks the picture.
TEST_F(Incremental, AStillSceneDrawsNothingAndAMoveOnlyItsOldAndNewPlace) {
  for (int i = 0; i < 30; ++i) rtk::SpriteAt(w_, green_, {-3 + 0.2f * i, 0.1f * i, 0});
  GameObject& mover = rtk::SpriteAt(w_, red_, {-1, -2, -1});
  EXPECT_EQ(Main().ComposeChanges(), std::vector<PixelRect>{Main().frame().bounds()}) << "the first frame is drawn whole";
  // Repeated, because a change must be used up by the call that draws it and not come back in a
  // later one.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Main().ComposeChanges().empty());
  EXPECT_EQ(Main().lastDrawCount(), 0);

  // The square's place on the frame, as its own draw measures it.
  Main().frame().BeginRecord();
  // The context has to match the camera, centred on (0, 0) with its own scale, or the measured
  // rectangle would not be the one the compositor uses. This paints on the live frame, which does
  // no harm to the checks here: they compare rectangles, not pixels.
  mover.GetComponent<SpriteRenderer>()->Draw(
      DrawContext{Main().frame(), Main().cache(), {0, 0}, camera_->screenPixelsPerUnit()});
  const PixelRect oldPlace = Main().frame().EndRecord();
  mover.transform().SetPosition({2, 2, -1});  // far away: two rectangles, not merged
  Main().frame().BeginRecord();
  // Measured after the move but before ComposeChanges, so the compositor still has both the old
  // and the new place to bring up to date.
  mover.GetComponent<SpriteRenderer>()->Draw(
      DrawContext{Main().frame(), Main().cache(), {0, 0}, camera_->screenPixelsPerUnit()});
  const PixelRect newPlace = Main().frame().EndRecord();
  // Stops the test if the places overlap, since the two separate rectangles expected below would
  // then make no sense.
  ASSERT_FALSE(oldPlace.Intersects(newPlace));
  const std::vector<PixelRect> changed = Main().ComposeChanges();
  // The list is compared in order: the new place first, then the old one, which must be redrawn to
  // remove the square from it.
  EXPECT_EQ(changed, (std::vector<PixelRect>{newPlace, oldPlace}));
  EXPECT_TRUE(Main().ComposeChanges().empty());
}

}  // namespace
