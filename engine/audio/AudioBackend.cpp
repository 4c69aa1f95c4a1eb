/*
 * Makes sounds heard through SDL2_mixer or keeps them silent. On Load both outputs try the clip's
 * file first and fall back to the synthesizer, so a clip gets its length even without a device.
 * The device output then starts the clip's chunk on a mixer channel and steers it by that channel
 * number. One process-wide state tells whether the device is open: AudioDevice::Open sets it,
 * Close resets it, and the device output checks it before it touches a channel.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/AudioSynth.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

struct DeviceState {
  bool open = false;
  bool sdlAudio = false;
  int rate = kRate;
};
DeviceState& Device() {
  static DeviceState d;
  return d;
}

class NullAudioBackend final : public AudioBackend {
 public:
  bool isDevice() const override { return false; }
  void Load(AudioClip& clip) override {
    clip.loaded = true;
    if (clip.file) {
      auto text = ReadFileText(*clip.file);
      std::optional<double> length;
      if (text)
        length = ProbeSoundLength({reinterpret_cast<const uint8_t*>(text->data()), text->size()});
      if (length) {
        clip.length = *length;
        return;
      }
      Log::Warning("cannot read the sound file " + clip.file->string() + "; using the synthesized sound of " +
                   clip.id);
    }
    // Reached without a file or after a failed probe, so a damaged file still leaves the clip with
    // a length.
    clip.length = AudioSynth::Length(clip.id, clip.item);
  }
  void Unload(AudioClip& clip) override { clip.loaded = false; }
  int Start(AudioClip&, bool, float) override { return -1; }
  void Stop(int) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void SetVolume(int, float) override {}
};

// Maps 0..1 to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64. The negated
// test also turns NaN into 0.
int MixerVolume(float v) {
  if (!(v > 0)) return 0;
  return v >= 1 ? MIX_MAX_VOLUME : static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

class DeviceAudioBackend final : public AudioBackend {
 public:
  ~DeviceAudioBackend() override = default;
  bool isDevice() const override { return true; }

  void Load(AudioClip& clip) override {
    clip.loaded = true;
    if (clip.file) {
      if (Mix_Chunk* chunk = Mix_LoadWAV(clip.file->c_str())) {
        clip.chunk = chunk;
        // The mixer converts the file to the device format while loading, so one frame is 4 bytes
        // (two 16-bit channels): 176400 bytes at 44100 Hz last 1 second.
        clip.length = static_cast<double>(chunk->alen) / (Device().rate * 4.0);
        return;
      }
      Log::Warning("cannot decode the sound file " + clip.file->string() + " (" + Mix_GetError() +
                   "); using the synthesized sound of " + clip.id);
    }
    clip.samples = AudioSynth::Synthesize(clip.id, clip.item, Device().rate);
    clip.length = static_cast<double>(clip.samples.size() / 2) / Device().rate;
    if (clip.samples.empty()) return;
    // The mixer does not copy these samples; the chunk points into clip.samples, which must stay
    // unchanged until the chunk is freed.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    if (!clip.chunk) Log::Warning(std::string("cannot prepare the sound of ") + clip.id + ": " + Mix_GetError());
  }

  void Unload(AudioClip& clip) override {
    // Freed before the samples are cleared, because a synthesized chunk still points into them;
    // freeing also halts a channel that plays it.
    if (clip.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.chunk));
    clip.chunk = nullptr;
    clip.samples.clear();
    clip.samples.shrink_to_fit();
    clip.loaded = false;
  }

  int Start(AudioClip& clip, bool loop, float volume) override {
    if (!clip.chunk || !Device().open) return -1;
    int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.chunk), loop ? -1 : 0);
    // A mixer channel keeps the volume of its previous sound, so each start sets it anew. With
    // every channel busy the result is -1 and there is nothing to set.
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    return channel;
  }
  void Stop(int channel) override {
    // The check on the channel matters: the mixer takes -1 as "all channels", so passing on an
    // unheard sound's channel would halt every other sound. The same holds for the calls below.
    if (channel >= 0 && Device().open) Mix_HaltChannel(channel);
  }
  void Pause(int channel) override {
    if (channel >= 0 && Device().open) Mix_Pause(channel);
  }
  void Resume(int channel) override {
    if (channel >= 0 && Device().open) Mix_Resume(channel);
  }
  void SetVolume(int channel, float volume) override {
    if (channel >= 0 && Device().open) Mix_Volume(channel, MixerVolume(volume));
  }
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

std::unique_ptr<AudioBackend> MakeDeviceAudioBackend() {
  if (!Device().open) return nullptr;
  return std::make_unique<DeviceAudioBackend>();
}

bool AudioDevice::Open() {
  DeviceState& d = Device();
  if (d.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound device (") + SDL_GetError() + "); playing silently");
    return false;
  }
  d.sdlAudio = true;
  // A missing OGG decoder is no reason to fail, since WAV files and synthesized sounds play
  // without it.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log::Warning(std::string("no OGG decoder (") + Mix_GetError() + "); only WAV files can replace sounds");
  // No format changes allowed: the synthesized samples are made in exactly this format.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Warning(std::string("cannot open the sound device (") + Mix_GetError() + "); playing silently");
    // Undoes the steps above in reverse order, so a later Open can start afresh.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.sdlAudio = false;
    return false;
  }
  // The mixer starts with 8 channels, fewer than kChannels.
  Mix_AllocateChannels(kChannels);
  d.rate = kRate;
  d.open = true;
  return true;
}

void AudioDevice::Close() {
  DeviceState& d = Device();
  if (!d.open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  if (d.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Back to the closed state, so backends that outlive the device start nothing more and Open may
  // run again.
  d = DeviceState{};
}

bool AudioDevice::isOpen() { return Device().open; }
int AudioDevice::sampleRate() { return Device().rate; }

}  // namespace engine
