#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

/// Lines of text rendered with SDL_ttf into coverage masks, kept in a cache keyed by text, pixel size
/// and weight so that an unchanged text costs nothing per frame. The font is DejaVu Sans (regular and
/// bold) from "Fonts/DejaVuSans.ttf" under the asset roots, else the system's fonts-dejavu-core.
class TextRaster {
 public:
  struct Line {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;  // width * height bytes
  };

  static TextRaster& Get();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  /// Whether a font could be opened (the first failure is logged once).
  bool available();
  /// One line rendered at a pixel size (the em height); nullptr when no font or for an empty text.
  std::shared_ptr<const Line> Render(std::string_view text, int px, bool bold);
  /// The distance between baselines of two lines at a pixel size.
  int LineSkip(int px, bool bold);
  /// The width of one line in pixels.
  int Measure(std::string_view text, int px, bool bold);
  size_t cachedLines() const { return cache_.size(); }

 private:
  TextRaster() = default;
  ~TextRaster();
  _TTF_Font* Font(int px, bool bold);
  struct Entry {
    std::shared_ptr<const Line> line;
    std::list<std::string>::iterator lru;
  };
  bool tried_ = false, ok_ = false;
  _TTF_Font* fonts_[2] = {nullptr, nullptr};
  int sizes_[2] = {0, 0};
  std::unordered_map<std::string, Entry> cache_;
  std::list<std::string> lru_;
};

}  // namespace engine
