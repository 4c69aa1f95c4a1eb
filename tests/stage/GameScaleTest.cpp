#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "stage/GameScale.h"

namespace {

// A play area whose board markers span `height` units, top at 4.
struct Area {
  engine::World w;
  GameScale* scale = nullptr;
  explicit Area(float height) {
    engine::GameObject& area = w.CreateObject("GameScale");
    engine::GameObject& top = w.CreateObject("TopLine", &area);
    engine::GameObject& bottom = w.CreateObject("BottomLine", &area);
    top.transform().SetLocalPosition({0, 4, 0});
    bottom.transform().SetLocalPosition({0, 4 - height, 0});
    scale = &area.AddComponent<GameScale>();
    scale->TopLine_Transform = engine::ObjectRef(&top);
    scale->BottomLine_Transform = engine::ObjectRef(&bottom);
  }
};

TEST(GameScale, PortraitFitsTheBoardHeightToTheScreen) {
  struct Case {
    float markers, width, height, scale;
  } cases[] = {
      {8.0f, 640, 960, 8.0f / 9.3f},                   // ratio 1.5: the height is kept
      {8.0f, 640, 1000, 8.0f * 1000 / 960 / 9.3f},     // taller: scaled up
      {8.0f, 640, 1136, 1.0f},                         // capped at 9.3
      {9.3f, 640, 960, 1.0f},
      {8.0f, 768, 1024, 8.0f / 9.3f},                  // wider than 1.5: kept
      {7.0f, 720, 1280, 0.892075f},                    // 7 x 640/720 x 1280/960 = 8.2963
      {6.0f, 1080, 2340, 0.931900f},                   // 6 x 640/1080 x 2340/960 = 8.6667
      {5.0f, 640, 1136, 0.636201f},                    // 5 x 1136/960 = 5.9167, under the cap
      {10.0f, 640, 960, 10.0f / 9.3f},                 // the cap holds only for taller screens
      {10.0f, 640, 1136, 1.0f},
      {8.0f, 1000, 960, 8.0f / 9.3f},                  // wider than tall
  };
  for (const Case& c : cases) {
    Area a(c.markers);
    a.scale->Force_Portrait(c.width, c.height);
    engine::Transform& tr = a.scale->transform();
    EXPECT_NEAR(tr.localScale().x, c.scale, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(tr.localScale().y, c.scale, 1e-5f);
    EXPECT_FLOAT_EQ(tr.localScale().z, 1);
    EXPECT_NEAR(tr.localPosition().y, 4 - c.scale * 9.3f / 2, 1e-4f);
  }
}

TEST(GameScale, FirstLayoutIsKeptForTheRun) {
  Area a(8.0f);
  a.scale->Force_Portrait(640, 1136);
  a.scale->Force_LandScape();
  EXPECT_EQ(a.scale->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(a.scale->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  a.scale->Force_Portrait(640, 960);  // another screen: the first layout comes back
  EXPECT_FLOAT_EQ(a.scale->transform().localScale().x, 1.0f);
  EXPECT_NEAR(a.scale->transform().localPosition().y, 4 - 4.65f, 1e-4f);
}

// Without a size the engine's screen is taken: the 640 x 960 play area keeps the markers' height.
TEST(GameScale, PortraitReadsTheEngineScreen) {
  Area a(8.0f);
  a.scale->Force_Portrait();
  EXPECT_NEAR(a.scale->transform().localScale().x, 8.0f / 9.3f, 1e-5f);
  EXPECT_NEAR(a.scale->transform().localPosition().y, 4 - 4.0f, 1e-4f);
}

// A scene without its markers is logged and left alone; the first layout is made once they are there.
TEST(GameScale, MissingMarkersLeaveTheLayoutToTheFirstCallWithThem) {
  Area a(8.0f);
  engine::ObjectRef bottom = a.scale->BottomLine_Transform;
  a.scale->BottomLine_Transform = {};
  engine::LogCapture log;
  a.scale->Force_Portrait(640, 1136);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(a.scale->isFirstSetting);
  EXPECT_EQ(a.scale->transform().localScale(), (engine::Vec3{1, 1, 1}));
  a.scale->BottomLine_Transform = bottom;
  a.scale->Force_Portrait(640, 960);
  EXPECT_NEAR(a.scale->transform().localScale().x, 8.0f / 9.3f, 1e-5f);
  EXPECT_FALSE(a.scale->isFirstSetting);
}

}  // namespace
