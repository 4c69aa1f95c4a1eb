/*
 * Checks how the background of the play scene picks, sizes and keeps its picture. The first tests
 * call static functions of Background_Manager alone and follow the path from level number to
 * picture number to sprite name. The Background fixture then starts stages through StartAt and
 * reads the manager and its renderer back. A sprite made by a test goes into the shared catalogue
 * under a real picture name, so it must be registered before the stage start that looks for it,
 * and TearDown takes it out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/Background_Manager.h"

using namespace board_test;

namespace {

// Level 251 is in chapter (251 - 1) / 10 + 1 = 26, which shows picture 25. Past chapter 45 the
// numbers repeat every 44 chapters: level 451 is chapter 46 and wraps to 2, level 890 is chapter
// 89 and reaches 45, level 891 wraps to 2 again.
TEST(BackgroundPicture, TenLevelsAChapterAndTheChaptersBeyond45CycleThrough2To45) {
  struct Case {
    int level, picture;
  } cases[] = {{1, 1},    {10, 1},   {11, 2},   {250, 25}, {251, 25}, {351, 34}, {375, 37},
               {450, 45}, {451, 2},  {890, 45}, {891, 2},  {440, 43}, {441, 45}, {901, 3}};
  for (const Case& c : cases) EXPECT_EQ(Background_Manager::PictureNumberOf(c.level), c.picture) << "level " << c.level;
}

// The sharing has no even step: 35, 36 and 37 all show 34, while 38 has picture 37 to itself. So
// each chapter from 24 to 45 has its own row.
TEST(BackgroundPicture, Chapters25To44SharePictures) {
  struct Case {
    int chapter, picture;
  } cases[] = {{24, 24}, {25, 25}, {26, 25}, {27, 26}, {28, 26}, {29, 28}, {30, 28}, {31, 30}, {32, 30},
               {33, 32}, {34, 32}, {35, 34}, {36, 34}, {37, 34}, {38, 37}, {39, 39}, {40, 39}, {41, 41},
               {42, 41}, {43, 43}, {44, 43}, {45, 45}};
  for (const Case& c : cases) {
    // The last and the first level of the chapter, 250 and 241 for chapter 25, so a chapter border
    // that is one level off fails here.
    EXPECT_EQ(Background_Manager::PictureNumberOf(c.chapter * 10), c.picture) << "chapter " << c.chapter;
    EXPECT_EQ(Background_Manager::PictureNumberOf(c.chapter * 10 - 9), c.picture) << "chapter " << c.chapter;
  }
}

TEST(BackgroundPicture, NamesCarryAtLeastThreeDigits) {
  EXPECT_EQ(Background_Manager::PictureName(7), "Background/wb2m_ingame_stage007");
  EXPECT_EQ(Background_Manager::PictureName(45), "Background/wb2m_ingame_stage045");
  EXPECT_EQ(Background_Manager::PictureName(1234), "Background/wb2m_ingame_stage1234");
}

// A sprite registered in the catalogue under `name`: `w` x `h` pixels at `ppu`, the top `topRows` rows
// one colour and the rest another.
std::shared_ptr<engine::Sprite> TwoToneSprite(const std::string& name, int w, int h, float ppu, int topRows,
                                              bool placeholder = false) {
  auto tex = std::make_shared<engine::Texture>(w, h, engine::PackPremultiplied({0, 0, 1, 1}));
  for (int y = 0; y < topRows; ++y)
    for (int x = 0; x < w; ++x) tex->at(x, y) = engine::PackPremultiplied({1, 0, 0, 1});
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  s->texture = tex;
  s->pixelsPerUnit = ppu;
  // This corner pivot differs from the centred one the tests expect, so a sprite shown unchanged
  // would fail them.
  s->pivot = {0, 1};
  s->placeholder = placeholder;
  engine::SpriteCatalogue::Register(s);
  return s;
}

class Background : public PlayFixture {
 protected:
  void TearDown() override {
    // The catalogue outlives the fixture, and several tests use the same picture names, so a
    // sprite left here would show up in a later test.
    engine::SpriteCatalogue::Clear();
    PlayFixture::TearDown();
  }
  Background_Manager& B() { return *world_->Find("Background")->GetComponent<Background_Manager>(); }
  engine::SpriteRenderer& Img() { return *B().Background_Img.get(); }
  void StartAt(int level) {
    Stage s;
    s.map = "N1,N2";
    Build(s, level);
  }
};

TEST_F(Background, ShowsTheChapterPictureAtTheSizeThatCoversTheView) {
  StartAt(251);
  // The field holds the picture number, not the chapter: level 251 is in chapter 26.
  EXPECT_EQ(B().CurrentStageNum, 25);
  ASSERT_NE(B().Background_Img.get(), nullptr) << "taken from its own object";
  EXPECT_EQ(Img().spriteName(), "Background/wb2m_ingame_stage025");
  const engine::Transform& tr = B().transform();
  EXPECT_EQ(tr.localScale(), (engine::Vec3{2.4f, 2.4f, 1}));
  EXPECT_EQ(tr.localPosition(), (engine::Vec3{0, 0.6f, 0}));
  EXPECT_EQ(Img().sprite()->pivot, (engine::Vec2{0.5f, 0.5f}));

  // A 512-pixel picture at 100 pixels a unit, scaled 2.4 about (0, 0.6): it covers the whole view.
  const engine::Vec2 size = Img().size();
  EXPECT_NEAR(size.x, 5.12f, 1e-4f);
  EXPECT_NEAR(size.y, 5.12f, 1e-4f);
  const engine::Vec3 at = tr.position(), scale = tr.lossyScale();
  auto* cam = world_->Find("MainCamera2d")->GetComponent<engine::Camera>();
  const engine::Vec2 lo = cam->viewMin(), hi = cam->viewMax();
  // Position plus or minus half the size gives the edges only because the pivot is in the middle.
  // World position and scale are used, so the scale of any parent counts too.
  EXPECT_LE(at.x - size.x * scale.x / 2, lo.x);
  EXPECT_GE(at.x + size.x * scale.x / 2, hi.x);
  EXPECT_LE(at.y - size.y * scale.y / 2, lo.y);
  EXPECT_GE(at.y + size.y * scale.y / 2, hi.y);

  // Behind everything: no other renderer of the play scene is drawn before it.
  std::vector<engine::Renderer2D*> all;
  std::vector<engine::GameObject*> stack(world_->roots().begin(), world_->roots().end());
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    for (engine::Transform* c : o->transform().childList()) stack.push_back(&c->gameObject());
    if (auto* r = o->GetComponent<engine::Renderer2D>(); r && r != &Img()) {
      // A greater depth is drawn earlier. The comparison is strict, so a renderer at the same
      // depth as the background fails as well.
      EXPECT_LT(r->sortDepth(), Img().sortDepth()) << o->name();
    }
  }
}

TEST_F(Background, EachStageStartShowsItsChapterAndReusesAPictureMadeOnce) {
  StartAt(11);
  EXPECT_EQ(B().CurrentStageNum, 2);
  const auto first = Img().sprite();
  StartAt(21);
  EXPECT_EQ(B().CurrentStageNum, 3);
  EXPECT_EQ(Img().spriteName(), "Background/wb2m_ingame_stage003");
  StartAt(12);
  EXPECT_EQ(B().CurrentStageNum, 2);
  // Equal pointers mean the very same sprite object; a second one cut from the same picture would
  // not pass.
  EXPECT_EQ(Img().sprite(), first) << "the chapter's picture is made once";
}

TEST_F(Background, APictureLargerThanItsSquareIsCutFromTheBottomLeft) {
  // 512 x 768 pixels at 100 a unit: the top 256 rows lie above the square and are left out.
  TwoToneSprite("Background/wb2m_ingame_stage002", 512, 768, 100, 256);
  StartAt(11);
  const auto& shown = Img().sprite();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixelWidth(), 512);
  EXPECT_EQ(shown->pixelHeight(), 512);
  EXPECT_EQ(shown->pivot, (engine::Vec2{0.5f, 0.5f}));
  // Row 0 of the square is row 768 - 512 = 256 of the source, the first blue one. A cut from the
  // top or the middle would start in the red rows.
  EXPECT_EQ(engine::UnpackPremultiplied(shown->texture->at(0, 0)), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(engine::UnpackPremultiplied(shown->texture->at(511, 511)), (engine::Color32{0, 0, 255, 255}));
  EXPECT_NEAR(Img().size().x, 5.12f, 1e-4f);
}

TEST_F(Background, AMissingPictureKeepsThePictureShownAndIsLogged) {
  StartAt(11);
  const auto shown = Img().sprite();
  // A placeholder under the right name counts as a missing picture, although the catalogue does
  // hold a sprite for it.
  TwoToneSprite("Background/wb2m_ingame_stage003", 8, 8, 100, 0, /*placeholder=*/true);
  // The capture begins after the first start, so the single error counted below belongs to level
  // 21.
  engine::LogCapture log;
  StartAt(21);
  EXPECT_EQ(Img().sprite(), shown);
  EXPECT_EQ(B().CurrentStageNum, 2) << "the number of the picture still shown";
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("Background/wb2m_ingame_stage003"));
}

