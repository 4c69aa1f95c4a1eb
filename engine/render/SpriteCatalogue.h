#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

/// Every sprite of the game by name, made on first use and kept for the run. For a name, in order:
/// 1. a sprite registered by the program (Register);
/// 2. a picture file: "Sprites/<name>.png" under the asset roots (a name with a folder, such as
///    "Background/wb2m_ingame_stage007", is looked up at that path); it keeps the world size of the drawn
///    sprite of the same name, when there is one;
/// 3. the drawn picture of the art table (SpriteArt);
/// 4. a magenta placeholder, with one warning per name.
class SpriteCatalogue {
 public:
  /// The sprite of a name; never null.
  static std::shared_ptr<const Sprite> Get(std::string_view name);
  /// Whether the name has a real picture (registered, file or drawn), without making it.
  static bool Has(std::string_view name);
  /// Adds or replaces a sprite made by the program (a downloaded picture, a test image).
  static void Register(std::shared_ptr<const Sprite> sprite);
  /// Forgets every made sprite (for example after the asset roots changed); registered ones too.
  static void Clear();
  /// Number of sprites made so far.
  static size_t loadedCount();
  /// The exact names the art table draws.
  static std::vector<std::string> DrawnNames();
};

}  // namespace engine
