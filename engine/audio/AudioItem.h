#pragma once
#include <string>

namespace engine {

/// The settings of one audio item: what kind of sound it is, whether it loops and its volume. The
/// packaged items are listed in "Sounds/items.json" as {"<id>": {"kind": "effect" | "music",
/// "loop": bool, "volume": 0..1}, ...} (music loops unless "loop" says otherwise). A WAV or OGG file
/// "Sounds/<id>.wav|.ogg" gives an item its sound, otherwise a sound is synthesized from the id.
struct AudioItem {
  enum class Kind {
    Effect,  ///< a short sound (a looping effect synthesizes as a short jingle loop)
    Music,   ///< background music (synthesizes as a melody loop)
  };
  Kind kind = Kind::Effect;
  bool loop = false;
  float volume = 1.0f;  ///< 0..1, multiplied with the handle's and the master volume
};

}  // namespace engine
