/*
 * Moves pictures between PNG files, SDL surfaces and the in-memory Texture, and resizes them.
 * Pixels are premultiplied on the way in and turned back to straight alpha on the way out.
 * Resample works on the premultiplied values in two passes, one per axis, with source positions
 * and weights worked out beforehand by MakeTaps.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

uint32_t PackPremultiplied(Color c) {
  float a = std::clamp(c.a, 0.0f, 1.0f);
  // White at alpha 0.5 packs to 0x80808080, since each channel is multiplied by alpha before it is
  // rounded.
  return (uint32_t(ToByte(a)) << 24) | (uint32_t(ToByte(c.r * a)) << 16) | (uint32_t(ToByte(c.g * a)) << 8) |
         uint32_t(ToByte(c.b * a));
}

Color32 UnpackPremultiplied(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 0) return {0, 0, 0, 0};
  // Divides by alpha with rounding: channel 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The
  // cap at 255 handles a channel larger than its alpha; alpha 0 has returned above, so there is no
  // division by zero.
  auto un = [a](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
  return {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), static_cast<uint8_t>(a)};
}

void EnsureImageLibrary() {
  static bool done = false;
  if (done) return;
  // Set before the attempt, so a failed start is reported once and not tried again.
  done = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warning(std::string("PNG support unavailable: ") + IMG_GetError());
}

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  // Converting first means the loop handles a single pixel layout whatever the input's format. The
  // input surface stays the caller's to free.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!conv) return nullptr;
  auto tex = std::make_shared<Texture>(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    for (int x = 0; x < conv->w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      // Rounded integer product: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Even 255 comes
      // out as exactly the alpha, so no channel exceeds it.
      auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
      tex->at(x, y) = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return tex;
}

std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file) {
  EnsureImageLibrary();
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    Log::Warning("cannot read picture " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  auto tex = TextureFromSurface(s);
  // The texture holds its own copy of the pixels, so the surface is released before the result is
  // checked and both outcomes free it.
  SDL_FreeSurface(s);
  if (!tex || tex->empty()) {
    Log::Warning("cannot read picture " + file.string());
    return nullptr;
  }
  return tex;
}

bool SaveTexturePng(const Texture& tex, const std::filesystem::path& file) {
  EnsureImageLibrary();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tex.width, tex.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (int y = 0; y < tex.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < tex.width; ++x) {
      // PNG stores straight alpha, so the premultiplication is undone for each pixel.
      Color32 c = UnpackPremultiplied(tex.at(x, y));
      row[x] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    }
  }
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) Log::Warning("cannot write picture " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

namespace {

// One axis of a separable resample: for each output index, the source taps and their weights.
struct Taps {
  // Output i reads count[i] source pixels starting at first[i]; its weights start at
  // weights[offset[i]], because counts differ between outputs.
  std::vector<int> first, count;
  std::vector<float> weights;  // count[i] weights per output index, packed
  std::vector<int> offset;
};

// Both lengths must be positive; Resample returns early for empty pictures. Flipping changes only
// which source position an output index reads, so no separate mirroring pass is needed.
Taps MakeTaps(int srcLen, int dstLen, bool flip) {
  Taps t;
  t.first.resize(dstLen);
  t.count.resize(dstLen);
  t.offset.resize(dstLen);
  float scale = static_cast<float>(srcLen) / static_cast<float>(dstLen);
  for (int i = 0; i < dstLen; ++i) {
    int o = flip ? dstLen - 1 - i : i;
    t.offset[i] = static_cast<int>(t.weights.size());
    if (scale > 1.0f) {
      // Area average of the source span covered by the output pixel.
      float s0 = o * scale, s1 = s0 + scale;
      // Shrinking 3 pixels to 2 has scale 1.5: output 1 covers 1.5 to 3, so it reads pixels 1 and
      // 2 with overlaps 0.5 and 1, which become 1/3 and 2/3.
      int a = static_cast<int>(std::floor(s0)), b = std::min(srcLen - 1, static_cast<int>(std::ceil(s1)) - 1);
      t.first[i] = a;
      t.count[i] = b - a + 1;
      float total = 0;
      for (int k = a; k <= b; ++k) {
        float w = std::min<float>(s1, k + 1) - std::max<float>(s0, k);
        w = std::max(w, 0.0f);
        t.weights.push_back(w);
        total += w;
      }
      // The weights are brought to a sum of 1, so a flat colour keeps its value.
      for (int k = 0; k < t.count[i]; ++k) t.weights[t.offset[i] + k] /= total > 0 ? total : 1;
    } else {
      // Positions are measured between pixel centres: growing 2 to 4, output 1 lies at 1.5 * 0.5 -
      // 0.5 = 0.25 and mixes pixels 0 and 1 by 0.75 and 0.25.
      float c = (o + 0.5f) * scale - 0.5f;
      int a = static_cast<int>(std::floor(c));
      float f = c - a;
      int a0 = std::clamp(a, 0, srcLen - 1), a1 = std::clamp(a + 1, 0, srcLen - 1);
      t.first[i] = a0;
      // Beyond the outermost centres both neighbours clamp to the same pixel, which then takes the
      // full weight.
      if (a1 == a0) {
        t.count[i] = 1;
        t.weights.push_back(1.0f);
      } else {
        t.count[i] = 2;
        t.weights.push_back(1.0f - f);
        t.weights.push_back(f);
      }
    }
  }
  return t;
}

}  // namespace

Texture Resample(const Texture& src, int w, int h, bool flipX, bool flipY) {
  Texture out(std::max(w, 0), std::max(h, 0));
  if (src.empty() || out.empty()) return out;
  Taps tx = MakeTaps(src.width, w, flipX), ty = MakeTaps(src.height, h, flipY);
  // Horizontal pass into float premultiplied channels.
  std::vector<float> mid(static_cast<size_t>(w) * src.height * 4);
  // Rows keep their source height here; only the width changes. The sums stay in float so that
  // rounding happens once, after the second pass.
  for (int y = 0; y < src.height; ++y) {
    const uint32_t* row = &src.pixels[static_cast<size_t>(y) * src.width];
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < tx.count[x]; ++k) {
        uint32_t p = row[tx.first[x] + k];
        float wt = tx.weights[tx.offset[x] + k];
        acc[0] += wt * (p >> 24);
        acc[1] += wt * ((p >> 16) & 0xFF);
        acc[2] += wt * ((p >> 8) & 0xFF);
        acc[3] += wt * (p & 0xFF);
      }
      float* m = &mid[(static_cast<size_t>(y) * w + x) * 4];
      m[0] = acc[0], m[1] = acc[1], m[2] = acc[2], m[3] = acc[3];
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < ty.count[y]; ++k) {
        const float* m = &mid[(static_cast<size_t>(ty.first[y] + k) * w + x) * 4];
        float wt = ty.weights[ty.offset[y] + k];
        for (int c = 0; c < 4; ++c) acc[c] += wt * m[c];
      }
      auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
      uint32_t a = q(acc[0]);
      // A premultiplied channel may not exceed its alpha, so separate rounding of the channels is
      // capped here.
      uint32_t r = std::min(q(acc[1]), a), g = std::min(q(acc[2]), a), b = std::min(q(acc[3]), a);
      out.at(x, y) = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return out;
}

}  // namespace engine
