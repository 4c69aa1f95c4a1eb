/*
 * Owns the SDL surface that a frame is composed into, along with the rectangle arithmetic behind
 * clipping and recording. The constructor must set the pixel pointer, the stride and the clip
 * before its Clear, which reads all three. Writers go through row(), which checks no bounds, so
 * they have to stay inside clip(); SetClip keeps that within the frame.
 */
#include "engine/render/Framebuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  const int l = std::min(x, o.x), t = std::min(y, o.y);
  return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  const int l = std::max(x, o.x), t = std::max(y, o.y);
  const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

Framebuffer::Framebuffer(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("cannot create the frame surface: ") + SDL_GetError());
    std::abort();
  }
  pixels_ = static_cast<uint32_t*>(surface_->pixels);
  stride_ = surface_->pitch / 4;
  clip_ = bounds();
  Clear(Color::Black());
}

Framebuffer::~Framebuffer() { SDL_FreeSurface(surface_); }

void Framebuffer::Clear(Color c) {
  // Blending in the rasterizer takes the frame as opaque, so the background must never hold a
  // translucent pixel.
  c.a = 1;
  uint32_t p = PackPremultiplied(c);
  for (int y = clip_.y; y < clip_.bottom(); ++y) std::fill_n(row(y) + clip_.x, clip_.w, p);
}

// A non-empty rectangle wholly outside the frame leaves an empty clip, so nothing is drawn until
// the next SetClip.
void Framebuffer::SetClip(PixelRect clip) { clip_ = clip.empty() ? bounds() : clip.Intersect(bounds()); }

Color32 Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return UnpackPremultiplied(row(y)[x]);
}

bool Framebuffer::SavePng(const std::filesystem::path& file) const {
  EnsureImageLibrary();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    Log::Error("cannot write screenshot " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
