#include "engine/audio/AudioFile.h"

#include <cstring>
#include <string_view>

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }
bool Tag(const uint8_t* p, std::string_view t) { return std::memcmp(p, t.data(), t.size()) == 0; }

std::optional<double> ProbeWav(std::span<const uint8_t> b) {
  if (b.size() < 12 || !Tag(b.data(), "RIFF") || !Tag(b.data() + 8, "WAVE")) return std::nullopt;
  uint32_t byteRate = 0;
  std::optional<uint64_t> dataSize;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    uint64_t size = Le32(chunk + 4);
    if (Tag(chunk, "fmt ") && size >= 16 && pos + 8 + 16 <= b.size()) {
      byteRate = Le32(chunk + 8 + 8);
      if (Le16(chunk + 8 + 2) == 0) return std::nullopt;  // no channels
    } else if (Tag(chunk, "data")) {
      // A truncated file (or a streamed one with a size of 0xFFFFFFFF) plays what it holds.
      dataSize = std::min<uint64_t>(size, b.size() - (pos + 8));
      break;
    }
    pos += 8 + size + (size & 1);
  }
  if (!dataSize || byteRate == 0) return std::nullopt;
  return static_cast<double>(*dataSize) / byteRate;
}

std::optional<double> ProbeOgg(std::span<const uint8_t> b) {
  // First page: the identification header of the first logical stream.
  if (b.size() < 28 || !Tag(b.data(), "OggS") || b[4] != 0) return std::nullopt;
  size_t segments = b[26];
  size_t body = 27 + segments;
  if (body > b.size()) return std::nullopt;
  const uint8_t* packet = b.data() + body;
  size_t left = b.size() - body;
  uint32_t rate = 0;
  uint64_t skip = 0;
  if (left >= 16 && packet[0] == 1 && Tag(packet + 1, "vorbis")) {
    rate = Le32(packet + 12);
  } else if (left >= 19 && Tag(packet, "OpusHead")) {
    rate = 48000;  // Opus granules always count 48 kHz samples
    skip = Le16(packet + 10);
  } else {
    return std::nullopt;
  }
  uint32_t serial = Le32(b.data() + 14);
  if (rate == 0) return std::nullopt;
  // The last page of that stream carries the total number of samples as its granule position.
  for (size_t pos = b.size() - 27 + 1; pos-- > 0;) {
    const uint8_t* page = b.data() + pos;
    if (!Tag(page, "OggS") || page[4] != 0 || Le32(page + 14) != serial) continue;
    uint64_t granule = Le64(page + 6);
    if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    if (granule < skip) return 0.0;
    return static_cast<double>(granule - skip) / rate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ProbeSoundLength(std::span<const uint8_t> bytes) {
  if (auto wav = ProbeWav(bytes)) return wav;
  return ProbeOgg(bytes);
}

}  // namespace engine
