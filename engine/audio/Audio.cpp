/*
 * Plays sounds by id and tracks each started instance as a voice timed on the world's unscaled
 * clock. The Audio functions and AudioHandle methods forward to the current world's AudioSystem,
 * which resolves an id to a cached clip, has the backend load it and starts it on a channel.
 * Whether a voice is playing follows from its start time, pauses and clip length, not from the
 * backend, so the answers are the same when nothing is audible. Voices point to cached clips, so a
 * clip's voices must be removed before the clip is.
 */
#include "engine/audio/Audio.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

constexpr const char* kItemsPath = "Sounds/items.json";
constexpr size_t kHistoryLimit = 4096;

// Serials start at 1 because a handle with serial 0 counts as empty.
std::atomic<uint64_t> gNextSerial{1};
// Kept outside the system, so the volume can be set before a world exists and carries over to the
// next one.
float gMasterVolume = 1.0f;

// Written so that NaN fails the first comparison and gives 0.
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

/// Ids name files below "Sounds/": plain names only, so an id can never reach outside that folder.
bool FileNameSafe(std::string_view id) {
  // Refusing a leading dot rules out "..", while dots further in are allowed, as in "step.1". A
  // slash fails the character test below.
  if (id.empty() || id.size() > 128 || id.front() == '.') return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::filesystem::path> OverrideFile(std::string_view id) {
  if (!FileNameSafe(id)) return std::nullopt;
  // The .wav file wins when both exist. The extension is compared again on the located file, so a
  // result of another type is ignored.
  for (const char* ext : {".wav", ".ogg"}) {
    std::string path = "Sounds/" + std::string(id) + ext;
    if (auto file = Resources::Locate(path); file && file->extension() == ext) return file;
  }
  return std::nullopt;
}

}  // namespace

// ---- handle ----

bool AudioHandle::IsPlaying() const {
  // Looks the system up without creating it: if there is none, nothing can be playing.
  AudioSystem* s = serial_ ? World::Current() ? World::Current()->GetSystem<AudioSystem>() : nullptr : nullptr;
  return s && s->IsPlaying(serial_);
}
bool AudioHandle::IsPaused() const {
  AudioSystem* s = serial_ ? World::Current() ? World::Current()->GetSystem<AudioSystem>() : nullptr : nullptr;
  return s && s->IsPaused(serial_);
}
void AudioHandle::Pause() const {
  if (AudioSystem* s = serial_ ? AudioSystem::Get() : nullptr) s->Pause(serial_);
}
void AudioHandle::Resume() const {
  if (AudioSystem* s = serial_ ? AudioSystem::Get() : nullptr) s->Resume(serial_);
}
void AudioHandle::Stop() const {
  if (AudioSystem* s = serial_ ? AudioSystem::Get() : nullptr) s->Stop(serial_);
}
void AudioHandle::SetVolume(float volume) const {
  if (AudioSystem* s = serial_ ? AudioSystem::Get() : nullptr) s->SetVolume(serial_, volume);
}

// ---- facade ----

AudioHandle Audio::Play(std::string_view id) {
  AudioSystem* s = AudioSystem::Get();
  return s ? s->Play(id) : AudioHandle{};
}
void Audio::Stop(std::string_view id) {
  if (AudioSystem* s = AudioSystem::Get()) s->Stop(id);
}
void Audio::StopAll() {
  if (AudioSystem* s = AudioSystem::Get()) s->StopAll();
}
bool Audio::IsPlaying(std::string_view id) {
  AudioSystem* s = AudioSystem::Get();
  return s && s->IsPlaying(id);
}
void Audio::Define(std::string id, AudioItem item) {
  if (AudioSystem* s = AudioSystem::Get()) s->Define(std::move(id), item);
}
bool Audio::IsKnown(std::string_view id) {
  AudioSystem* s = AudioSystem::Get();
  return s && s->IsKnown(id);
}
double Audio::Length(std::string_view id) {
  AudioSystem* s = AudioSystem::Get();
  return s ? s->Length(id) : 0.0;
}
// The value is stored even without a world; an existing system then applies it to the voices
// already sounding.
void Audio::SetMasterVolume(float volume) {
  gMasterVolume = Clamp01(volume);
  if (World::Current())
    if (AudioSystem* s = World::Current()->GetSystem<AudioSystem>()) s->RefreshVolumes();
}
float Audio::masterVolume() { return gMasterVolume; }
std::vector<AudioPlayRecord> Audio::History() {
  AudioSystem* s = AudioSystem::Get();
  if (!s) return {};
  return {s->history().begin(), s->history().end()};
}
void Audio::ClearHistory() {
  if (AudioSystem* s = AudioSystem::Get()) s->ClearHistory();
}

// ---- system ----

AudioSystem* AudioSystem::Get() {
  World* w = World::Current();
  if (!w) return nullptr;
  if (AudioSystem* s = w->GetSystem<AudioSystem>()) return s;
  return &w->AddSystem<AudioSystem>(kOrder, *w);
}

