#pragma once
#include <cstdint>
#include <filesystem>

#include "engine/Math.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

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

  /// Fills every pixel with an opaque colour (alpha ignored).
  void Clear(Color c);
  /// The colour at a pixel (x right, y down from the top-left); transparent black outside.
  Color32 Pixel(int x, int y) const;
  /// Writes the frame as a PNG; false (logged) on failure.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  int stride_ = 0;  // in pixels
  SDL_Surface* surface_ = nullptr;
  uint32_t* pixels_ = nullptr;
};

}  // namespace engine
