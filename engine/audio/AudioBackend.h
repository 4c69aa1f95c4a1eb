#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioItem.h"

namespace engine {

/// The sound of one item as an output knows it: where it comes from, its length, and the output's
/// own data (decoded samples) once it was loaded.
struct AudioClip {
  std::string id;
  AudioItem item;
  std::optional<std::filesystem::path> file;  ///< a WAV or OGG that replaces the synthesized sound
  double length = 0;                          ///< seconds; 0 plays nothing
  bool loaded = false;
  std::vector<int16_t> samples;               ///< synthesized samples kept alive for the output
  void* chunk = nullptr;                      ///< the device output's decoded sound
};

/// Where sounds go. The world's audio system keeps every bookkeeping (what plays, handles, lengths on
/// the world clock); an output only makes the sound heard. Channel -1 means "not heard".
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// True for a real device, false for the silent output of headless runs and tests.
  virtual bool isDevice() const = 0;
  /// Prepares a clip (decodes its file or synthesizes its sound) and sets its length. A file that
  /// cannot be read falls back to the synthesized sound, with a warning.
  virtual void Load(AudioClip& clip) = 0;
  virtual void Unload(AudioClip& clip) = 0;
  /// Starts a loaded clip; returns the channel it is heard on, or -1.
  virtual int Start(AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
};

/// The silent output: lengths come from the file headers or the synthesizer; nothing is decoded.
std::unique_ptr<AudioBackend> MakeNullAudioBackend();
/// The output on the opened SDL2_mixer device (see AudioDevice); nullptr when the device is not open.
std::unique_ptr<AudioBackend> MakeDeviceAudioBackend();

/// The process's sound device. Headless runs and tests never open it, so every world uses the silent
/// output; the windowed game opens it once at start, before the first sound.
class AudioDevice {
 public:
  /// Opens SDL2_mixer's device (44.1 kHz, 16-bit stereo). False, with a warning, when there is none;
  /// sounds then go to the silent output.
  static bool Open();
  static void Close();
  static bool isOpen();
  static int sampleRate();
  /// The mixer channels available to the worlds' sounds at once.
  static constexpr int kChannels = 32;
};

}  // namespace engine
