#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioItem.h"

namespace engine {

/// Placeholder sounds made from an item's id, so every item sounds distinct without any file. The same
/// id always gives the same sound. Effects are short tones with a sweep and an envelope (0.12 to
/// 0.62 s); music and looping items are melodies that end where they begin, so they loop without a click (music
/// 6 to 10 s, a looping effect about 2 s).
class AudioSynth {
 public:
  /// The number of sample frames of the id's sound at `rate` Hz.
  static int64_t FrameCount(std::string_view id, const AudioItem& item, int rate);
  /// The length in seconds of the id's sound (the same at every rate, to a frame).
  static double Length(std::string_view id, const AudioItem& item);
  /// Interleaved stereo signed 16-bit samples of the id's sound at `rate` Hz.
  static std::vector<int16_t> Synthesize(std::string_view id, const AudioItem& item, int rate);
};

}  // namespace engine
