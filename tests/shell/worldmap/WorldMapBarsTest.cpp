// The world map's bars: the honey counter and the free-honey button on the top bar, with the coins
// landing on the counter; the bottom controls lifted clear of a banner, while the play scene carries
// nothing that moves for it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/MessageBroker.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/BannerStateEvent.h"
#include "framework/ads/FakeAdSource.h"
#include "framework/ads/ReplacementForBanner.h"
#include "framework/ads/ReplacementObjectForBanner.h"
#include "platform/Toast.h"
#include "shell/worldmap/WorldMapTestSupport.h"

using namespace worldmap_test;

namespace {

class WorldMapBars : public WorldMapFixture {
 protected:
  engine::GameObject& Under(const char* path) {
    engine::Transform* t = MapRoot().transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  std::string HoneyText() { return Under("Top_Bar/Text_Honey").GetComponent<engine::TextRenderer>()->text(); }
};

// The counter shows the stored honey; a tap on the free-honey button (no ad source: the ad ends at
// once) adds 2 honey, the counter follows, and two coins fly onto the counter, 20 nearer the camera.
// The ads-on marker shows while ads are on.
TEST_F(WorldMapBars, TheFreeHoneyButtonPaysTwoHoneyAndTheCoinsLandOnTheCounter) {
  platform::Toast::ResetForTests();
  Tarvello::LocalData::UserDataManager::Instance()->Data().Honey = 1500;
  EnterWorldMap();
  EXPECT_EQ(HoneyText(), "1,500");
  EXPECT_TRUE(Under("Top_Bar/Img_Ads_On").activeInHierarchy());

  board_test::TakeSounds();
  Tap(Under("Top_Bar/Btn_FreeHoney"));
  EXPECT_EQ(Tarvello::LocalData::UserDataManager::Instance()->Data().Honey.Value(), 1502);
  EXPECT_EQ(HoneyText(), "1,502");
  Advance(1.0);  // the second coin lands 0.9 s after the tap
  const engine::Vec3 counter = Under("Top_Bar/Text_Honey").transform().position();
  int landed = 0;
  for (int i = 0; i < 5; ++i) {
    engine::Vec3 p = Under(("EffectManager/Eff_HoneyCoin_" + std::to_string(i)).c_str()).transform().position();
    if (std::abs(p.x - counter.x) < 1e-3 && std::abs(p.y - counter.y) < 1e-3 && std::abs(p.z - (counter.z - 20)) < 1e-3)
      ++landed;
  }
  EXPECT_EQ(landed, 2);
  int spawned = 0;
  for (const auto& id : board_test::TakeSounds()) spawned += id == "wb2_honey_spawn";
  EXPECT_EQ(spawned, 2);
  EXPECT_TRUE(platform::Toast::Shown().empty());
}

// A banner 50 pixels high on screen lifts the bottom controls by 0.8 of it (0.4 world units) 0.2 s after
// the banner's state event; without one they stay home. The play scene carries no placement component.
TEST_F(WorldMapBars, TheBottomControlsLiftClearOfTheBannerAndNothingInPlayMoves) {
  EnterWorldMap();
  engine::GameObject& controls = Under("Bottom_Controls");
  const float home = controls.transform().localPosition().y;
  EXPECT_NEAR(home, -4.45f, 1e-4);

  std::vector<std::string> journal;
  auto source = std::make_shared<ads_test::FakeAdSource>("banner", ads_test::Answer::Show, journal);
  source->showing = Zorvane::Ads::AdType::Banner;
  source->bannerRect = {0, 0, 320, 50};
  AdNetworkManager::Instance()->advertisementsService().AddService(1, source);
  engine::MessageBroker::Default().Publish(Advertisement::Msg::BannerStateEvent{});
  Advance(0.3);
  EXPECT_NEAR(controls.transform().localPosition().y, home + 0.4f, 1e-4);

  source->showing = Zorvane::Ads::AdType::None;
  engine::MessageBroker::Default().Publish(Advertisement::Msg::BannerStateEvent{});
  Advance(0.3);
  EXPECT_NEAR(controls.transform().localPosition().y, home, 1e-4);

  engine::GameObject* play = engine::Scenes::GetRoot("GamePlay");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->GetComponentsInChildren<Advertisement::Msg::ReplacementForBanner>(true).empty());
  EXPECT_TRUE(play->GetComponentsInChildren<Advertisement::Msg::ReplacementObjectForBanner>(true).empty());
}

}  // namespace
