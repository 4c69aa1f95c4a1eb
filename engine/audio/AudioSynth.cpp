/*
 * Turns an item id into a sound by pure computation, so the same id and settings give the same
 * samples on each run. The id is hashed into a seed, a small generator draws a shape from it, and
 * a renderer turns the shape into interleaved 16-bit stereo. One-shot effects become a short sweep
 * or arpeggio; music and looping items become a melody with bass. Length needs only the shape, so
 * it is known without rendering and agrees with the rendered sound to within a frame's rounding.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Bytes are taken as unsigned, so ids with non-ASCII characters hash alike whether or not the
// platform's char is signed.
uint64_t HashId(std::string_view id) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : id) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

/// A small deterministic generator (splitmix64) seeded by the id, so parameters never depend on the
/// game's own random generator.
class Dice {
 public:
  explicit Dice(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53; the result
  // is in [0, 1) and never reaches 1.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Gives 0..n-1; n must be positive.
  int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t s_;
};

enum Wave { kSine, kTriangle, kSquare, kSaw };

// Square and saw are sums of their first three harmonics, which keeps them softer than the true
// shapes. The triangle runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5.
double Shape(int wave, double phase) {  // phase in cycles, [0, 1)
  double x = kTwoPi * phase;
  switch (wave) {
    case kTriangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case kSquare: return 0.8 * (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5);
    case kSaw: return 0.6 * (std::sin(x) - std::sin(2 * x) / 2 + std::sin(3 * x) / 3);
    default: return std::sin(x);
  }
}

// Clamps first, since mixed notes may exceed 1 and would overflow the 16-bit range, then rounds to
// the nearest: 1.0 gives 32767 and -1.0 gives -32767.
int16_t ToSample(double v) {
  v = std::clamp(v, -1.0, 1.0) * 32767.0;
  return static_cast<int16_t>(v >= 0 ? v + 0.5 : v - 0.5);
}

// Note 69 is 440 Hz and 12 notes double the pitch, so 81 gives 880 Hz.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// ---- effects ----

struct EffectShape {
  double length;
  int wave;
  double f0, f1;       // start and end frequency of the sweep
  int steps;           // 1 = a plain sweep, 2 or 3 = an arpeggio of that many notes
  double stepRatio;    // pitch ratio between arpeggio notes
  double noise;        // share of white noise
  double vibDepth, vibRate;
  double decay;        // exponential decay over the whole length
  double pan;          // -0.3 (left) .. 0.3 (right)
};

// The order of the draws is part of the result: adding, removing or moving one changes the later
// parameters of existing ids, and with them how their sounds turn out.
EffectShape EffectFor(std::string_view id) {
  Dice d(HashId(id));
  EffectShape e;
  e.length = 0.12 + 0.5 * d.Unit();
  e.wave = d.Int(4);
  e.f0 = 220.0 * std::pow(2.0, 2.5 * d.Unit());
  e.f1 = e.f0 * std::pow(2.0, d.Range(-1.0, 1.0));
  // Two in three ids get a plain sweep; the rest get 2 or 3 steps.
  e.steps = 1 + (d.Int(3) == 0 ? 1 + d.Int(2) : 0);
  static constexpr double kIntervals[] = {5.0 / 4.0, 4.0 / 3.0, 3.0 / 2.0, 2.0};
  e.stepRatio = kIntervals[d.Int(4)];
  e.noise = d.Int(4) == 0 ? d.Range(0.2, 0.6) : 0.0;
  e.vibDepth = d.Int(3) == 0 ? d.Range(0.005, 0.03) : 0.0;
  e.vibRate = d.Range(5.0, 12.0);
  e.decay = d.Range(2.0, 6.0);
  e.pan = d.Range(-0.3, 0.3);
  return e;
}

void RenderEffect(const EffectShape& e, int rate, int64_t frames, std::vector<int16_t>& out, uint64_t seed) {
  const double attack = 0.004, release = 0.008;
  // The factor per frame that carries the pitch from f0 to f1 over the whole sound. The lower
  // bound of 1 avoids dividing by zero for an empty sound.
  const double sweep = std::pow(e.f1 / e.f0, 1.0 / static_cast<double>(std::max<int64_t>(frames, 1)));
  // Square-root gains keep the summed power of both sides constant: pan 0 gives 0.32 each, pan 0.3
  // about 0.27 left and 0.36 right.
  const double gl = 0.32 * std::sqrt(1.0 - e.pan), gr = 0.32 * std::sqrt(1.0 + e.pan);
  // The xorshift steps below would stay at 0 forever from a zero state, so the lowest bit is
  // forced on.
  uint32_t noise = static_cast<uint32_t>(seed) | 1u;
  const double fall = std::exp(-e.decay / static_cast<double>(std::max<int64_t>(frames, 1)));
  double freq = e.f0, phase = 0, decay = 1, step = 1;
  int stepIndex = 0;
  out.resize(static_cast<size_t>(frames) * 2);
  for (int64_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    // Arpeggio: the pitch jumps by the step ratio at each of the equal parts of the sound.
    int part = static_cast<int>(static_cast<double>(i) * e.steps / static_cast<double>(frames));
    // With 3 steps over 300 frames the jumps come at frames 100 and 200; a ratio of 1.25 then
    // gives factors 1, 1.25 and 1.5625.
    for (; stepIndex < part; ++stepIndex) step *= e.stepRatio;
    double f = freq * step;
    if (e.vibDepth > 0) f *= 1.0 + e.vibDepth * std::sin(kTwoPi * e.vibRate * t);
    // The phase is accumulated rather than computed from t, so pitch changes bend the wave without
    // a jump that would click.
    phase += f / rate;
    phase -= std::floor(phase);
    freq *= sweep;
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
    double s = Shape(e.wave, phase) * (1.0 - e.noise) + white * e.noise;
    double env = std::min(1.0, t / attack) * decay;
    decay *= fall;
    double left = static_cast<double>(frames - i) / rate;
    // Fades the last 8 ms towards zero so the cut at the end does not click.
    if (left < release) env *= left / release;
    out[2 * i] = ToSample(s * env * gl);
    out[2 * i + 1] = ToSample(s * env * gr);
  }
}

// ---- loops ----

struct LoopShape {
  int steps;         // melody steps (eighths of music, sixteenths of a jingle)
  double stepLength; // seconds
  int root;          // midi note
  bool minor;
  int leadWave;
  uint64_t seed;
};

LoopShape LoopFor(std::string_view id, const AudioItem& item) {
  // The extra constant gives a looping item other draws than a one-shot effect of the same id.
  Dice d(HashId(id) ^ 0x5bd1e995ull);
  LoopShape l;
  if (item.kind == AudioItem::Kind::Music) {
    l.steps = 32;
    // Half a beat at 96 to 150 beats per minute: at 120 a step is 0.25 s and the 32 steps last 8
    // s. The jingle below uses quarter beats, so 16 steps at 120 last 2 s.
    l.stepLength = 30.0 / d.Range(96.0, 150.0);
  } else {
    l.steps = 16;
    l.stepLength = 15.0 / d.Range(110.0, 150.0);
  }
  l.root = 55 + d.Int(12);
  l.minor = d.Int(2) == 0;
  l.leadWave = item.kind == AudioItem::Kind::Music ? (d.Int(2) == 0 ? kTriangle : kSine) : kSquare;
  l.seed = d.Next();
  return l;
}

/// Adds one note to a stereo float buffer; the note starts at `start`, lasts `frames` and ends at zero.
void AddNote(std::vector<float>& buf, int64_t start, int64_t frames, int rate, double hz, int wave, double amp,
             double decay, double pan) {
  // The release is at most half the note, so it also fits very short notes.
  const double attack = 0.005 * rate, release = std::min<double>(0.01 * rate, frames / 2.0);
  const double gl = amp * std::sqrt(1.0 - pan), gr = amp * std::sqrt(1.0 + pan);
  const double fall = std::exp(-decay / static_cast<double>(frames));
  const double step = hz / rate;
  const int64_t attackEnd = static_cast<int64_t>(attack), releaseStart = frames - static_cast<int64_t>(release);
  // Notes are added to what the buffer already holds, which must reach to start + frames; the
  // callers cut notes off at the loop's end.
  float* out = buf.data() + 2 * start;
  double phase = 0, level = 1;
  for (int64_t i = 0; i < frames; ++i) {
    double env = level;
    level *= fall;
    if (i < attackEnd) env *= i / attack;
    if (i >= releaseStart) env *= static_cast<double>(frames - i) / release;
    double s = Shape(wave, phase) * env;
    phase += step;
    // One subtraction is enough as long as hz stays below the sample rate.
    if (phase >= 1) phase -= 1;
    out[2 * i] += static_cast<float>(s * gl);
    out[2 * i + 1] += static_cast<float>(s * gr);
  }
}

// A noise burst with a linear fade, equal on both sides. The noise state is passed by reference so
// successive bursts differ.
void AddHat(std::vector<float>& buf, int64_t start, int64_t frames, double amp, uint32_t& noise) {
  for (int64_t i = 0; i < frames; ++i) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    double s = (static_cast<double>(noise) / 2147483648.0 - 1.0) * amp * (1.0 - static_cast<double>(i) / frames);
    buf[2 * (start + i)] += static_cast<float>(s);
    buf[2 * (start + i) + 1] += static_cast<float>(s);
  }
}

void RenderLoop(const LoopShape& l, const AudioItem& item, int rate, int64_t frames, std::vector<int16_t>& out) {
  static constexpr int kMajor[] = {0, 2, 4, 7, 9};
  static constexpr int kMinor[] = {0, 3, 5, 7, 10};
  static constexpr int kChordsMajor[] = {0, 7, 9, 5};   // I V vi IV
  static constexpr int kChordsMinor[] = {0, 8, 3, 10};  // i VI III VII
  const int* scale = l.minor ? kMinor : kMajor;
  const int* chords = l.minor ? kChordsMinor : kChordsMajor;
  const bool music = item.kind == AudioItem::Kind::Music;
  const int stepsPerChord = music ? 8 : 4;
  // Each step is rounded from the loop's start, so rounding errors do not add up and the last step
  // ends on the loop's last frame.
  auto at = [&](int step) { return std::llround(step * l.stepLength * rate); };

  std::vector<float> buf(static_cast<size_t>(frames) * 2, 0.0f);
  Dice d(l.seed);
  uint32_t noise = static_cast<uint32_t>(l.seed >> 32) | 1u;
  int degree = 5;  // the middle of two pentatonic octaves
  for (int step = 0; step < l.steps; ++step) {
    int64_t s0 = at(step), s1 = std::min<int64_t>(at(step + 1), frames);
    int chord = chords[(step / stepsPerChord) % 4];
    // Lead: a random walk over the scale, with a few rests.
    degree = std::clamp(degree + d.Int(5) - 2, 0, 9);
    if (d.Int(7) != 0) {
      // Degrees 0..9 span two octaves of five notes: degree 7 in major with root 60 is 60 + 12 + 4
      // = 76.
      int note = l.root + 12 * (degree / 5) + scale[degree % 5];
      AddNote(buf, s0, s1 - s0, rate, MidiHz(note), l.leadWave, music ? 0.2 : 0.22, 2.5, 0.15);
    }
    // Bass on every other step, following the chords.
    if (step % 2 == 0) {
      // A bass note lasts two steps, until the next one begins.
      int64_t b1 = std::min<int64_t>(at(step + 2), frames);
      AddNote(buf, s0, b1 - s0, rate, MidiHz(l.root - 12 + chord), kTriangle, 0.16, 1.5, -0.15);
    }
    // Hats fall on the odd steps, between the bass notes, and last at most 25 ms.
    if (music && step % 2 == 1) AddHat(buf, s0, std::min<int64_t>(s1 - s0, rate / 40), 0.05, noise);
  }
  out.resize(buf.size());
  // Converted only after all notes are summed, so clamping acts on the finished mix.
  for (size_t i = 0; i < buf.size(); ++i) out[i] = ToSample(buf[i]);
}

}  // namespace

namespace {
// Length and Synthesize must both choose by this test, or a clip's length would not match its
// samples.
bool Melodic(const AudioItem& item) { return item.loop || item.kind == AudioItem::Kind::Music; }
}  // namespace

double AudioSynth::Length(std::string_view id, const AudioItem& item) {
  if (Melodic(item)) {
    LoopShape l = LoopFor(id, item);
    return l.steps * l.stepLength;
  }
  return EffectFor(id).length;
}

int64_t AudioSynth::FrameCount(std::string_view id, const AudioItem& item, int rate) {
  return std::llround(Length(id, item) * rate);
}

// The item's volume is not applied here. A rate of 0 or less gives no samples.
std::vector<int16_t> AudioSynth::Synthesize(std::string_view id, const AudioItem& item, int rate) {
  std::vector<int16_t> out;
  if (rate <= 0) return out;
  int64_t frames = FrameCount(id, item, rate);
  if (Melodic(item))
    RenderLoop(LoopFor(id, item), item, rate, frames, out);
  else
    RenderEffect(EffectFor(id), rate, frames, out, HashId(id));
  return out;
}

}  // namespace engine
