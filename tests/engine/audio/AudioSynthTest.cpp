/*
 * Synthesizes a sound for every entry of the packaged list and checks that each is repeatable,
 * unique, loud enough and of a fitting length. The list is parsed into ids and items, and both are
 * passed to the synthesizer together with a sample rate. A separate case checks that the rate
 * changes the number of frames but not the duration.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/Resources.h"
#include "engine/audio/AudioSynth.h"

using namespace engine;

namespace {

struct Listed {
  std::string id;
  AudioItem item;
};

/// The packaged items, read the way the audio system reads them.
std::vector<Listed> PackagedItems() {
  auto text = ReadFileText(std::string(BS_ASSETS_DIR) + "/Sounds/items.json");
  std::vector<Listed> out;
  // An unreadable list gives an empty result, which the size check in the test turns into a
  // failure instead of a loop over nothing.
  if (!text) return out;
  nlohmann::json doc = nlohmann::json::parse(*text);
  for (auto& [id, e] : doc.items()) {
    Listed l{id, {}};
    // Music loops unless told otherwise. The explicit "loop" value is read afterwards so that it
    // can override this default either way.
    if (e.value("kind", "effect") == "music") l.item.kind = AudioItem::Kind::Music, l.item.loop = true;
    l.item.loop = e.value("loop", l.item.loop);
    out.push_back(l);
  }
  return out;
}

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

}  // namespace

TEST(AudioSynth, EveryPackagedItemGetsItsOwnRepeatableSound) {
  const int rate = 22050;
  auto items = PackagedItems();
  ASSERT_GT(items.size(), 100u);
  std::set<std::vector<int16_t>> seen;
  for (const Listed& l : items) {
    SCOPED_TRACE(l.id);
    auto samples = AudioSynth::Synthesize(l.id, l.item, rate);
    // There are two samples per frame, so 0.5 s at 22050 Hz would be 11025 frames and 22050
    // samples.
    ASSERT_EQ(samples.size(), size_t(2 * AudioSynth::FrameCount(l.id, l.item, rate)));
    EXPECT_NEAR(samples.size() / 2.0 / rate, AudioSynth::Length(l.id, l.item), 1.0 / rate);
    EXPECT_EQ(samples, AudioSynth::Synthesize(l.id, l.item, rate));
    EXPECT_TRUE(seen.insert(samples).second) << "same sound as another item";

    // Audible, never clipped, and silent at both ends (a loop wraps without a click).
    EXPECT_GT(Peak(samples), 3000);
    EXPECT_LT(Peak(samples), 32767);
    EXPECT_LT(std::abs(int(samples.front())) + std::abs(int(samples.back())), 400);

    double len = AudioSynth::Length(l.id, l.item);
    if (l.item.kind == AudioItem::Kind::Music) {
      EXPECT_GE(len, 6.3);
      EXPECT_LE(len, 10.1);
    } else if (l.item.loop) {
      EXPECT_GE(len, 1.5);
      EXPECT_LE(len, 2.3);
    } else {
      EXPECT_GE(len, 0.12);
      EXPECT_LE(len, 0.62);
    }
  }
}

TEST(AudioSynth, LengthDoesNotDependOnTheRate) {
  AudioItem music;
  music.kind = AudioItem::Kind::Music;
  music.loop = true;
  for (const AudioItem& item : {AudioItem{}, music}) {
    double len = AudioSynth::Length("wb2_Item_Hammer", item);
    // Whole frames cannot match every length exactly, so one frame of error is allowed: 0.125 ms
    // at 8000 Hz.
    for (int rate : {8000, 22050, 44100, 48000})
      EXPECT_NEAR(double(AudioSynth::FrameCount("wb2_Item_Hammer", item, rate)) / rate, len, 1.0 / rate);
  }
  EXPECT_TRUE(AudioSynth::Synthesize("x", {}, 0).empty());
}
