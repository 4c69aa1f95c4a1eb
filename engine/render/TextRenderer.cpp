/*
 * Lays out a block of text lines around the object's position and draws their coverage masks. Draw
 * turns the character size into pixels, gets each line from TextRaster, places the block by its
 * anchor and then shifts each line by the alignment. Measure does the same sums at a fixed scale
 * without drawing.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/TextRaster.h"

namespace engine {

namespace {
// The views point into the argument's characters and must not outlive them. "a\n\nb" gives "a", ""
// and "b", and a trailing newline adds an empty last line that counts towards the height.
std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t nl = s.find('\n', start);
    out.push_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}
}  // namespace

int TextRenderer::PixelSize(float pixelsPerUnit) const {
  float scale = std::fabs(transform().lossyScale().y);
  // 0.4 units at scale 1 and 100 pixels per unit give 40 pixels.
  return static_cast<int>(std::lround(size_ * scale * pixelsPerUnit));
}

Vec2 TextRenderer::Measure() const {
  int px = PixelSize(100.0f);
  if (px <= 0 || text_.empty()) return {};
  auto& raster = TextRaster::Get();
  auto lines = SplitLines(text_);
  int w = 0;
  for (auto l : lines) w = std::max(w, raster.Measure(l, px, bold_));
  int h = raster.LineSkip(px, bold_) * static_cast<int>(lines.size());
  return {w / 100.0f, h / 100.0f};
}

uint64_t TextRenderer::ContentSignature() const {
  uint64_t h = MixSignature(0, static_cast<uint64_t>(std::hash<std::string>{}(text_)));
  h = MixSignature(MixSignature(h, color_), size_);
  // Each value gets its own bits (from 0, 8 and 16), so different settings cannot overlap.
  return MixSignature(h, static_cast<uint64_t>(anchor_) | static_cast<uint64_t>(alignment_) << 8 |
                             static_cast<uint64_t>(bold_) << 16);
}

void TextRenderer::Draw(const DrawContext& ctx) {
  if (text_.empty() || color_.a <= 0) return;
  int px = PixelSize(ctx.pixelsPerUnit);
  if (px < 1) return;
  auto& raster = TextRaster::Get();
  if (!raster.available()) return;
  auto lines = SplitLines(text_);
  std::vector<std::shared_ptr<const TextRaster::Line>> rendered;
  int blockW = 0;
  for (auto l : lines) {
    // Empty lines are stored as null to keep the index equal to the row number.
    rendered.push_back(raster.Render(l, px, bold_));
    if (rendered.back()) blockW = std::max(blockW, rendered.back()->width);
  }
  int skip = raster.LineSkip(px, bold_);
  int blockH = skip * static_cast<int>(lines.size());
  Vec3 wp = transform().position();
  Vec2 p = ctx.ToPixel({wp.x, wp.y});
  // The enum runs row by row: LowerCenter is 7, so column 1 and row 2, which moves the block left
  // by half its width and up by its full height.
  int col = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
  float left = p.x - blockW * (col * 0.5f);
  float top = p.y - blockH * (row * 0.5f);
  for (size_t i = 0; i < rendered.size(); ++i) {
    const auto& line = rendered[i];
    if (!line) continue;
    float x = left;
    if (alignment_ == TextAlignment::Center) x += (blockW - line->width) * 0.5f;
    if (alignment_ == TextAlignment::Right) x += blockW - line->width;
    // The top is rounded once and whole skips are added, which keeps the line spacing even.
    int y = static_cast<int>(std::lround(top)) + static_cast<int>(i) * skip;
    DrawCoverage(ctx.frame, line->coverage.data(), line->width, line->height, line->width, static_cast<int>(std::lround(x)), y,
                 color_);
  }
}

}  // namespace engine
