/*
 * Draws textures, coverage masks and rectangles into the frame, blending premultiplied pixels over
 * an opaque destination. DrawTexture picks a route: a whole-pixel blit of a resized or turned copy
 * held by ScaledCache, or bilinear sampling through the inverted map, which also makes the cache's
 * turned copies. The drawing routes keep to the frame's clip and, while it is recording, report a
 * rectangle and return before writing a pixel. A pointer handed out by the cache lasts only until
 * its entry is evicted or cleared, so it is used at once and not kept.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Premultiplied source over an opaque destination.
inline uint32_t Over(uint32_t s, uint32_t d) {
  uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (sa == 0) return d;
  uint32_t inv = 255 - sa;
  // Red and blue share one multiplication, 16 bits apart. Adding 128 and then the value's own high
  // byte divides by 255 with rounding: 200 * 127 = 25400 gives 100. The final sum cannot carry
  // into the next channel as long as no source channel exceeds the source alpha.
  uint32_t rb = (d & 0xFF00FF) * inv + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = (d & 0x00FF00) * inv + 0x008000;
  g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
  return 0xFF000000u | ((s & 0xFFFFFF) + (rb | g));
}

// Per-channel factors of a tint in 0..256, applied to premultiplied texels.
struct Modulate {
  uint32_t r, g, b, a;
  bool identity;
  explicit Modulate(Color t) {
    float ta = std::clamp(t.a, 0.0f, 1.0f);
    // The scale is 256 and not 255 so that a full factor followed by the shift by 8 returns the
    // texel unchanged; 0.5 becomes 128 and turns 255 into 127.
    auto f = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); };
    // The texels are premultiplied, so the tint's alpha has to scale the colour channels as well.
    r = f(t.r * ta), g = f(t.g * ta), b = f(t.b * ta), a = f(ta);
    identity = r == 256 && g == 256 && b == 256 && a == 256;
  }
  uint32_t operator()(uint32_t p) const {
    uint32_t pa = ((p >> 24) * a) >> 8;
    uint32_t pr = (((p >> 16) & 0xFF) * r) >> 8;
    uint32_t pg = (((p >> 8) & 0xFF) * g) >> 8;
    uint32_t pb = ((p & 0xFF) * b) >> 8;
    // Keep the colour within the alpha so the blend cannot overflow.
    pr = std::min(pr, pa), pg = std::min(pg, pa), pb = std::min(pb, pa);
    return (pa << 24) | (pr << 16) | (pg << 8) | pb;
  }
};

// Mixes two pixels with f from 0 (all a) to 256 (all b). The weights add up to 256, so a channel's
// sum is at most 255 * 256 and stays within its 16 bits. Alpha and green were shifted down by 8
// beforehand, so their results already stand in the right place.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t nf = 256 - f;
  uint32_t rb = (((a & 0xFF00FF) * nf + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
  uint32_t ag = (((a >> 8) & 0xFF00FF) * nf + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
  return rb | ag;
}

// Finds the columns that Blit can skip or copy outright. Alphas 0, 128, 255, 255, 90, 255, 0 give
// begin 1, end 6 and the opaque run 2 to 4. A fully transparent row ends with begin equal to end,
// and of equally long runs the first is kept.
ScaledCache::RowSpan SpanOf(const uint32_t* row, int w) {
  ScaledCache::RowSpan r;
  int b = 0, e = w;
  while (b < e && (row[b] >> 24) == 0) ++b;
  while (e > b && (row[e - 1] >> 24) == 0) --e;
  r.begin = b, r.end = e;
  // The longest fully opaque run inside the coloured columns.
  int bestB = b, bestE = b;
  for (int x = b; x < e;) {
    if ((row[x] >> 24) != 255) {
      ++x;
      continue;
    }
    int s = x;
    while (x < e && (row[x] >> 24) == 255) ++x;
    if (x - s > bestE - bestB) bestB = s, bestE = x;
  }
  r.opaqueBegin = bestB, r.opaqueEnd = bestE;
  return r;
}

// Blends source columns [from, to) of a row onto the frame row, source column x landing at dst[x].
inline void BlendRun(const uint32_t* src, uint32_t* dst, int from, int to, const Modulate& mod) {
  src += from, dst += from;
  int n = to - from;
  if (mod.identity) {
    for (int i = 0; i < n; ++i) {
      uint32_t s = src[i];
      if (s >> 24) dst[i] = Over(s, dst[i]);
    }
  } else {
    for (int i = 0; i < n; ++i) {
      uint32_t s = src[i];
      if (s >> 24) dst[i] = Over(mod(s), dst[i]);
    }
  }
}

// Draws a prepared copy with its top-left at (x0, y0), which may lie outside the frame. The whole
// rectangle is recorded because Record does the clipping itself.
void Blit(Framebuffer& fb, const ScaledCache::Scaled& sc, int x0, int y0, const Modulate& mod) {
  const Texture& t = sc.texture;
  const PixelRect clip = fb.clip();
  if (fb.recording()) {
    fb.Record({x0, y0, t.width, t.height});
    return;
  }
  // Source columns [cx0, cx1) and rows [cy0, cy1) that land inside the clip.
  int cx0 = std::max(0, clip.x - x0), cy0 = std::max(0, clip.y - y0);
  // A copy 40 wide at x0 = -10 in a clip starting at 0 shows its columns 10 to 39.
  int cx1 = std::min(t.width, clip.right() - x0), cy1 = std::min(t.height, clip.bottom() - y0);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  for (int y = cy0; y < cy1; ++y) {
    const ScaledCache::RowSpan& span = sc.rows[y];
    int b = std::max(span.begin, cx0), e = std::min(span.end, cx1);
    if (b >= e) continue;
    // Shift both rows so that column b of the source lands on frame column x0 + b (never negative).
    const uint32_t* src = &t.pixels[static_cast<size_t>(y) * t.width + b];
    uint32_t* dst = fb.row(y0 + y) + (x0 + b);
    int n = e - b;
    if (mod.identity) {
      // The opaque run is cut to the visible columns and counted from b: with b = 12, e = 30 and a
      // run of 5 to 20, columns 0 to 8 are copied. A run wholly outside collapses to nothing. Only
      // an untinted draw may copy, since a tint changes even opaque texels.
      int ob = std::clamp(span.opaqueBegin, b, e) - b, oe = std::clamp(span.opaqueEnd, b + ob, e) - b;
      BlendRun(src, dst, 0, ob, mod);
      if (oe > ob) std::copy(src + ob, src + oe, dst + ob);
      BlendRun(src, dst, oe, n, mod);
    } else {
      BlendRun(src, dst, 0, n, mod);
    }
  }
}

}  // namespace

// Samples `src` through `m` into an empty (transparent) texture.
void SampleIntoTexture(Texture& out, const Texture& src, const Affine2& m);

// `out` must be another object than this one: its members are written while a, b, tx and ty are
// still to be read.
bool Affine2::Invert(Affine2& out) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) {
    out = Affine2{};
    return false;
  }
  float id = 1.0f / det;
  out.a = d * id;
  out.b = -b * id;
  out.c = -c * id;
  out.d = a * id;
  // The translation is undone by sending it through the inverted linear part and negating it, so
  // (tx, ty) maps back to the origin.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

size_t ScaledCache::KeyHash::operator()(const Key& k) const {
  // The turn takes no part in the hash, so copies differing only in it collide and are told apart
  // by Key's comparison.
  size_t h = std::hash<const void*>()(k.src);
  h ^= (static_cast<size_t>(k.w) * 73856093u) ^ (static_cast<size_t>(k.h) * 19349663u);
  h ^= (k.fx ? 0x9e3779b9u : 0) ^ (k.fy ? 0x7f4a7c15u : 0);
  return h;
}

// Call only for a key that is not yet held: bytes_ grows before emplace, which would leave an
// existing entry in place. The returned pointer survives rehashing and the removal of other
// entries, as an unordered_map does not move its elements.
const ScaledCache::Scaled* ScaledCache::Store(const Key& key, const std::shared_ptr<const Texture>& src, Texture t) {
  Entry e;
  e.src = src;
  e.scaled.texture = std::move(t);
  const Texture& tex = e.scaled.texture;
  e.scaled.rows.resize(tex.height);
  for (int y = 0; y < tex.height; ++y) e.scaled.rows[y] = SpanOf(&tex.pixels[static_cast<size_t>(y) * tex.width], tex.width);
  e.lastUse = clock_;
  bytes_ += tex.bytes();
  auto& stored = entries_.emplace(key, std::move(e)).first->second;
  if (bytes_ > limit_) {
    stored.lastUse = ~0ull;  // never evict the copy being handed out
    // The marker equals EvictTo's default `usedBefore`, so the loop stops at this entry even if
    // the target is still not reached.
    Evict();
    stored.lastUse = clock_;
  }
  return &stored.scaled;
}

const ScaledCache::Scaled* ScaledCache::Get(const std::shared_ptr<const Texture>& src, int w, int h, bool flipX, bool flipY) {
  if (!src || w <= 0 || h <= 0) return nullptr;
  size_t bytes = static_cast<size_t>(w) * h * 4;
  // One copy may take a third of the limit at most, or it would push out nearly everything else.
  // With the default of 24 MiB, 2048 x 1024 at 4 bytes is exactly 8 MiB and still accepted.
  // Callers must handle nullptr by drawing another way.
  if (bytes > limit_ / 3) return nullptr;
  ++clock_;
  Key key{src.get(), w, h, flipX, flipY, -1};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUse = clock_;
    return &it->second.scaled;
  }
  // A copy at the texture's own size needs no resampling unless it is mirrored.
  bool same = w == src->width && h == src->height && !flipX && !flipY;
  return Store(key, src, same ? *src : Resample(*src, w, h, flipX, flipY));
}

const ScaledCache::Scaled* ScaledCache::GetTurned(const std::shared_ptr<const Texture>& src, int w, int h, int step) {
  if (!src || w <= 0 || h <= 0 || w > kMaxTurnedSize || h > kMaxTurnedSize) return nullptr;
  // Brings any step into 0 to 119, so -1 becomes 119. Left negative, it would match the key of the
  // copy that is not turned.
  step = ((step % kTurnSteps) + kTurnSteps) % kTurnSteps;
  ++clock_;
  Key key{src.get(), w, h, false, false, step};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUse = clock_;
    return &it->second.scaled;
  }
  // Resizing first lets the turn sample at 1:1. This pointer must not be used after the Store
  // below, which may evict the flat copy.
  const Scaled* flat = Get(src, w, h, false, false);
  if (!flat) return nullptr;
  // The turned picture: a square that holds the sprite at any turn, sampled from the resized copy.
  int side = static_cast<int>(std::ceil(std::sqrt(float(w) * w + float(h) * h))) + 2;
  float ang = step * kTurnStep * kDeg2Rad, ca = std::cos(ang), sa = std::sin(ang);
  Affine2 m;
  m.a = ca, m.b = -sa, m.c = sa, m.d = ca;
  // Puts the sprite's centre on the square's centre. A 30 x 40 sprite has a diagonal of 50, so the
  // side is 52 and the centre lands at (26, 26).
  m.tx = side * 0.5f - (m.a * w * 0.5f + m.c * h * 0.5f);
  m.ty = side * 0.5f - (m.b * w * 0.5f + m.d * h * 0.5f);
  Texture turned(side, side);
  SampleIntoTexture(turned, flat->texture, m);
  return Store(key, src, std::move(turned));
}

// Going down to three quarters leaves room for further copies, so that a full cache does not sort
// all its entries on each new one.
void ScaledCache::Evict() { EvictTo(limit_ * 3 / 4); }

void ScaledCache::Trim(size_t bytes) {
  // BeginFrame sets frameStart_ one past the clock and a lookup advances the clock before
  // stamping, so whatever the frame used has a stamp of at least frameStart_ and is kept, even if
  // that leaves more than `bytes`.
  if (bytes_ > bytes) EvictTo(bytes, frameStart_);
}

// Removes entries oldest first until `target` is met. Since they are sorted by stamp, the first
// one at or past `usedBefore` means the rest are too. Pointers to removed copies become invalid.
void ScaledCache::EvictTo(size_t target, uint64_t usedBefore) {
  std::vector<std::pair<uint64_t, Key>> order;
  order.reserve(entries_.size());
  for (auto& [k, e] : entries_) order.emplace_back(e.lastUse, k);
  std::sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [use, k] : order) {
    if (bytes_ <= target || use >= usedBefore) break;
    auto it = entries_.find(k);
    bytes_ -= it->second.scaled.texture.bytes();
    entries_.erase(it);
  }
}

void ScaledCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}

namespace {

// Columns [lo, hi) of a row where start + step * (x - x0) lies in [minV, maxV).
void Restrict(float start, float step, float minV, float maxV, int x0, float& lo, float& hi) {
  // With almost no step the value is the same along the whole row, so the row is kept or dropped
  // as one and the division is avoided.
  if (std::fabs(step) < 1e-9f) {
    if (start < minV || start >= maxV) hi = lo;  // nothing on this row
    return;
  }
  // For start 2, step 0.5 and the range -1 to 4 this gives -6 and 4, counted from x0. A negative
  // step yields them in reverse, hence the swap. Bounds are only ever narrowed, so calls for u and
  // v in turn leave the columns valid for both.
  float a = (minV - start) / step, b = (maxV - start) / step;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, x0 + a);
  hi = std::min(hi, x0 + b);
}

}  // namespace

// Bilinear sampling of `tex` through `m` into rows of `width` x `height` pixels; `put(dst, s, opaque)`
// stores one sampled premultiplied texel (opaque: all four sampled texels were opaque).
// Only the pixels inside `clip` are stored; each comes out as without the clip. `fb`, when given, is
// the frame drawn into, which may only be recording.
template <class RowAt, class Put>
void Sample(RowAt rowAt, int width, int height, PixelRect clip, Framebuffer* fb, const Texture& tex, const Affine2& m,
            Color tint, Put put) {
  if (tex.empty()) return;
  Modulate mod(tint);
  if (mod.a == 0) return;
  Affine2 inv;
  if (!m.Invert(inv)) return;
  float W = static_cast<float>(tex.width), H = static_cast<float>(tex.height);
  // The mapped corners bound the drawn shape at any turn or shear. A recording reports this box,
  // which may be larger than the pixels really touched.
  Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({W, 0}), m.Apply({0, H}), m.Apply({W, H})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (auto& p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // One pixel of margin for the soft edge of the bilinear sample.
  int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1), x1 = std::min(width, static_cast<int>(std::ceil(maxX)) + 1);
  int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1), y1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  if (fb && fb->recording()) {
    fb->Record({x0, y0, x1 - x0, y1 - y0});
    return;
  }
  const int cy0 = std::max(y0, clip.y), cy1 = std::min(y1, clip.bottom());
  const int tw = tex.width, th = tex.height;
  const uint32_t* px = tex.pixels.data();
  // The cast turns a negative index into a huge one, so a single comparison covers both ends.
  // Texels outside count as transparent, which fades the picture's edge softly.
  auto fetch = [&](int x, int y) -> uint32_t {
    return (static_cast<unsigned>(x) < static_cast<unsigned>(tw) && static_cast<unsigned>(y) < static_cast<unsigned>(th))
               ? px[static_cast<size_t>(y) * tw + x]
               : 0u;
  };
  const float fix = 65536.0f;
  // Steps in texels per frame pixel, in 16.16 fixed point: a picture drawn at twice its size has
  // inv.a = 0.5 and du = 32768.
  const int32_t du = static_cast<int32_t>(inv.a * fix), dv = static_cast<int32_t>(inv.b * fix);
  for (int y = cy0; y < cy1; ++y) {
    float cx = x0 + 0.5f, cy = y + 0.5f;
    // Texel-index space: centres at i + 0.5, so sample at (u - 0.5, v - 0.5).
    float uf = inv.a * cx + inv.c * cy + inv.tx - 0.5f;
    float vf = inv.b * cx + inv.d * cy + inv.ty - 0.5f;
    // Only the columns whose sample touches the texture.
    float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
    // The range starts at -1 because a sample between texel -1 and texel 0 still takes some colour
    // from texel 0.
    Restrict(uf, inv.a, -1.0f, static_cast<float>(tw), x0, lo, hi);
    Restrict(vf, inv.b, -1.0f, static_cast<float>(th), x0, lo, hi);
    // The extra column on each side absorbs float rounding; the index test inside the loop rejects
    // what lies outside.
    int xs = std::max(x0, static_cast<int>(std::floor(lo)) - 1), xe = std::min(x1, static_cast<int>(std::ceil(hi)) + 1);
    if (xs >= xe) continue;
    // The start is computed at xs, before the clip is applied. Computing it at the clip's edge
    // could round differently, and a partly redrawn picture would no longer match its
    // surroundings.
    int32_t u = static_cast<int32_t>((uf + inv.a * (xs - x0)) * fix);
    int32_t v = static_cast<int32_t>((vf + inv.b * (xs - x0)) * fix);
    // The clip's columns: the steps skipped are added at once, which gives the same fixed-point values.
    if (xs < clip.x) {
      const int skip = clip.x - xs;
      u += du * skip, v += dv * skip, xs = clip.x;
    }
    xe = std::min(xe, clip.right());
    if (xs >= xe) continue;
    uint32_t* dst = rowAt(y);
    for (int x = xs; x < xe; ++x, u += du, v += dv) {
      // The shift rounds down for negative values too: u = -16384, a quarter texel left of texel
      // 0, gives ix = -1 and below fx = 192, three quarters of the way to texel 0.
      int ix = u >> 16, iy = v >> 16;
      if (ix < -1 || iy < -1 || ix >= tw || iy >= th) continue;
      uint32_t p00, p10, p01, p11;
      // Here all four neighbours lie inside the texture and are read directly, without the bounds
      // checks of fetch.
      if (ix >= 0 && iy >= 0 && ix < tw - 1 && iy < th - 1) {
        const uint32_t* p = px + static_cast<size_t>(iy) * tw + ix;
        p00 = p[0], p10 = p[1], p01 = p[tw], p11 = p[tw + 1];
      } else {
        p00 = fetch(ix, iy), p10 = fetch(ix + 1, iy), p01 = fetch(ix, iy + 1), p11 = fetch(ix + 1, iy + 1);
      }
      if ((p00 | p10 | p01 | p11) == 0) continue;
      uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xFF, fy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
      uint32_t s = Lerp(Lerp(p00, p10, fx), Lerp(p01, p11, fx), fy);
      // The combined alpha byte is 255 only if each of the four is 255.
      if (mod.identity && ((p00 & p10 & p01 & p11) >> 24) == 255) {
        put(dst[x], s | 0xFF000000u, true);  // four opaque texels: nothing to blend
        continue;
      }
      if ((s >> 24) == 0) continue;
      if (!mod.identity) s = mod(s);
      put(dst[x], s, false);
    }
  }
}

// Stores the samples as they are, because Over would force the alpha to 255 and lose the
// transparency. No frame is passed, so copies are also built while the frame is recording.
void SampleIntoTexture(Texture& out, const Texture& src, const Affine2& m) {
  Sample([&out](int y) { return &out.pixels[static_cast<size_t>(y) * out.width]; }, out.width, out.height,
         PixelRect{0, 0, out.width, out.height}, nullptr, src, m, Color::White(), [](uint32_t& d, uint32_t s, bool) { d = s; });
}

void DrawTextureSampled(Framebuffer& fb, const Texture& tex, const Affine2& m, Color tint) {
  Sample([&fb](int y) { return fb.row(y); }, fb.width(), fb.height(), fb.clip(), &fb, tex, m, tint,
         [](uint32_t& d, uint32_t s, bool opaque) { d = opaque ? s : Over(s, d); });
}

// Tries the routes in turn: an upright blit, a blit of a turned copy, sampling a reduced copy, and
// last sampling the texture itself. A copy the cache declines falls through to the next route.
void DrawTexture(Framebuffer& fb, const std::shared_ptr<const Texture>& tex, const Affine2& m, Color tint,
                 ScaledCache* cache) {
  if (!tex || tex->empty()) return;
  float W = static_cast<float>(tex->width), H = static_cast<float>(tex->height);
  float eps = 1e-4f * (std::fabs(m.a) + std::fabs(m.d));
  if (cache && std::fabs(m.b) <= eps && std::fabs(m.c) <= eps) {
    // A negative scale swaps the edges and is passed on as a flip: a = -0.5, tx = 100 and W = 64
    // cover columns 68 to 100 mirrored. Rounding the edges instead of the size lets sprites that
    // share an edge meet without a gap or overlap.
    float xa = m.tx, xb = m.a * W + m.tx, ya = m.ty, yb = m.d * H + m.ty;
    int px0 = static_cast<int>(std::lround(std::min(xa, xb))), px1 = static_cast<int>(std::lround(std::max(xa, xb)));
    int py0 = static_cast<int>(std::lround(std::min(ya, yb))), py1 = static_cast<int>(std::lround(std::max(ya, yb)));
    int w = px1 - px0, h = py1 - py0;
    if (w <= 0 || h <= 0) return;
    if (px0 >= fb.width() || py0 >= fb.height() || px1 <= 0 || py1 <= 0) return;
    Modulate mod(tint);
    if (mod.a == 0) return;
    if (const ScaledCache::Scaled* scaled = cache->Get(tex, w, h, m.a < 0, m.d < 0)) {
      Blit(fb, *scaled, px0, py0, mod);
      return;
    }
  }
  if (cache) {
    // The lengths of the mapped axes are the scales in x and y, whatever the turn.
    float su = std::sqrt(m.a * m.a + m.b * m.b), sv = std::sqrt(m.c * m.c + m.d * m.d);
    int w = std::max(1, static_cast<int>(std::lround(W * su))), h = std::max(1, static_cast<int>(std::lround(H * sv)));
    // A small sprite only turned (no mirror, no shear) is blitted from a copy turned in steps.
    float det = m.a * m.d - m.b * m.c, skew = m.a * m.c + m.b * m.d;
    // A positive determinant rules out mirroring, and a near-zero dot product of the axes rules
    // out shear; the turned copies can show neither.
    if (det > 0 && std::fabs(skew) <= 1e-3f * su * sv && w <= ScaledCache::kMaxTurnedSize && h <= ScaledCache::kMaxTurnedSize) {
      float deg = std::atan2(-m.b, m.a) * kRad2Deg;  // counter-clockwise on screen (y down)
      // Rounds to the nearest step: 44 degrees is step 15 and is drawn at 45.
      int step = static_cast<int>(std::lround(deg / ScaledCache::kTurnStep));
      Modulate mod(tint);
      if (mod.a == 0) return;
      if (const ScaledCache::Scaled* turned = cache->GetTurned(tex, w, h, step)) {
        Vec2 c = m.Apply({W * 0.5f, H * 0.5f});
        int side = turned->texture.width;
        // The square is placed by its centre, since its side depends on the diagonal and not on
        // the sprite's own corner.
        Blit(fb, *turned, static_cast<int>(std::lround(c.x - side * 0.5f)), static_cast<int>(std::lround(c.y - side * 0.5f)), mod);
        return;
      }
    }
    // Otherwise sample a copy resized to the drawn size, so that the sampling works near 1:1.
    if ((w < tex->width || h < tex->height) && w <= 2048 && h <= 2048) {
      if (const ScaledCache::Scaled* scaled = cache->Get(tex, w, h, false, false)) {
        Affine2 mm = m;
        // The map must now start from the copy's smaller texels: 512 columns reduced to 128 give
        // ku = 4, so a scale of 0.25 becomes 1. The origin is shared, so tx and ty stay.
        float ku = W / w, kv = H / h;
        mm.a *= ku, mm.b *= ku, mm.c *= kv, mm.d *= kv;
        DrawTextureSampled(fb, scaled->texture, mm, tint);
        return;
      }
    }
  }
  DrawTextureSampled(fb, *tex, m, tint);
}

void DrawCoverage(Framebuffer& fb, const uint8_t* mask, int w, int h, int pitch, int x0, int y0, Color color) {
  uint32_t full = PackPremultiplied(color);
  uint32_t ca = full >> 24;
  if (ca == 0 || !mask) return;
  if (fb.recording()) {
    fb.Record({x0, y0, w, h});
    return;
  }
  const PixelRect clip = fb.clip();
  int sx = 0, sy = 0;
  // Moving the corner to the clip skips as many mask columns. The width may turn negative here, in
  // which case the loops do not run.
  if (x0 < clip.x) sx = clip.x - x0, w -= sx, x0 = clip.x;
  if (y0 < clip.y) sy = clip.y - y0, h -= sy, y0 = clip.y;
  w = std::min(w, clip.right() - x0);
  h = std::min(h, clip.bottom() - y0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* m = mask + static_cast<size_t>(sy + y) * pitch + sx;
    uint32_t* dst = fb.row(y0 + y) + x0;
    for (int x = 0; x < w; ++x) {
      uint32_t cov = m[x];
      if (cov == 0) continue;
      // Lerp wants 0 to 256, so coverage from 128 up gains one: 128 becomes 129 while 127 stays.
      uint32_t s = cov == 255 ? full : Lerp(0, full, cov + (cov >> 7));
      dst[x] = Over(s, dst[x]);
    }
  }
}

void FillRect(Framebuffer& fb, int x, int y, int w, int h, Color color) {
  uint32_t s = PackPremultiplied(color);
  if ((s >> 24) == 0) return;
  if (fb.recording()) {
    fb.Record({x, y, w, h});
    return;
  }
  const PixelRect clip = fb.clip();
  // The far edges come first, while x and y are still the caller's: x = -5 with w = 20 must end at
  // 15, not at 20.
  int x1 = std::min(clip.right(), x + w), y1 = std::min(clip.bottom(), y + h);
  x = std::max(x, clip.x), y = std::max(y, clip.y);
  for (int yy = y; yy < y1; ++yy) {
    uint32_t* dst = fb.row(yy);
    for (int xx = x; xx < x1; ++xx) dst[xx] = Over(s, dst[xx]);
  }
}

}  // namespace engine
