#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/Math.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

/// A rectangle of frame pixels: x right, y down from the top-left; empty when w or h is not positive.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  long area() const { return empty() ? 0 : static_cast<long>(w) * h; }
  bool Intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  /// The smallest rectangle holding both (an empty one adds nothing).
  PixelRect Union(const PixelRect& o) const;
  PixelRect Intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

/// The play-area picture that one frame is composed into: an opaque SDL surface (ARGB8888, rows from
/// the top). The headless screenshot and the window show the same surface.
class Framebuffer {
 public:
  /// The play area's size in pixels.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 960;

  explicit Framebuffer(int width = kWidth, int height = kHeight);
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* row(int y) { return pixels_ + static_cast<size_t>(y) * stride_; }
  const uint32_t* row(int y) const { return pixels_ + static_cast<size_t>(y) * stride_; }
  SDL_Surface* surface() const { return surface_; }

  /// Fills every pixel of the clip rectangle (the whole frame unless set) with an opaque colour (alpha
  /// ignored).
  void Clear(Color c);

  /// Drawing touches only the pixels inside this rectangle (clipped to the frame); an empty rectangle
  /// restores the whole frame. Each pixel drawn comes out as it would without the clip.
  void SetClip(PixelRect clip);
  PixelRect clip() const { return clip_; }
  PixelRect bounds() const { return {0, 0, width_, height_}; }

  /// While recording, the drawing functions write nothing and only gather the rectangle they would
  /// touch (within the clip): what a draw covers, measured by the draw itself.
  void BeginRecord() { recording_ = true, recorded_ = {}; }
  PixelRect EndRecord() { recording_ = false; return recorded_; }
  bool recording() const { return recording_; }
  /// Adds a rectangle a draw would touch (while recording).
  void Record(PixelRect r) { recorded_ = recorded_.Union(r.Intersect(clip_)); }
  /// The colour at a pixel (x right, y down from the top-left); transparent black outside.
  Color32 Pixel(int x, int y) const;
  /// Writes the frame as a PNG; false (logged) on failure.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  int stride_ = 0;  // in pixels
  SDL_Surface* surface_ = nullptr;
  uint32_t* pixels_ = nullptr;
  PixelRect clip_;
  bool recording_ = false;
  PixelRect recorded_;
};

}  // namespace engine
