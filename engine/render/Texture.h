#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

/// An 8-bit straight-alpha colour, as read back from a frame.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

/// Packs a straight-alpha colour into a premultiplied 0xAARRGGBB pixel.
uint32_t PackPremultiplied(Color c);
/// Unpacks a premultiplied pixel into a straight-alpha 8-bit colour.
Color32 UnpackPremultiplied(uint32_t p);

/// A picture in memory: premultiplied-alpha pixels packed as 0xAARRGGBB, rows from the top.
struct Texture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  Texture() = default;
  Texture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  size_t bytes() const { return pixels.size() * sizeof(uint32_t); }
};

/// Reads a PNG (or any format SDL_image decodes) into a texture; nullptr with a logged warning on failure.
std::shared_ptr<Texture> LoadTextureFile(const std::filesystem::path& file);
/// Copies any SDL surface into a texture (converting and premultiplying); nullptr for a null surface.
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface);
/// Writes a texture as a PNG; false (logged) on failure.
bool SaveTexturePng(const Texture& tex, const std::filesystem::path& file);

/// Resamples a texture to w x h pixels (area average when shrinking, bilinear when growing), mirrored
/// horizontally and/or vertically when asked.
Texture Resample(const Texture& src, int w, int h, bool flipX = false, bool flipY = false);

/// Starts SDL_image's PNG support once (no video subsystem needed).
void EnsureImageLibrary();

}  // namespace engine
