/*
 * Turns the current level into a chapter, the chapter into a picture number and resource name, and
 * the name into a square sprite for the background renderer. Cut sprites stay in a cache shared by
 * all callers of the static lookup. The shown sprite and the stored number change only once a
 * renderer and a picture are both in hand.
 */
#include "stage/Background_Manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "board/GamePlayDatas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/worldmap/GameUtilsForWorldMap.h"

namespace {

// The pictures of the chapters 25 to 44, which share them.
constexpr int kSharedFirst = 25;
// Indexed by chapter minus 25: chapter 27 takes entry 2, picture 26, and chapter 38 takes entry
// 13, picture 37. The last shared chapter follows from the length, 25 + 20 - 1 = 44.
constexpr int kShared[] = {25, 25, 26, 26, 28, 28, 30, 30, 32, 32, 34, 34, 34, 37, 39, 39, 41, 41, 43, 43};
constexpr int kSharedLast = kSharedFirst + static_cast<int>(std::size(kShared)) - 1;

// A background sprite and the catalogue picture it was cut from.
struct Cut {
  // Holding the source keeps its address from being reused, so comparing pointers shows whether
  // the catalogue made the picture anew.
  std::shared_ptr<const engine::Sprite> source, sprite;
};

std::map<std::string, Cut, std::less<>>& Cuts() {
  static std::map<std::string, Cut, std::less<>> cuts;
  return cuts;
}

// The picture's square from its bottom-left corner (texture rows run from the top), pivot in the
// middle; the texture itself when the square covers it.
std::shared_ptr<const engine::Sprite> CutSquare(const std::shared_ptr<const engine::Sprite>& source) {
  const engine::Texture& tex = *source->texture;
  // 512 pixels at 100 per unit are 5.12 units, so a source at 200 pixels per unit gives a side of
  // 1024.
  const float worldSide = Background_Manager::kPictureSize / 100.0f;
  const int side = static_cast<int>(std::lround(worldSide * source->pixelsPerUnit));
  const int w = std::min(side, tex.width), h = std::min(side, tex.height);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = source->name;
  sprite->pixelsPerUnit = source->pixelsPerUnit;
  sprite->pivot = {0.5f, 0.5f};
  if (w == tex.width && h == tex.height) {
    sprite->texture = source->texture;
    return sprite;
  }
  auto cut = std::make_shared<engine::Texture>(w, h);
  // Of a texture 600 rows high with h = 512, row 0 of the cut reads row 88, dropping the top.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cut->at(x, y) = tex.at(x, tex.height - h + y);
  sprite->texture = std::move(cut);
  return sprite;
}

}  // namespace

int Background_Manager::PictureNumberOf(int level) {
  // Levels 1 to 10 give chapter 1, level 11 gives 2; the remapped chapter is what the shared table
  // sees.
  const int chapter = GameUtilsForWorldMap::ChangeStageCosiderAutoUpgrade((level - 1) / 10 + 1);
  if (chapter >= kSharedFirst && chapter <= kSharedLast) return kShared[chapter - kSharedFirst];
  return chapter;
}

std::string Background_Manager::PictureName(int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string("Background/wb2m_ingame_stage") + digits;
}

std::shared_ptr<const engine::Sprite> Background_Manager::Picture(const std::string& name) {
  std::shared_ptr<const engine::Sprite> source = engine::SpriteCatalogue::Get(name);
  if (!source || source->placeholder || !source->texture || source->texture->empty()) return nullptr;
  // Reached only after the checks above, so a missing picture leaves no empty entry.
  Cut& cut = Cuts()[name];
  // The catalogue keeps its pictures for the run; a picture it made anew (new asset roots) is cut anew.
  if (cut.source != source) cut = {source, CutSquare(source)};
  return cut.sprite;
}

void Background_Manager::Force_Start() {
  if (!Background_Img) Background_Img = engine::Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
  engine::SpriteRenderer* img = Background_Img.get();
  const int number = PictureNumberOf(GamePlayDatas::currentPlayLevel);
  const std::string name = PictureName(number);
  std::shared_ptr<const engine::Sprite> picture = Picture(name);
  if (!img || !picture) {
    engine::Log::Error("Background_Manager: " + std::string(img ? "no picture \"" + name + "\"" : "no sprite renderer") +
                       "; the background shown stays");
    return;
  }
  CurrentStageNum = number;
  if (img->sprite() != picture) img->SetSprite(picture);
}

void Background_Manager::Background_Img_SetScale(const std::string&) {
  transform().SetLocalScale({2.4f, 2.4f, 1});
  transform().SetLocalPosition({0, 0.6f, 0});
}
