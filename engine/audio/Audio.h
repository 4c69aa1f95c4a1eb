#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioItem.h"

namespace engine {

/// A handle on one playing instance of an audio item, as Audio::Play returns it. Cheap to copy; once
/// the instance has ended or was stopped the handle stays harmless (not playing, calls do nothing).
/// An empty handle (default-made, or from a Play that played nothing) is never playing.
class AudioHandle {
 public:
  AudioHandle() = default;

  /// The handle refers to an instance (which may have ended since).
  bool valid() const { return serial_ != 0; }
  explicit operator bool() const { return valid(); }
  /// The id of the item this instance plays ("" for an empty handle).
  const std::string& id() const { return id_; }
  /// The instance has not ended and was not stopped; a paused instance counts as playing.
  bool IsPlaying() const;
  bool IsPaused() const;
  void Pause() const;
  void Resume() const;
  void Stop() const;
  /// The instance's own volume, 0..1 (multiplied with the item's and the master volume).
  void SetVolume(float volume) const;
  uint64_t serial() const { return serial_; }

  friend bool operator==(const AudioHandle& a, const AudioHandle& b) { return a.serial_ == b.serial_; }

 private:
  friend class AudioSystem;
  AudioHandle(uint64_t serial, std::string id) : serial_(serial), id_(std::move(id)) {}
  uint64_t serial_ = 0;
  std::string id_;
};

/// One started instance, as the play history records it.
struct AudioPlayRecord {
  std::string id;
  double time;  ///< the world's unscaled time at the start
  uint64_t serial;
};

/// The audio toolkit: plays audio items by id. Every call acts on the current world's AudioSystem
/// (added on first use); without a current world calls do nothing and Play returns an empty handle.
class Audio {
 public:
  /// Starts the item `id` and returns a handle on the new instance; several instances of one id may
  /// play at once. An id that is neither listed in "Sounds/items.json" nor defined nor given by a
  /// file "Sounds/<id>.wav|.ogg" plays nothing (empty handle; one warning per id).
  static AudioHandle Play(std::string_view id);
  /// Stops every instance of the id.
  static void Stop(std::string_view id);
  static void StopAll();
  /// Some instance of the id is playing (a paused one counts).
  static bool IsPlaying(std::string_view id);
  static void Pause(const AudioHandle& h) { h.Pause(); }
  static void Resume(const AudioHandle& h) { h.Resume(); }

  /// Defines or redefines an item of the current world (the packaged list is loaded on first use).
  static void Define(std::string id, AudioItem item);
  /// The id can be played: listed, defined or given by a file.
  static bool IsKnown(std::string_view id);
  /// The play length of one pass of the item in seconds (the file's or the synthesized sound's);
  /// 0 for an unknown id.
  static double Length(std::string_view id);

  /// The volume applied to every sound of every world, 0..1 (1 at start).
  static void SetMasterVolume(float volume);
  static float masterVolume();

  /// Every instance started in the current world, oldest first (the last 4096), for tests and the
  /// headless driver to see what played.
  static std::vector<AudioPlayRecord> History();
  static void ClearHistory();
};

/// The per-world state of the audio toolkit: item settings, loaded clips, the instances that play and
/// the output they go to (the device once AudioDevice is open, else the silent output). Instances run on the world's unscaled clock, so a paused game (time scale 0) still
/// ends its sounds and headless tests see lengths pass exactly as frames are stepped.
class AudioSystem : public System {
 public:
  static constexpr int kOrder = 950;
  /// The system of the current world, added when absent; nullptr without a current world.
  static AudioSystem* Get();

  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  AudioHandle Play(std::string_view id);
  void Stop(std::string_view id);
  void StopAll();
  bool IsPlaying(std::string_view id) const;
  void Define(std::string id, AudioItem item);
  bool IsKnown(std::string_view id);
  double Length(std::string_view id);
  /// Applies a changed master volume to the instances that play.
  void RefreshVolumes();
  /// The output in use (false: the silent one).
  bool usesDevice() const { return backend_->isDevice(); }

  bool IsPlaying(uint64_t serial) const;
  bool IsPaused(uint64_t serial) const;
  void Pause(uint64_t serial);
  void Resume(uint64_t serial);
  void Stop(uint64_t serial);
  void SetVolume(uint64_t serial, float volume);

  const std::deque<AudioPlayRecord>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }

  /// Drops ended instances and silences their channels.
  void OnEndOfFrame() override;

 private:
  struct Voice {
    uint64_t serial;
    std::string id;
    AudioClip* clip;
    bool loop;
    double start;          // unscaled time at start
    double pausedAt = -1;  // unscaled time of the pause, -1 while running
    double pausedFor = 0;  // total paused time before the current pause
    float volume = 1;
    int channel = -1;
  };
  double Now() const;
  bool Running(const Voice& v, double now) const;
  Voice* Find(uint64_t serial);
  const Voice* Find(uint64_t serial) const;
  AudioClip* Clip(std::string_view id);
  float Effective(const Voice& v) const;
  void Silence(Voice& v);
  void LoadPackagedItems();
  void UseDeviceWhenOpen();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioItem, std::less<>> items_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::vector<Voice> voices_;
  std::deque<AudioPlayRecord> history_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
