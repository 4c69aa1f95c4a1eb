#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Framebuffer.h"

#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Framebuffer;
class World;

/// Where the play area lands in a window: scaled to fit, centred, with bars on the two spare sides.
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;  ///< the play area's rectangle in window pixels
  float scale = 1;                           ///< window pixels per play-area pixel

  /// The fit of a content of contentW x contentH into a window of windowW x windowH.
  static Letterbox Fit(int windowW, int windowH, int contentW, int contentH);
  /// A window point (top-left origin) to play-area window coordinates (top-left origin); points on the
  /// bars map outside the play area.
  Vec2 ToContent(Vec2 window) const;
  Vec2 ToWindow(Vec2 content) const;
};

/// The nearest-neighbour picture of a frame in its letterbox: each window pixel of the play area shows
/// the frame pixel under its centre, taken from the whole-frame fit. A rectangle of the frame therefore
/// maps to exactly the window pixels a whole repaint draws from it: neighbouring rectangles meet
/// without a gap or an overlap, and a partial repaint matches a whole one pixel for pixel.
class LetterboxScaler {
 public:
  LetterboxScaler() = default;
  LetterboxScaler(const Letterbox& box, int frameW, int frameH);

  const Letterbox& box() const { return box_; }
  int frameWidth() const { return frameW_; }
  int frameHeight() const { return frameH_; }
  /// The frame column (row) shown at a window column (row) of the play area; clamped to the frame for
  /// window pixels beside it.
  int SourceX(int windowX) const { return Source(windowX - box_.x, box_.width, frameW_); }
  int SourceY(int windowY) const { return Source(windowY - box_.y, box_.height, frameH_); }
  /// The window pixels that show the frame rectangle `r` (clipped to the frame); empty when the play
  /// area shows none of its pixels (a shrunk play area skips some columns and rows).
  PixelRect ToWindow(const PixelRect& r) const;

 private:
  static int Source(int k, int boxSize, int frameSize);
  // The first offset into the box whose pixel shows frame pixel `s` or a later one.
  static int First(int s, int boxSize, int frameSize);
  Letterbox box_;
  int frameW_ = 0, frameH_ = 0;
};

/// How the window shows its frames.
enum class PresentPath {
  Gpu,       ///< SDL's accelerated renderer: a streaming texture, scaled by the graphics card
  Surface,   ///< the window's own surface: changed rectangles scaled here and sent to the display
  Software,  ///< SDL's software renderer
};
std::string_view PresentPathName(PresentPath path);
/// "gpu", "surface" or "software" (the values of BS_PRESENT); nothing for anything else.
std::optional<PresentPath> ParsePresentPath(std::string_view name);
/// Whether an OpenGL renderer string (GL_RENDERER) names a rasterizer that runs on the processor.
bool IsSoftwareRasterizer(std::string_view glRenderer);
/// Whether a device folder (/dev on Linux) has a node of a graphics card: a DRM card or render node, or
/// the proprietary NVIDIA driver's. Without one, any OpenGL is a software rasterizer, and trying it
/// would only load it (tens of megabytes resident for good).
bool HasGpuDeviceNodes(const std::filesystem::path& devices);

/// The desktop window: shows the play area letterboxed into any window size (portrait by default) and
/// feeds the mouse, Escape and focus changes to the world. Opening needs a display; headless runs never
/// open one.
///
/// Frames go through the cheapest way the machine has: SDL's accelerated renderer where a graphics card
/// drives it, else the window surface (also where the only OpenGL is a software rasterizer, which costs
/// far more than scaling the changed rectangles here). BS_PRESENT=gpu|surface|software overrides the
/// choice. With BS_PRESENT_LOG=FILE every present appends a line to FILE: the steady-clock time in
/// seconds, "whole" (the whole window was painted) or "rects", the number of rectangles and each one's
/// x y w h in frame pixels.
class Window {
 public:
  struct Options {
    std::string title = "Bubble Shooter";
    int width = 480, height = 720;
    bool resizable = true;
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window; false (logged) when no display is available.
  bool Open(const Options& options);
  bool Open() { return Open(Options{}); }
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  /// Handles the pending window events: the pointer (in play-area coordinates) and keys go to the
  /// world's input queue, focus changes to the world's app events. Returns false once the user asked to
  /// close the window.
  bool PumpEvents(World& world);
  bool quitRequested() const { return quit_; }

  /// Shows a whole frame, letterboxed.
  void Present(const Framebuffer& frame);
  /// Shows the rectangles of the frame that changed since the last one presented (frame pixels); the
  /// rest of the window keeps what it shows. Nothing is done for no rectangle, unless the window itself
  /// needs repainting (it was resized or uncovered), when the whole frame is shown.
  void Present(const Framebuffer& frame, const std::vector<PixelRect>& changed);
  /// The current fit of the play area in window coordinates (the ones mouse events use).
  Letterbox letterbox() const;

  PresentPath presentPath() const { return path_; }
  /// Presents that showed something since the window opened.
  long presentCount() const { return presents_; }
  SDL_Window* handle() const { return window_; }

 private:
  bool OpenRenderer(bool accelerated);
  void PresentRenderer(const Framebuffer& frame, const std::vector<PixelRect>& rects, bool whole);
  void PresentSurface(const Framebuffer& frame, const std::vector<PixelRect>& rects, bool whole);
  void LogPresent(const Framebuffer& frame, const std::vector<PixelRect>& rects, bool whole);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  PresentPath path_ = PresentPath::Surface;
  bool repaint_ = true;  // the whole window is shown on the next present
  // The surface path: the window surface last drawn into, the fit of the frame in it, and the frame
  // column shown at each column of the play area.
  SDL_Surface* surface_ = nullptr;
  int surfaceW_ = 0, surfaceH_ = 0;
  LetterboxScaler scaler_;
  std::vector<int> columns_;
  SDL_Surface* staging_ = nullptr;  // for a window surface whose pixel layout differs from the frame's
  long presents_ = 0;
  std::FILE* presentLog_ = nullptr;
  bool quit_ = false;
};

}  // namespace engine