AudioSystem::AudioSystem(World& world) : world_(world) {
  backend_ = MakeDeviceAudioBackend();
  // The null backend stands in when no device backend can be made; UseDeviceWhenOpen can replace
  // it later.
  if (!backend_) backend_ = MakeNullAudioBackend();
  LoadPackagedItems();
}

AudioSystem::~AudioSystem() {
  // Channels are stopped before the clips they play are unloaded.
  for (Voice& v : voices_) Silence(v);
  voices_.clear();
  for (auto& [id, clip] : clips_) backend_->Unload(*clip);
}

void AudioSystem::LoadPackagedItems() {
  auto text = Resources::LoadText(kItemsPath);
  if (!text) return;
  // Parsing with exceptions off yields a discarded value for malformed text, which the object test
  // below rejects along with valid JSON of another type.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    Log::Warning(std::string("the audio item list ") + kItemsPath + " is not a JSON object; no items listed");
    return;
  }
  for (auto& [id, entry] : doc.items()) {
    if (!entry.is_object()) {
      Log::Warning("audio item " + id + ": settings must be an object; skipped");
      continue;
    }
    AudioItem item;
    std::string kind = entry.value("kind", std::string("effect"));
    if (kind == "music") {
      item.kind = AudioItem::Kind::Music;
      item.loop = true;
    } else if (kind != "effect") {
      Log::Warning("audio item " + id + ": unknown kind \"" + kind + "\"; taken as an effect");
    }
    // Read after the kind, so an explicit setting overrides the default of looping music and
    // non-looping effects.
    if (auto it = entry.find("loop"); it != entry.end() && it->is_boolean()) item.loop = it->get<bool>();
    if (auto it = entry.find("volume"); it != entry.end() && it->is_number())
      item.volume = Clamp01(it->get<float>());
    items_[id] = item;
  }
}

// Unscaled time keeps voices running at normal speed while the game is slowed or stopped by its
// time scale.
double AudioSystem::Now() const { return world_.clock().unscaledTime(); }

bool AudioSystem::Running(const Voice& v, double now) const {
  if (v.loop) return true;
  // A paused voice is measured at the moment of its pause, so it cannot run out. With start 10 and
  // length 3, a pause at 11 and a resume at 15 set pausedFor to 4; at 16 the position is 2, and
  // the voice ends at 17.
  double at = v.pausedAt >= 0 ? v.pausedAt : now;
  return at - v.start - v.pausedFor < v.clip->length;
}

AudioSystem::Voice* AudioSystem::Find(uint64_t serial) {
  for (Voice& v : voices_)
    if (v.serial == serial) return &v;
  return nullptr;
}
const AudioSystem::Voice* AudioSystem::Find(uint64_t serial) const {
  for (const Voice& v : voices_)
    if (v.serial == serial) return &v;
  return nullptr;
}

AudioClip* AudioSystem::Clip(std::string_view id) {
  if (auto it = clips_.find(id); it != clips_.end()) return it->second.get();
  auto item = items_.find(id);
  auto file = OverrideFile(id);
  // Nothing is cached for an unknown id, so a later Define or a newly present file is still picked
  // up. A file alone is enough and uses the default settings.
  if (item == items_.end() && !file) return nullptr;
  auto clip = std::make_unique<AudioClip>();
  clip->id = std::string(id);
  if (item != items_.end()) clip->item = item->second;
  clip->file = std::move(file);
  AudioClip* raw = clip.get();
  clips_.emplace(std::string(id), std::move(clip));
  return raw;
}

float AudioSystem::Effective(const Voice& v) const {
  // The three volumes multiply: master 0.5, item 0.8 and voice 0.5 give 0.2.
  return Clamp01(gMasterVolume * v.clip->item.volume * v.volume);
}

void AudioSystem::Silence(Voice& v) {
  if (v.channel >= 0) backend_->Stop(v.channel);
  // Forgetting the channel keeps later calls from touching a sound that has since been given the
  // same number.
  v.channel = -1;
}

void AudioSystem::UseDeviceWhenOpen() {
  if (backend_->isDevice() || !AudioDevice::isOpen()) return;
  auto device = MakeDeviceAudioBackend();
  if (!device) return;
  // Instances already started keep their bookkeeping and stay unheard; clips load again for the device.
  for (Voice& v : voices_) v.channel = -1;
  // The clips must be unloaded by the backend that loaded them, so this comes before the swap.
  for (auto& [id, clip] : clips_) backend_->Unload(*clip);
  backend_ = std::move(device);
}

