/*
 * Renders lines of text through SDL_ttf into byte masks and keeps the most recently used ones. The
 * fonts are opened by the first call that needs them; Font then sets the wanted size on one of two
 * shared handles. The cache is a map plus a list ordered by use, and each map entry holds its list
 * position, so both must change together.
 */
#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
constexpr size_t kMaxLines = 512;
constexpr const char* kFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu/";

// Style 0 is regular and 1 is bold. The path is returned unchecked; a missing file shows up when
// the font is opened.
std::string FontPath(int style) {
  if (auto p = Resources::Locate(std::string("Fonts/") + kFiles[style])) return p->string();
  return std::string(kSystemDir) + kFiles[style];
}
}  // namespace

TextRaster& TextRaster::Get() {
  static TextRaster* instance = new TextRaster();  // lives for the run; SDL_ttf may be gone at exit
  return *instance;
}

TextRaster::~TextRaster() = default;

bool TextRaster::available() {
  if (tried_) return ok_;
  // Set before the attempt, so a failure is final for the run and is logged once.
  tried_ = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("text drawing unavailable: ") + TTF_GetError());
    return ok_ = false;
  }
  for (int s = 0; s < 2; ++s) {
    fonts_[s] = TTF_OpenFont(FontPath(s).c_str(), 16);
    sizes_[s] = 16;
  }
  if (!fonts_[0]) {
    Log::Error("text drawing unavailable: cannot open " + FontPath(0) + ": " + TTF_GetError());
    return ok_ = false;
  }
  if (!fonts_[1]) Log::Warning("bold font missing; bold texts use the regular font");
  return ok_ = true;
}

_TTF_Font* TextRaster::Font(int px, bool bold) {
  if (!available()) return nullptr;
  int s = bold && fonts_[1] ? 1 : 0;
  px = std::clamp(px, 1, 512);
  // The size is state of the shared handle, so it must be set again whenever another size was used
  // in between.
  if (sizes_[s] != px) {
    TTF_SetFontSize(fonts_[s], px);
    sizes_[s] = px;
  }
  return fonts_[s];
}

std::shared_ptr<const TextRaster::Line> TextRaster::Render(std::string_view text, int px, bool bold) {
  if (text.empty()) return nullptr;
  // Size 24 in bold gives "24b:Hello"; size and weight come first, so no text can imitate another
  // key.
  std::string key = std::to_string(px) + (bold ? "b:" : "r:") + std::string(text);
  if (auto it = cache_.find(key); it != cache_.end()) {
    // splice moves the node without invalidating the iterator stored in the entry.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.line;
  }
  _TTF_Font* font = Font(px, bold);
  if (!font) return nullptr;
  std::string s(text);
  // White text puts the whole glyph shape into the alpha channel; the colour is applied when
  // drawing.
  SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surf);
  if (!conv) return nullptr;
  auto line = std::make_shared<Line>();
  line->width = conv->w;
  line->height = conv->h;
  line->coverage.resize(static_cast<size_t>(conv->w) * conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    // Surface rows may be padded, so they are stepped by pitch, while the mask is packed tightly.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    for (int x = 0; x < conv->w; ++x) line->coverage[static_cast<size_t>(y) * conv->w + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  lru_.push_front(key);
  cache_.emplace(key, Entry{line, lru_.begin()});
  // The new line is at the front, so eviction from the back cannot hit it.
  while (cache_.size() > kMaxLines) {
    cache_.erase(lru_.back());
    lru_.pop_back();
  }
  return line;
}

int TextRaster::LineSkip(int px, bool bold) {
  _TTF_Font* font = Font(px, bold);
  return font ? TTF_FontLineSkip(font) : px;
}

int TextRaster::Measure(std::string_view text, int px, bool bold) {
  if (text.empty()) return 0;
  if (auto line = Render(text, px, bold)) return line->width;
  return 0;
}

}  // namespace engine
