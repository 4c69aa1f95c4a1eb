#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

/// Reads the play length of a sound file from its headers, without decoding it: RIFF WAVE (data size
/// over byte rate) and Ogg Vorbis or Opus (last granule position over the sample rate). Nothing when
/// the bytes are not a file of those kinds or the headers are damaged.
std::optional<double> ProbeSoundLength(std::span<const uint8_t> bytes);

}  // namespace engine
