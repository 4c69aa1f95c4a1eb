#include <gtest/gtest.h>

#include "framework/FrameworkTestSupport.h"
#include "framework/ads/FakeAdSource.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/CameraAnchor.h"
#include "framework/ads/BannerStateEvent.h"
#include "framework/ads/ReplacementForBanner.h"
#include "framework/ads/ReplacementObjectForBanner.h"

namespace {

using framework_test::Sandbox;
using ads_test::Answer;
using ads_test::FakeAdSource;

class BannerPlacement : public ::testing::Test {
 protected:
  void SetUp() override { Sandbox::Ads().Init(); }
  struct Placed {
    engine::GameObject& ui;
    engine::GameObject& loose;
    engine::CameraAnchor& anchor;
  };
  /// A UI element at (1, -4), a world object at (2, -3, 5) and one anchored at offset (10, 40), each
  /// with its placement component.
  Placed Place() {
    engine::GameObject& ui = world_.CreateObject("Btn_Bottom");
    ui.transform().SetLocalPosition({1, -4, 0});
    ui.AddComponent<Advertisement::Msg::ReplacementForBanner>();
    engine::GameObject& loose = world_.CreateObject("Bottom_Object");
    loose.transform().SetLocalPosition({2, -3, 5});
    loose.AddComponent<Advertisement::Msg::ReplacementObjectForBanner>();
    engine::GameObject& pinned = world_.CreateObject("Pinned_Object");
    auto& anchor = pinned.AddComponent<engine::CameraAnchor>(engine::AnchorPoint::LowerCenter, engine::Vec2{10, 40});
    pinned.AddComponent<Advertisement::Msg::ReplacementObjectForBanner>();
    return {ui, loose, anchor};
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world_.Step(1.0 / 60);
  }
  Sandbox box_{"banner-placement"};
  engine::World world_;
};

// With no banner on screen (its rectangle all zeros) while the ad manager says one may show: a UI
// element stays at its home height, a world object without anchor sits 0.5 above its home place, and an
// anchored object keeps its home offset. Each banner-state message re-places them 0.2 s later, from
// their home places, so a move made meanwhile by other code is undone.
TEST_F(BannerPlacement, WithoutABannerOnlyAnUnanchoredObjectMovesAndEachMessageReplacesFromHome) {
  auto [ui, loose, anchor] = Place();

  EXPECT_EQ(ui.transform().localPosition(), (engine::Vec3{1, -4, 0}));
  EXPECT_EQ(loose.transform().localPosition(), (engine::Vec3{2, -2.5f, 5}));
  EXPECT_EQ(anchor.offset(), (engine::Vec2{10, 40}));

  ui.transform().SetLocalPosition({1, 3, 0});
  loose.transform().SetLocalPosition({0, 0, 0});
  engine::MessageBroker::Default().Publish(Advertisement::Msg::BannerStateEvent{});
  Advance(0.15);
  EXPECT_EQ(ui.transform().localPosition().y, 3) << "not before 0.2 s";
  Advance(0.1);
  EXPECT_EQ(ui.transform().localPosition(), (engine::Vec3{1, -4, 0}));
  EXPECT_EQ(loose.transform().localPosition(), (engine::Vec3{2, -2.5f, 5}));

  // A disabled component is not moved.
  ui.GetComponent<Advertisement::Msg::ReplacementForBanner>()->SetEnabled(false);
  ui.transform().SetLocalPosition({1, 3, 0});
  engine::MessageBroker::Default().Publish(Advertisement::Msg::BannerStateEvent{});
  Advance(0.3);
  EXPECT_EQ(ui.transform().localPosition().y, 3);
}

// A banner 120 pixels high on screen lifts a UI element by 0.8 of it (96 pixels, 0.96 world units) and
// gives an anchored object the banner's height as its offset y; the unanchored object keeps its 0.5.
TEST_F(BannerPlacement, ABannerOfHeight120LiftsTheElementBy96AndSetsTheAnchorTo120) {
  std::vector<std::string> journal;
  auto source = std::make_shared<FakeAdSource>("banner source", Answer::Show, journal);
  source->showing = Zorvane::Ads::AdType::Banner;
  source->bannerRect = {100, 0, 320, 120};
  Sandbox::Ads().advertisementsService().AddService(1, source);

  auto [ui, loose, anchor] = Place();

  EXPECT_FLOAT_EQ(ui.transform().localPosition().y, -4 + 0.96f);
  EXPECT_EQ(anchor.offset(), (engine::Vec2{10, 120}));
  EXPECT_EQ(loose.transform().localPosition(), (engine::Vec3{2, -2.5f, 5}));
}

}  // namespace
