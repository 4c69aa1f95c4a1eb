#include <gtest/gtest.h>

#include "engine/GameObject.h"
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

}  // namespace
