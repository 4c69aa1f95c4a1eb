/*
 * Turns sprite names into shared sprites and keeps them in one process-wide map, so a name pays
 * for its file read or drawing once. Get answers from that map and on a miss calls Make, which
 * tries a picture file, then the drawn art, then the placeholder. Register writes into the same
 * map, which is why a registered sprite wins over both file and art.
 */
#include "engine/render/SpriteCatalogue.h"

#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SpriteArt.h"

namespace engine {

namespace {

struct State {
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> made;
  std::set<std::string, std::less<>> warned;
};
State& S() {
  static State s;
  return s;
}

// "Coin" is looked up as "Sprites/Coin.png" and then as "Sprites/Coin"; the second try serves
// names that already carry their extension. A hit that is not a PNG counts as no file.
std::optional<std::filesystem::path> PictureFile(std::string_view name) {
  std::string path = name.find('/') == std::string_view::npos ? "Sprites/" + std::string(name) : std::string(name);
  auto file = Resources::Locate(path + ".png");
  if (!file) file = Resources::Locate(path);
  if (file && file->extension() != ".png" && file->extension() != ".PNG") return std::nullopt;
  return file;
}

std::shared_ptr<const Sprite> Make(std::string_view name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  std::optional<SpriteArt> art = FindSpriteArt(name);
  if (auto file = PictureFile(name)) {
    if (auto tex = LoadTextureFile(*file)) {
      sprite->texture = tex;
      // Art 100 pixels wide at 50 per unit and a picture 200 wide give 50 * 200 / 100 = 100 per
      // unit: both span 2 units.
      if (art) {
        // The picture takes the place of the drawing at the same width in the world.
        sprite->pixelsPerUnit = art->pixelsPerUnit * tex->width / static_cast<float>(art->width);
        sprite->pivot = art->pivot;
      }
      return sprite;
    }
  }
  if (art) {
    Canvas cv(art->width, art->height);
    art->draw(cv);
    sprite->texture = cv.ToTexture();
    sprite->pixelsPerUnit = art->pixelsPerUnit;
    sprite->pivot = art->pivot;
    return sprite;
  }
  // insert tells whether the name is new, so the warning stays silent until Clear empties the set.
  if (S().warned.insert(std::string(name)).second) Log::Warning("unknown sprite \"" + std::string(name) + "\"; drawing a placeholder");
  auto ph = FindSpriteArt("Placeholder");
  Canvas cv(ph->width, ph->height);
  ph->draw(cv);
  sprite->texture = cv.ToTexture();
  sprite->pixelsPerUnit = ph->pixelsPerUnit;
  sprite->placeholder = true;
  return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> SpriteCatalogue::Get(std::string_view name) {
  auto& made = S().made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto sprite = Make(name);
  made.emplace(std::string(name), sprite);
  return sprite;
}

bool SpriteCatalogue::Has(std::string_view name) {
  // A name already made is judged by its flag alone, without another search for files.
  if (auto it = S().made.find(name); it != S().made.end()) return !it->second->placeholder;
  return FindSpriteArt(name).has_value() || PictureFile(name).has_value();
}

void SpriteCatalogue::Register(std::shared_ptr<const Sprite> sprite) {
  if (!sprite) return;
  S().made[sprite->name] = std::move(sprite);
}

void SpriteCatalogue::Clear() {
  S().made.clear();
  S().warned.clear();
}

size_t SpriteCatalogue::loadedCount() { return S().made.size(); }

std::vector<std::string> SpriteCatalogue::DrawnNames() { return SpriteArtNames(); }

}  // namespace engine
