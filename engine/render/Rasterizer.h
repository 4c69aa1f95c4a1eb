#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Texture.h"

namespace engine {

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The inverse map; false (and identity) when the map is degenerate.
  bool Invert(Affine2& out) const;
};

/// Resized copies of textures drawn without rotation, kept between frames so that a board of equal
/// bubbles costs one resample per size. Least recently used copies go first once over the byte limit.
class ScaledCache {
 public:
  /// Per row of a copy: the columns holding any colour, and the run inside them that is fully opaque.
  struct RowSpan {
    int begin = 0, end = 0, opaqueBegin = 0, opaqueEnd = 0;
  };
  struct Scaled {
    Texture texture;
    std::vector<RowSpan> rows;
  };
  explicit ScaledCache(size_t byteLimit = 24u << 20) : limit_(byteLimit) {}
  /// A w x h copy of `src` (mirrored as asked), or nullptr when it would be too large to keep.
  const Scaled* Get(const std::shared_ptr<const Texture>& src, int w, int h, bool flipX, bool flipY);
  /// A w x h copy of `src` turned by `step` steps of kTurnStep degrees (counter-clockwise on screen),
  /// in a square picture centred on the sprite's centre; nullptr when too large to keep.
  const Scaled* GetTurned(const std::shared_ptr<const Texture>& src, int w, int h, int step);
  /// Small sprites drawn turned are snapped to turns of this many degrees and kept ready turned.
  static constexpr float kTurnStep = 3.0f;
  static constexpr int kTurnSteps = 120;
  static constexpr int kMaxTurnedSize = 128;
  void Clear();
  /// Marks the start of a frame's drawing.
  void BeginFrame() { frameStart_ = clock_ + 1; }
  /// Drops the least recently used copies that the frame begun last did not use, until at most `bytes`
  /// are kept: called after each frame, so that the copies of passing sizes (a sprite scaled by a
  /// tween) do not pile up to the limit, while everything the frame drew stays.
  void Trim(size_t bytes);
  /// What a frame keeps at most once drawn.
  static constexpr size_t kKeptAfterFrame = 6u << 20;
  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    const Texture* src;
    int w, h;
    bool fx, fy;
    int turn;  // -1: not turned
    bool operator==(const Key&) const = default;
  };
  const Scaled* Store(const Key& key, const std::shared_ptr<const Texture>& src, Texture t);
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::shared_ptr<const Texture> src;  // keeps the source alive so its address is not reused
    Scaled scaled;
    uint64_t lastUse = 0;
  };
  void Evict();
  void EvictTo(size_t bytes, uint64_t usedBefore = ~0ull);
  std::unordered_map<Key, Entry, KeyHash> entries_;
  size_t limit_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
  uint64_t frameStart_ = 0;
};

/// Draws a texture into the frame. `texelToPixel` maps texel space (x right, y down, the texture's
/// top-left at the origin) to frame pixels. Unrotated draws are snapped to whole pixels and blitted from
/// the cache; any other map is sampled bilinearly. `tint` multiplies every texel (alpha included).
void DrawTexture(Framebuffer& fb, const std::shared_ptr<const Texture>& tex, const Affine2& texelToPixel, Color tint,
                 ScaledCache* cache);
/// The same without the cache and always bilinear (particles, whose sizes change every frame).
void DrawTextureSampled(Framebuffer& fb, const Texture& tex, const Affine2& texelToPixel, Color tint);
/// Blends an 8-bit coverage mask (one byte per pixel, `pitch` bytes per row) in one colour, its top-left
/// corner at frame pixel (x, y).
void DrawCoverage(Framebuffer& fb, const uint8_t* mask, int w, int h, int pitch, int x, int y, Color color);
/// Fills a rectangle of frame pixels with a colour blended over what is there.
void FillRect(Framebuffer& fb, int x, int y, int w, int h, Color color);

}  // namespace engine
