#pragma once
#include <string>
#include <vector>

#include "engine/render/Framebuffer.h"

#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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

/// The desktop window: shows the play area letterboxed into any window size (portrait by default) and
/// feeds the mouse, Escape and focus changes to the world. Opening needs a display; headless runs never
/// open one.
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

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  bool quit_ = false;
};

}  // namespace engine
