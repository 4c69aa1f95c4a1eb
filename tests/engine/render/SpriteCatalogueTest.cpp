/*
 * Checks how a sprite name is resolved: a picture file under the asset roots comes first, then a
 * drawing made in code, then a placeholder with a warning. The catalogue and the asset roots are
 * static state that outlives a single test, so the test that counts loaded sprites clears the
 * catalogue first, and the one that changes the roots restores them before it ends. LogCapture is
 * created ahead of the lookups whose warnings it has to see.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SpriteCatalogue.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Alpha is the top byte of a pixel. A pixel counts as visible above 32 of 255, and more than a
// fiftieth of the picture must be visible: a 10 x 10 texture needs at least 3 such pixels, since
// 100 / 50 = 2 and the comparison is strict. A texture without pixels fails.
bool HasVisiblePixels(const Texture& t) {
  int visible = 0;
  for (uint32_t p : t.pixels) visible += (p >> 24) > 32;
  return visible > static_cast<int>(t.pixels.size()) / 50;
}
}  // namespace

// Every name of the art table, and names of the families the game builds at run time, are drawn
// without a placeholder or a warning.
TEST(SpriteCatalogue, DrawsEveryNamedSpriteOfTheGame) {
  LogCapture log;
  std::vector<std::string> names = SpriteCatalogue::DrawnNames();
  for (const char* n : {"Bubble_Green", "Bubble_Purple", "Bubble_Red", "Bubble_Yellow", "Bubble_Blue", "Bubble_O41", "Bubble_O42", "Bubble_O43",
                        "Bubble_O44", "Bubble_bomb", "Bubble_bomb_active", "Item_Fire", "Item_Rainbow", "Bubble_Feather",
                        "Bubble_Dung", "spider_ball", "Cocoon_A", "Collect_1", "Collect_3", "Collect_6", "Plug_Green",
                        "Obstacle_Crystal_G", "Obstacle_Ice", "Obstacle_Smoke", "Obstacle_Spike", "Obstacle_Tornado",
                        "Honeychip_Red", "wb2m_ingame_pot", "wb2m_ingame_pot_purple", "Aim_G", "Aim_RainBow", "Aim_None",
                        "Eff_Bubble_G", "Eff_Drop", "Eff_Cannon_P", "Attack_Bubble_Red", "Img_Popup_Blind"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  // Families: every insect marker, chapter backgrounds, other effects, buttons and panels.
  names.insert(names.end(), {"Bubble_character_05_Ceterpillar", "Bubble_character_17_Stickbug", "Background/wb2m_ingame_stage007",
                             "Background/wb2m_ingame_stage045", "Eff_SomethingNew_R", "Btn_Retry", "Popup_Failed", "Obstacle_Queen"});
  for (const std::string& n : names) {
    // ASSERT ends the test at the first name that fails, because the checks below dereference the
    // sprite and its texture.
    ASSERT_TRUE(SpriteCatalogue::Has(n)) << n;
    auto s = SpriteCatalogue::Get(n);
    ASSERT_TRUE(s && s->texture) << n;
    EXPECT_FALSE(s->placeholder) << n;
    EXPECT_GT(s->size().x, 0) << n;
    EXPECT_TRUE(HasVisiblePixels(*s->texture)) << n;
  }
  EXPECT_FALSE(log.Contains("unknown sprite"));
  // Bubbles fit the board's cell of 0.53 units; a chapter background is as wide as its 512-pixel picture.
  EXPECT_NEAR(SpriteCatalogue::Get("Bubble_Red")->size().x, 0.56f, 0.01f);
  EXPECT_FLOAT_EQ(SpriteCatalogue::Get("Background/wb2m_ingame_stage003")->size().x, 5.12f);
}

TEST(SpriteCatalogue, UnknownNameGetsAPlaceholderAndOneWarning) {
  LogCapture log;
  auto a = SpriteCatalogue::Get("NoSuchSprite_xyz");
  auto b = SpriteCatalogue::Get("NoSuchSprite_xyz");
  EXPECT_TRUE(a->placeholder);
  // Compares pointers: the second lookup must return the very same placeholder object, yet Has
  // still reports the name as unknown.
  EXPECT_EQ(a, b);
  EXPECT_FALSE(SpriteCatalogue::Has("NoSuchSprite_xyz"));
  int warnings = 0;
  for (auto& l : log.lines()) warnings += l.text.find("NoSuchSprite_xyz") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// A picture file under the asset roots wins over the drawing and keeps the drawn sprite's world width.
TEST(SpriteCatalogue, PictureFileWinsOverTheDrawing) {
  fs::path root = fs::temp_directory_path() / ("cat-test-" + std::to_string(::getpid()));
  fs::create_directories(root / "Sprites");
  fs::create_directories(root / "Background");
  // Twice the 112 pixels of the drawn bubble, so the width in units stays equal only if the pixels
  // per unit double as well.
  Texture pic(224, 224, PackPremultiplied({0.1f, 0.2f, 0.9f, 1}));
  ASSERT_TRUE(SaveTexturePng(pic, root / "Sprites/Bubble_Yellow.png"));
  ASSERT_TRUE(SaveTexturePng(Texture(64, 32, PackPremultiplied({1, 1, 1, 1})), root / "Sprites/Designer_Only.png"));
  ASSERT_TRUE(SaveTexturePng(Texture(512, 512, PackPremultiplied({0, 0, 0, 1})), root / "Background/wb2m_ingame_stage002.png"));
  // Read while the drawing is still in use; after the roots change, this name gives the picture.
  float drawnWidth = SpriteCatalogue::Get("Bubble_Yellow")->size().x;

  Resources::SetRoots({root, Resources::roots().front()});
  // The lookup above has already loaded the drawing, so without clearing, the new roots would not
  // be consulted for this name.
  SpriteCatalogue::Clear();
  auto s = SpriteCatalogue::Get("Bubble_Yellow");
  EXPECT_EQ(s->pixelWidth(), 224);
  EXPECT_NEAR(s->size().x, drawnWidth, 1e-4);
  Color32 c = UnpackPremultiplied(s->texture->at(100, 100));
  // Blue 0.9 * 255 = 229.5, stored as 230, shows that the pixels come from the file.
  EXPECT_EQ(c.b, 230);
  auto only = SpriteCatalogue::Get("Designer_Only");
  EXPECT_FALSE(only->placeholder);
  EXPECT_FLOAT_EQ(only->size().x, 0.64f);  // 100 pixels per unit without a drawing to match
  EXPECT_EQ(UnpackPremultiplied(SpriteCatalogue::Get("Background/wb2m_ingame_stage002")->texture->at(5, 5)).r, 0);

  // Both steps are needed to leave later tests unaffected: Reset drops the temporary root, and
  // Clear drops the sprites loaded from it. The width of 112 confirms that the drawing is back.
  Resources::Reset();
  SpriteCatalogue::Clear();
  EXPECT_EQ(SpriteCatalogue::Get("Bubble_Yellow")->pixelWidth(), 112);
  fs::remove_all(root);
}

TEST(SpriteCatalogue, SpritesAreMadeOnFirstUse) {
  SpriteCatalogue::Clear();
  EXPECT_EQ(SpriteCatalogue::loadedCount(), 0u);
  EXPECT_TRUE(SpriteCatalogue::Has("Bubble_Green"));
  // Has answers without making the sprite; only the Get below raises the count.
  EXPECT_EQ(SpriteCatalogue::loadedCount(), 0u);
  SpriteCatalogue::Get("Bubble_Green");
  EXPECT_EQ(SpriteCatalogue::loadedCount(), 1u);
}
