/*
 * Checks the bookkeeping of playing sounds, the choice between sound files and synthesized sounds,
 * the header probe and output through SDL_mixer. Sounds are defined, played and then aged by
 * advancing a World, so most cases need no audio device and no real waiting. Small WAV and Ogg
 * byte strings are built in memory, and OverrideRoot places such files ahead of the packaged
 * assets. Where an end time matters, a case stops two frames short of it and then moves three
 * frames on, which leaves room for rounding to whole frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes the low byte first whatever the host's byte order, so 0x1234 becomes 34 12. The wider
// writers build on this one, low half first.
void Put16(std::string& s, uint16_t v) { s.push_back(char(v & 0xff)), s.push_back(char(v >> 8)); }
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v & 0xffff)), Put16(s, uint16_t(v >> 16)); }
void Put64(std::string& s, uint64_t v) { Put32(s, uint32_t(v)), Put32(s, uint32_t(v >> 32)); }

/// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string Wav(double seconds, uint32_t rate = 8000) {
  // Adding a half rounds to the nearest frame. Plain truncation could lose one when a product such
  // as 0.3 * 8000 falls just below 2400.
  uint32_t frames = uint32_t(seconds * rate + 0.5);
  std::string s = "RIFF";
  // Counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's header, plus 2 per frame. Half a second at 8000 Hz gives 36 + 8000 = 8036.
  Put32(s, 36 + frames * 2);
  s += "WAVEfmt ";
  Put32(s, 16);
  // In order: PCM, one channel, the sample rate, bytes per second, bytes per frame and bits per
  // sample. The two byte counts must change if the channels or the sample width do.
  Put16(s, 1), Put16(s, 1), Put32(s, rate), Put32(s, rate * 2), Put16(s, 2), Put16(s, 16);
  s += "data";
  Put32(s, frames * 2);
  // The sign flips every 20 frames, which makes a 200 Hz wave at the default rate. The cast stores
  // -3000 as its 16-bit two's complement pattern.
  for (uint32_t i = 0; i < frames; ++i) Put16(s, (i / 20) % 2 ? 3000 : uint16_t(-3000));
  return s;
}

/// The two pages of an Ogg Vorbis stream that the length probe reads: the identification header and a
/// last page whose granule position counts the samples.
std::string OggHeaders(uint32_t rate, uint64_t samples) {
  // Each page holds one packet with a single length byte, so a packet must stay under 255 bytes.
  // The checksum field is written as zero, so these pages suit only a reader that does not verify
  // it.
  auto page = [](uint8_t type, uint64_t granule, uint32_t seq, const std::string& packet) {
    std::string p = "OggS";
    p.push_back(0), p.push_back(char(type));
    Put64(p, granule), Put32(p, 1234), Put32(p, seq), Put32(p, 0);
    p.push_back(1), p.push_back(char(packet.size()));
    return p + packet;
  };
  std::string ident = "\x01vorbis";
  Put32(ident, 0);
  ident.push_back(2);
  Put32(ident, rate);
  Put32(ident, 0), Put32(ident, 128000), Put32(ident, 0);
  ident.push_back(char(0xb8)), ident.push_back(1);
  return page(2, 0, 0, ident) + page(4, samples, 1, std::string(1, '\0'));
}

/// A folder of sound files put before the packaged assets.
struct OverrideRoot {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
  OverrideRoot() {
    fs::remove_all(dir);
    fs::create_directories(dir / "Sounds");
    // The order matters: the temporary folder comes first, so a file there is preferred to a
    // packaged one of the same name.
    Resources::SetRoots({dir, BS_ASSETS_DIR});
  }
  ~OverrideRoot() {
    Resources::Reset();
    fs::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before anything reads it.
    std::ofstream(dir / "Sounds" / name, std::ios::binary) << bytes;
  }
};

}  // namespace

TEST(Audio, InstancesEndWhenTheirLengthPassesOnTheUnscaledWorldClock) {
  World w;
  w.clock().SetTimeScale(0);  // a paused game still ends its sounds
  Audio::Define("fx", {});
  double len = Audio::Length("fx");
  ASSERT_GT(len, 0.1);
  ASSERT_LT(len, 0.7);

  // For a length of 0.5 s this is 10 frames. Landing on a frame boundary lets the second start
  // time in the history be compared to within 1e-9.
  const double later = std::round(len / 3 * 60) / 60;  // a whole number of frames
  AudioHandle first = Audio::Play("fx");
  ASSERT_TRUE(first);
  EXPECT_EQ(first.id(), "fx");
  w.Advance(later);
  AudioHandle second = Audio::Play("fx");
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());

  w.Advance(len - later - 2 * kFrame);
  EXPECT_TRUE(first.IsPlaying());
  // This brings the clock to one frame past the first sound's end. The second started later by the
  // rounded third, so it is still running and keeps the id playing.
  w.Advance(3 * kFrame);
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_TRUE(Audio::IsPlaying("fx"));
  w.Advance(later);
  EXPECT_FALSE(second.IsPlaying());
  EXPECT_FALSE(Audio::IsPlaying("fx"));

  auto history = Audio::History();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].id, "fx");
  EXPECT_DOUBLE_EQ(history[0].time, 0.0);
  EXPECT_NEAR(history[1].time, later, 1e-9);
  EXPECT_EQ(history[1].serial, second.serial());
  Audio::ClearHistory();
  EXPECT_TRUE(Audio::History().empty());
}

TEST(Audio, StopEndsEveryInstanceOfOneIdAndNothingElse) {
  World w;
  Audio::Define("a", {});
  Audio::Define("b", {});
  AudioHandle a1 = Audio::Play("a"), a2 = Audio::Play("a"), b = Audio::Play("b");
  Audio::Stop("a");
  EXPECT_FALSE(a1.IsPlaying());
  EXPECT_FALSE(a2.IsPlaying());
  EXPECT_FALSE(Audio::IsPlaying("a"));
  EXPECT_TRUE(b.IsPlaying());
  Audio::Stop("not-playing");  // harmless
  b.Stop();
  EXPECT_FALSE(Audio::IsPlaying("b"));
  // A stopped handle's calls do nothing; a new Play starts afresh.
  a1.Resume();
  a1.Pause();
  EXPECT_FALSE(a1.IsPaused());
  EXPECT_TRUE(Audio::Play("a").IsPlaying());
}

TEST(Audio, PauseHoldsTheRemainingTimeUntilResume) {
  World w;
  Audio::Define("fx", {});
  double len = Audio::Length("fx");
  AudioHandle h = Audio::Play("fx");
  w.Advance(len / 2);
  h.Pause();
  // Time spent paused must not count. With a length of 0.5 s, 0.25 s is used up before the pause,
  // and the same 0.25 s must remain after 5.5 s of holding.
  w.Advance(10 * len);
  EXPECT_TRUE(h.IsPlaying());  // a paused instance still counts as playing
  EXPECT_TRUE(h.IsPaused());
  EXPECT_TRUE(Audio::IsPlaying("fx"));
  h.Pause();  // pausing twice keeps the first pause time
  w.Advance(len);
  h.Resume();
  EXPECT_FALSE(h.IsPaused());
  w.Advance(len / 2 - 2 * kFrame);
  EXPECT_TRUE(h.IsPlaying());
  w.Advance(3 * kFrame);
  EXPECT_FALSE(h.IsPlaying());

  // A default handle refers to no instance, so its calls must do nothing and its id is empty.
  AudioHandle none;
  none.Pause();
  none.Resume();
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_EQ(none.id(), "");
}

TEST(Audio, LoopingItemsPlayUntilStopped) {
  World w;
  // The packaged list: music and the clear jingle loop, plain effects end.
  for (const char* id : {"wb2_InGame_BGM", "wb2_Clear_Loop"}) {
    AudioHandle h = Audio::Play(id);
    ASSERT_TRUE(h) << id;
    // Three full lengths would end a plain effect, so still playing here shows that the packaged
    // entry loops.
    w.Advance(3 * Audio::Length(id));
    EXPECT_TRUE(h.IsPlaying()) << id;
    Audio::Stop(id);
    EXPECT_FALSE(h.IsPlaying()) << id;
  }
  AudioHandle click = Audio::Play("wb2_MainClick");
  w.Advance(Audio::Length("wb2_MainClick") + 2 * kFrame);
  EXPECT_FALSE(click.IsPlaying());

  AudioItem music;
  music.kind = AudioItem::Kind::Music;
  music.loop = true;
  Audio::Define("theme", music);
  AudioHandle theme = Audio::Play("theme");
  theme.Pause();
  w.Advance(1);
  // Resuming must not give a loop an end time: it is still playing 30 s later.
  theme.Resume();
  w.Advance(30);
  EXPECT_TRUE(Audio::IsPlaying("theme"));
  Audio::StopAll();
  EXPECT_FALSE(theme.IsPlaying());
}

TEST(Audio, UnknownIdsPlayNothingAndWarnOnce) {
  World w;
  LogCapture log;
  // Only the stderr copy is turned off. The capture still receives the lines that are counted
  // below.
  Log::SetStderr(false);
  for (const char* id : {"no_such_sound", "no_such_sound", "../Settings/build_settings", "", "a/b"}) {
    AudioHandle h = Audio::Play(id);
    EXPECT_FALSE(h) << id;
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FALSE(Audio::IsKnown(id)) << id;
    EXPECT_EQ(Audio::Length(id), 0.0);
  }
  int warnings = 0;
  // Adds 1 for each line that names the id. It was played twice, and its length was asked for as
  // well, yet only one warning may appear.
  for (auto& line : log.lines()) warnings += line.text.find("no_such_sound") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Audio::History().empty());
  Log::SetStderr(true);
}

TEST(Audio, AFileInTheAssetsWinsOverTheSynthesizedSound) {
  OverrideRoot root;
  root.Write("listed.wav", Wav(0.5));
  root.Write("wb2_MainClick.wav", Wav(1.25));     // a packaged item given a real sound
  // 33075 samples at 44100 Hz make 0.75 s.
  root.Write("only_a_file.ogg", OggHeaders(44100, 33075));
  root.Write("both.wav", Wav(0.3));                // a WAV goes before an OGG of the same id
  // Lasts 1 s against the WAV's 0.3 s, so the measured length reveals which of the two files was
  // chosen.
  root.Write("both.ogg", OggHeaders(22050, 22050));
  root.Write("broken.wav", "RIFF....WAVEnot a sound");
  LogCapture log;
  Log::SetStderr(false);
  {
    World w;
    Audio::Define("listed", {});
    struct Case {
      const char* id;
      double length;
    } cases[] = {{"listed", 0.5}, {"wb2_MainClick", 1.25}, {"only_a_file", 0.75}, {"both", 0.3}};
    for (const Case& c : cases) {
      EXPECT_TRUE(Audio::IsKnown(c.id)) << c.id;
      EXPECT_NEAR(Audio::Length(c.id), c.length, 1e-6) << c.id;
      AudioHandle h = Audio::Play(c.id);
      w.Advance(c.length - 2 * kFrame);
      EXPECT_TRUE(h.IsPlaying()) << c.id;
      w.Advance(3 * kFrame);
      EXPECT_FALSE(h.IsPlaying()) << c.id;
    }
  }
  // A damaged file falls back to the synthesized sound, with a warning naming the file.
  double synthesized;
  {
    // Takes the temporary folder out of the search, so the length measured here is that of the
    // synthesized sound, as a reference for the damaged file below.
    Resources::Reset();
    World w;
    Audio::Define("broken", {});
    synthesized = Audio::Length("broken");
  }
  {
    Resources::SetRoots({root.dir, BS_ASSETS_DIR});
    World w;
    Audio::Define("broken", {});
    EXPECT_DOUBLE_EQ(Audio::Length("broken"), synthesized);
    EXPECT_TRUE(Audio::Play("broken"));
  }
  EXPECT_TRUE(log.Contains("broken.wav"));
  Log::SetStderr(true);
}

TEST(Audio, HandlesOfAnEndedWorldAreHarmless) {
  AudioHandle old;
  {
    World w;
    Audio::Define("fx", {});
    // The handle is declared outside the block so that it outlives the world that issued it.
    old = Audio::Play("fx");
    EXPECT_TRUE(old.IsPlaying());
  }
  old.Pause();  // no world at all
  World w;
  // A new world now exists, and the old handle must not be taken for one of its sounds. Its calls
  // must also leave no trace in the new history.
  EXPECT_FALSE(old.IsPlaying());
  old.Resume();
  old.Stop();
  EXPECT_TRUE(Audio::History().empty());
}

TEST(AudioFile, ProbeReadsLengthsFromHeadersAndRefusesOtherBytes) {
  auto probe = [](const std::string& s) {
    return ProbeSoundLength({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
  };
  EXPECT_NEAR(*probe(Wav(0.5)), 0.5, 1e-9);
  EXPECT_NEAR(*probe(Wav(2.0, 44100)), 2.0, 1e-9);
  std::string truncated = Wav(1.0);
  // Cuts 16044 bytes to 8022. Less the 44 header bytes that is 3989 frames, or about 0.499 s,
  // although the header still promises a full second.
  truncated.resize(truncated.size() / 2);  // plays what it holds
  EXPECT_NEAR(*probe(truncated), 0.5, 0.01);
  EXPECT_NEAR(*probe(OggHeaders(48000, 96000)), 2.0, 1e-9);
  // Besides short or foreign bytes, this covers a sample rate of zero, which would leave no valid
  // length, and an Ogg page cut at 40 bytes, just before the rate field.
  for (std::string bad : {std::string(), std::string("RIFF"), std::string("not a sound file at all......"),
                          OggHeaders(0, 100), OggHeaders(44100, 100).substr(0, 40)})
    EXPECT_FALSE(probe(bad)) << bad.size();
}

TEST(Audio, DeviceOutputPlaysOnTheMixer) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  World early;  // its first sound comes before the device is open
  Audio::Define("fx", {});
  AudioHandle unheard = Audio::Play("fx");
  Log::SetStderr(false);
  bool opened = AudioDevice::Open();
  Log::SetStderr(true);
  // Leaves the test here on machines where no driver opens, since all the checks below need a
  // mixer.
  if (!opened) GTEST_SKIP() << "no SDL audio driver";
  // Opening the device does not attach the existing audio system at once. The switch happens at
  // its next Play.
  EXPECT_FALSE(AudioSystem::Get()->usesDevice());
  Audio::Play("fx");
  EXPECT_TRUE(AudioSystem::Get()->usesDevice());
  // One channel and not two: the sound started before the device was attached is tracked by the
  // clock but never reaches the mixer.
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(unheard.IsPlaying());  // its bookkeeping goes on
  Audio::StopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  {
    OverrideRoot root;
    root.Write("from_file.wav", Wav(0.5));
    World w;
    // A world created while the device is open uses it from the start, without needing a first
    // Play.
    ASSERT_TRUE(AudioSystem::Get()->usesDevice());
    Audio::Define("fx", {});
    AudioHandle h = Audio::Play("fx");
    EXPECT_EQ(Mix_Playing(-1), 1);
    h.Pause();
    // Passing -1 asks about all channels and returns how many are paused.
    EXPECT_EQ(Mix_Paused(-1), 1);
    h.Resume();
    h.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);

    EXPECT_NEAR(Audio::Length("from_file"), 0.5, 1e-3);  // decoded and converted to the device's rate
    Audio::Play("from_file");
    Audio::Play("wb2_LobbyBGM");
    // One channel for the sound from the file and one for the packaged music: different ids play
    // side by side.
    EXPECT_EQ(Mix_Playing(-1), 2);
    Audio::SetMasterVolume(0.5f);
    Audio::SetMasterVolume(1.0f);
  }
  EXPECT_EQ(Mix_Playing(-1), 0);  // the world's end silences its sounds
  AudioDevice::Close();
  World w;
  EXPECT_FALSE(AudioSystem::Get()->usesDevice());
}

TEST(Audio, MusicPlaysOneInstanceAtATimeWhileEffectsOverlap) {
  World w;
  AudioItem music;
  music.kind = AudioItem::Kind::Music;
  music.loop = true;
  Audio::Define("music", music);
  Audio::Define("effect", {});
  Audio::ClearHistory();
  AudioHandle first = Audio::Play("music");
  AudioHandle again = Audio::Play("music");
  Audio::Play("effect");
  Audio::Play("effect");
  EXPECT_TRUE(again.IsPlaying());
  // The second Play of running music hands back the same instance and adds no history record,
  // while each Play of an effect adds one.
  EXPECT_EQ(first, again);
  int musicStarts = 0, effectStarts = 0;
  // The conditional picks one of the two counters, and the increment applies to that one.
  for (const AudioPlayRecord& r : Audio::History()) (r.id == "music" ? musicStarts : effectStarts)++;
  EXPECT_EQ(musicStarts, 1);
  EXPECT_EQ(effectStarts, 2);
  // Once stopped it starts anew.
  Audio::Stop("music");
  EXPECT_TRUE(Audio::Play("music").IsPlaying());
}