AudioHandle AudioSystem::Play(std::string_view id) {
  UseDeviceWhenOpen();
  AudioClip* clip = Clip(id);
  if (!clip) {
    // The warning appears once per id, until Define clears the entry.
    if (warned_.insert(std::string(id)).second) Log::Warning("unknown audio item \"" + std::string(id) + "\"");
    return {};
  }
  if (!clip->loaded) backend_->Load(*clip);
  if (!(clip->length > 0)) {
    if (warned_.insert(std::string(id)).second)
      Log::Warning("audio item \"" + std::string(id) + "\" has no sound");
    return {};
  }
  // Music plays one instance at a time: asked again while it plays, it goes on (the same handle).
  if (clip->item.kind == AudioItem::Kind::Music) {
    const double now = Now();
    for (const Voice& other : voices_)
      if (other.id == clip->id && Running(other, now)) return AudioHandle(other.serial, other.id);
  }
  Voice v{gNextSerial++, clip->id, clip, clip->item.loop, Now()};
  // A negative channel means the sound was not started on the backend; the voice is still recorded
  // and runs its course by the clock.
  v.channel = backend_->Start(*clip, v.loop, Effective(v));
  if (v.channel >= 0)  // the mixer reuses only free channels: whoever held this one has finished
    for (Voice& other : voices_)
      if (other.channel == v.channel) other.channel = -1;
  voices_.push_back(v);
  history_.push_back({v.id, v.start, v.serial});
  // Drops the oldest record, so the history holds at most the last 4096 plays.
  if (history_.size() > kHistoryLimit) history_.pop_front();
  return AudioHandle(v.serial, v.id);
}

void AudioSystem::Stop(std::string_view id) {
  for (Voice& v : voices_)
    if (v.id == id) Silence(v);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopAll() {
  for (Voice& v : voices_) Silence(v);
  voices_.clear();
}

bool AudioSystem::IsPlaying(std::string_view id) const {
  double now = Now();
  for (const Voice& v : voices_)
    if (v.id == id && Running(v, now)) return true;
  return false;
}

void AudioSystem::Define(std::string id, AudioItem item) {
  item.volume = Clamp01(item.volume);
  // Voices of the old clip go first, since they hold a pointer to it; only then is the clip
  // unloaded and erased. The next Play builds a new one from the new settings.
  Stop(id);
  if (auto it = clips_.find(id); it != clips_.end()) {
    backend_->Unload(*it->second);
    clips_.erase(it);
  }
  warned_.erase(id);
  // The id is moved from here, so this has to stay the last use.
  items_[std::move(id)] = item;
}

bool AudioSystem::IsKnown(std::string_view id) {
  return clips_.count(id) || items_.count(id) || OverrideFile(id).has_value();
}

double AudioSystem::Length(std::string_view id) {
  UseDeviceWhenOpen();
  AudioClip* clip = Clip(id);
  if (!clip) return 0;
  if (!clip->loaded) backend_->Load(*clip);
  // Asking for a length loads the clip if necessary; an unknown id gives 0 without a warning.
  return clip->length;
}

void AudioSystem::RefreshVolumes() {
  for (Voice& v : voices_)
    if (v.channel >= 0) backend_->SetVolume(v.channel, Effective(v));
}

bool AudioSystem::IsPlaying(uint64_t serial) const {
  const Voice* v = Find(serial);
  return v && Running(*v, Now());
}

bool AudioSystem::IsPaused(uint64_t serial) const {
  const Voice* v = Find(serial);
  return v && v->pausedAt >= 0 && Running(*v, Now());
}

void AudioSystem::Pause(uint64_t serial) {
  Voice* v = Find(serial);
  // Pausing again must not move pausedAt, or the time since the first pause would count as played.
  if (!v || v->pausedAt >= 0 || !Running(*v, Now())) return;
  v->pausedAt = Now();
  backend_->Pause(v->channel);
}

void AudioSystem::Resume(uint64_t serial) {
  Voice* v = Find(serial);
  if (!v || v->pausedAt < 0) return;
  // Adds this pause to the earlier ones, so the position continues from where it stopped.
  v->pausedFor += Now() - v->pausedAt;
  v->pausedAt = -1;
  backend_->Resume(v->channel);
}

void AudioSystem::Stop(uint64_t serial) {
  Voice* v = Find(serial);
  if (!v) return;
  Silence(*v);
  std::erase_if(voices_, [&](const Voice& x) { return x.serial == serial; });
}

void AudioSystem::SetVolume(uint64_t serial, float volume) {
  Voice* v = Find(serial);
  if (!v) return;
  // Stored even without a channel, so IsPlaying and the timing are unaffected and only an audible
  // voice needs the backend call.
  v->volume = Clamp01(volume);
  if (v->channel >= 0) backend_->SetVolume(v->channel, Effective(*v));
}

void AudioSystem::OnEndOfFrame() {
  // One reading of the clock serves all voices. Looping and paused ones stay; once a voice is
  // dropped, its handles report that it is not playing.
  double now = Now();
  // An ended instance's channel is left to finish on its own (the mixer may lag the world clock by
  // its buffer); the mixer hands that channel out again only once it is free.
  std::erase_if(voices_, [&](const Voice& v) { return !Running(v, now); });
}

}  // namespace engine