// The picture is one still sprite: once the frame is composed, a stage start that shows the same
// picture leaves it alone, and the frames of play do not draw it again.
TEST_F(Background, AStillBackgroundIsNotDrawnAgain) {
  StartAt(11);
  engine::RenderSystem& rs = engine::RenderSystem::Get();
  rs.ComposeChanges();
  // An empty second result shows that nothing is pending, so whatever the calls below return comes
  // from them alone.
  EXPECT_TRUE(rs.ComposeChanges().empty());
  B().Force_Start();
  B().Background_Img_SetScale("Portrait");
  EXPECT_TRUE(rs.ComposeChanges().empty());
  // Once the goal card has gone and the board rests, a frame redraws at most what moves on it, never
  // the picture as a whole.
  for (int i = 0; i < 300; ++i) world_->Step(1.0 / 60);
  // Takes up the changes of the 300 frames (5 s) just run, so that the loop below measures single
  // frames.
  rs.ComposeChanges();
  const long whole = static_cast<long>(rs.frame().width()) * rs.frame().height();
  for (int i = 0; i < 5; ++i) {
    world_->Step(1.0 / 60);
    long area = 0;
    // Areas are summed, so overlapping rectangles count twice, which only makes the limit of a
    // quarter of the frame stricter.
    for (const engine::PixelRect& r : rs.ComposeChanges()) area += r.area();
    EXPECT_LT(area, whole / 4) << "frame " << i;
  }
}

}  // namespace
