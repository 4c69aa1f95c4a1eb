/*
 * Shows finished frames in an SDL window and feeds the window's events to the input system and the
 * world. Open settles on one of three ways to present, and Present then sends each frame down that
 * path, touching only the changed rectangles unless the whole window needs painting. Letterbox
 * fits the frame into the window with its proportions kept, and LetterboxScaler gives the exact
 * pixel mapping for the surface path. The repaint_ flag links events to drawing: exposing or
 * resizing sets it, and a completed present clears it.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Framebuffer.h"

namespace engine {

Letterbox Letterbox::Fit(int windowW, int windowH, int contentW, int contentH) {
  Letterbox lb;
  if (windowW <= 0 || windowH <= 0 || contentW <= 0 || contentH <= 0) return lb;
  // The smaller ratio wins so that the content fits both ways. Content of 720 x 1280 in a 1920 x
  // 1080 window has scale min(2.667, 0.84375), which gives a box of 608 x 1080 at x = (1920 - 608)
  // / 2 = 656.
  lb.scale = std::min(static_cast<float>(windowW) / contentW, static_cast<float>(windowH) / contentH);
  // At least one pixel remains, however thin the content becomes.
  lb.width = std::max(1, static_cast<int>(std::lround(contentW * lb.scale)));
  lb.height = std::max(1, static_cast<int>(std::lround(contentH * lb.scale)));
  lb.x = (windowW - lb.width) / 2;
  lb.y = (windowH - lb.height) / 2;
  return lb;
}

Vec2 Letterbox::ToContent(Vec2 w) const {
  if (scale <= 0) return {};
  // Nothing is clamped: a point in the bars gives a negative coordinate or one past the content's
  // size.
  return {(w.x - x) / scale, (w.y - y) / scale};
}

Vec2 Letterbox::ToWindow(Vec2 c) const { return {c.x * scale + x, c.y * scale + y}; }

LetterboxScaler::LetterboxScaler(const Letterbox& box, int frameW, int frameH)
    : box_(box), frameW_(std::max(frameW, 0)), frameH_(std::max(frameH, 0)) {}

// Window pixel k of the box (centre k + 0.5) lies over frame pixel floor((k + 0.5) * frame / box).
int LetterboxScaler::Source(int k, int boxSize, int frameSize) {
  if (boxSize <= 0 || frameSize <= 0) return 0;
  k = std::clamp(k, 0, boxSize - 1);
  // Doubling both sides keeps the half pixel in integers, and 64 bits keep the product from
  // overflowing. A box of 3 over a frame of 6 shows frame pixels 1, 3 and 5.
  return static_cast<int>((2 * static_cast<int64_t>(k) + 1) * frameSize / (2 * static_cast<int64_t>(boxSize)));
}

// The smallest k with (2k + 1) * frame >= 2 * box * s, that is k >= (2 * box * s - frame) / (2 * frame).
int LetterboxScaler::First(int s, int boxSize, int frameSize) {
  if (boxSize <= 0 || frameSize <= 0) return 0;
  const int64_t num = 2 * static_cast<int64_t>(boxSize) * s - frameSize, den = 2 * static_cast<int64_t>(frameSize);
  // Adding den - 1 rounds the division up; that works only for positive values, so the others are
  // set to 0 first. With box 3 and frame 6, s = 2 gives (6 + 11) / 12 = 1.
  const int64_t k = num <= 0 ? 0 : (num + den - 1) / den;
  return static_cast<int>(std::min<int64_t>(k, boxSize));
}

// Both ends go through First, so neighbouring frame rectangles meet in the window without gap or
// overlap. When shrinking, a rectangle may vanish: with box 3 and frame 6, frame pixel 2 runs from
// First(2) = 1 to First(3) = 1 and is shown nowhere.
PixelRect LetterboxScaler::ToWindow(const PixelRect& r) const {
  const PixelRect c = r.Intersect({0, 0, frameW_, frameH_});
  if (c.empty()) return {};
  const int x0 = First(c.x, box_.width, frameW_), x1 = First(c.right(), box_.width, frameW_);
  const int y0 = First(c.y, box_.height, frameH_), y1 = First(c.bottom(), box_.height, frameH_);
  if (x1 <= x0 || y1 <= y0) return {};
  return {box_.x + x0, box_.y + y0, x1 - x0, y1 - y0};
}

// These names are also the accepted values of BS_PRESENT, because ParsePresentPath compares
// against them.
std::string_view PresentPathName(PresentPath path) {
  switch (path) {
    case PresentPath::Gpu: return "gpu";
    case PresentPath::Surface: return "surface";
    case PresentPath::Software: return "software";
  }
  return "?";
}

std::optional<PresentPath> ParsePresentPath(std::string_view name) {
  // The match is exact, case included.
  for (PresentPath p : {PresentPath::Gpu, PresentPath::Surface, PresentPath::Software})
    if (name == PresentPathName(p)) return p;
  return std::nullopt;
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The cast to unsigned char matters: tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Mesa's rasterizers name themselves, and so does Windows' stand-in for a missing driver.
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

bool HasGpuDeviceNodes(const std::filesystem::path& devices) {
  std::error_code ec;
  auto hasEntry = [&](const std::filesystem::path& dir, std::string_view prefix) {
    // With the error code passed in, a directory that cannot be opened yields an empty loop
    // instead of an exception, and so counts as having no entry.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().filename().string().starts_with(prefix)) return true;
    return false;
  };
  return hasEntry(devices / "dri", "card") || hasEntry(devices / "dri", "renderD") || hasEntry(devices, "nvidia");
}

namespace {
// Where neither a graphics card nor a forced choice decides, frames go through the window surface: on
// a machine without a card it measured cheaper than SDL's software renderer (tools/measure_idle.py).
constexpr PresentPath kWithoutGpu = PresentPath::Surface;

// The GL_RENDERER string of the current OpenGL context of an SDL renderer ("" for other renderers).
std::string GlRendererName(const char* rendererName) {
  if (!rendererName || std::string_view(rendererName).find("opengl") == std::string_view::npos) return {};
  // glGetString needs a current context, so without one the name stays empty.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // The function is fetched through SDL at run time, so this code needs no direct link to an
  // OpenGL library.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const GLubyte* name = getString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether a window surface keeps its pixels as the frame does (32 bits, red-green-blue from the top
// byte down, the top byte unused or alpha), so rows can be written straight into it.
bool SameLayoutAsFrame(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 && f->Bmask == 0x000000FF;
}

// Scales the frame pixels that window rectangle `d` shows into a 32-bit picture of the window.
void ScaleInto(const Framebuffer& frame, const LetterboxScaler& scaler, const std::vector<int>& columns,
               const PixelRect& d, void* pixels, int pitch) {
  const Letterbox& box = scaler.box();
  // With equal widths each window column shows the frame column of the same index, so whole runs
  // can be copied.
  const bool sameSize = box.width == frame.width();
  // The column table starts at the left edge of the box while d is in window coordinates, hence
  // the subtraction; d must lie inside the box.
  const int* col = columns.data() + (d.x - box.x);
  const uint32_t* lastOut = nullptr;
  int lastRow = -1;
  for (int y = d.y; y < d.bottom(); ++y) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch) + d.x;
    const int sy = scaler.SourceY(y);
    // lastRow starts at -1, which is no source row, so the first pass always fills lastOut before
    // it is read here.
    if (sy == lastRow) {  // a row shown twice over (the play area is scaled up)
      std::memcpy(out, lastOut, static_cast<size_t>(d.w) * 4);
      continue;
    }
    const uint32_t* src = frame.row(sy);
    if (sameSize)
      std::memcpy(out, src + col[0], static_cast<size_t>(d.w) * 4);
    else
      for (int i = 0; i < d.w; ++i) out[i] = src[col[i]];
    lastRow = sy;
    lastOut = out;
  }
}
}  // namespace

Window::~Window() { Close(); }

// A valid BS_PRESENT value decides the path first. Otherwise the accelerated renderer is tried and
// kept only if it does not run on the processor; whatever fails ends at the window surface. The
// window is closed again if even that cannot be had.
bool Window::Open(const Options& o) {
  // A second call leaves the open window as it is and ignores the new options.
  if (window_) return true;
  // A window surface stays plain memory: SDL would otherwise keep it in a texture of the accelerated
  // renderer, the very cost the surface path is there to avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  // With high-dpi allowed, the drawable area can have more pixels than the window size reports, so
  // mouse positions and renderer output are fitted separately.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    // Balances the SDL_InitSubSystem above; Close does this only when a window exists.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Typed text reaches the input as text events (the debug console's line reads them).
  SDL_StartTextInput();

  std::optional<PresentPath> forced;
  if (const char* env = std::getenv("BS_PRESENT"); env && *env) {
    forced = ParsePresentPath(env);
    if (!forced) Log::Warning(std::string("BS_PRESENT=") + env + " is none of gpu, surface, software; ignored");
  }
  std::optional<PresentPath> chosen;
  std::string why;
  bool tryGpu = !forced || *forced == PresentPath::Gpu;
#ifdef __linux__
  // Only an automatic choice is stopped by missing device nodes; a forced "gpu" is still tried.
  if (!forced && !HasGpuDeviceNodes("/dev")) {
    tryGpu = false;
    why = "no graphics card in /dev";
  }
#endif
  if (tryGpu) {
    if (OpenRenderer(true)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      const std::string gl = GlRendererName(info.name);
      const bool software = (info.flags & SDL_RENDERER_SOFTWARE) || IsSoftwareRasterizer(gl);
      why = std::string(info.name ? info.name : "?") + (gl.empty() ? "" : " on " + gl);
      // A forced "gpu" is kept even on a software rasterizer.
      if (!software || forced) {
        chosen = PresentPath::Gpu;
      } else {
        why = "the accelerated renderer is " + why + ", which runs on the processor";
        // SDL does not allow a window surface and a renderer on the same window, so the rejected
        // renderer has to go before the surface path can be used.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    } else {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
  }
  if (!chosen) {
    // A forced "gpu" that could not be opened lands on the default here instead of being tried
    // again.
    chosen = forced && *forced != PresentPath::Gpu ? *forced : kWithoutGpu;
    if (*chosen == PresentPath::Software && !OpenRenderer(false)) {
      why = std::string("no software renderer: ") + SDL_GetError();
      chosen = PresentPath::Surface;
    }
  }
  path_ = *chosen;
  // Asking for the surface now makes a failure show up in Open, where it can still be reported to
  // the caller.
  if (path_ == PresentPath::Surface && !SDL_GetWindowSurface(window_)) {
    Log::Error(std::string("cannot draw in the window: ") + SDL_GetError());
    Close();
    return false;
  }
  Log::Info("window", "presenting through " + std::string(PresentPathName(path_)) + (why.empty() ? "" : " (" + why + ")"));
  if (const char* file = std::getenv("BS_PRESENT_LOG"); file && *file) {
    presentLog_ = std::fopen(file, "w");
    if (!presentLog_) Log::Warning(std::string("cannot write the present log ") + file);
  }

  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
    Screen::SetCurrentResolution({static_cast<float>(mode.w), static_cast<float>(mode.h)});
  // A new window has no content, so the first Present paints it whole even if no rectangle
  // changed.
  repaint_ = true;
  quit_ = false;
  return true;
}

// No vsync: the frame loop keeps its own pace.
bool Window::OpenRenderer(bool accelerated) {
  // Index -1 lets SDL take the first driver that supports the requested flags.
  renderer_ = SDL_CreateRenderer(window_, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
  return renderer_ != nullptr;
}

void Window::Close() {
  // The order follows ownership: the texture belongs to the renderer and the renderer to the
  // window. surface_ is SDL's and goes with the window, so it is only forgotten below, while
  // staging_ was created here and is freed here.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (staging_) SDL_FreeSurface(staging_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (presentLog_) std::fclose(presentLog_);
  // Clearing the pointers lets Close run again without effect, as the destructor may do, and lets
  // Open start afresh.
  texture_ = nullptr, renderer_ = nullptr, window_ = nullptr, staging_ = nullptr, surface_ = nullptr;
  presentLog_ = nullptr;
  texW_ = texH_ = surfaceW_ = surfaceH_ = 0;
  scaler_ = {};
  columns_.clear();
  repaint_ = true;
  presents_ = 0;
}

Letterbox Window::letterbox() const {
  int w = 0, h = 0;
  // Mouse events come in window units, so this box uses the window size and not the drawable size
  // used for rendering. Without a window the sizes stay 0 and Fit returns its default box.
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(w, h, Screen::width(), Screen::height());
}

bool Window::PumpEvents(World& world) {
  InputSystem& input = InputSystem::Of(world);
  Letterbox lb = letterbox();
  // Takes a mouse position out of the bars' coordinates into the content's before Screen converts
  // it further.
  auto toScreen = [&](int x, int y) { return Screen::FromWindow(lb.ToContent({static_cast<float>(x), static_cast<float>(y)})); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.QueuePress(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.QueueRelease(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        input.QueueMove(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        // A flipped wheel reports reversed values, so the sign is turned back. preciseY keeps the
        // fractions that smooth wheels and touchpads send.
        input.QueueWheel((e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * e.wheel.preciseY);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Key repeats are dropped, so a held key is queued as one press and one release.
        if (e.key.repeat) break;
        // Count stands for "no key of interest"; keys outside the switch are not queued.
        KeyCode k = KeyCode::Count;
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE: k = KeyCode::Escape; break;
          case SDLK_AC_BACK: k = KeyCode::Escape; break;
          case SDLK_RETURN: k = KeyCode::Return; break;
          case SDLK_SPACE: k = KeyCode::Space; break;
          case SDLK_BACKSPACE: k = KeyCode::Backspace; break;
          case SDLK_BACKQUOTE: k = KeyCode::BackQuote; break;
          default: break;
        }
        if (k != KeyCode::Count) input.QueueKey(k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_TEXTINPUT:
        input.QueueText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendApplicationFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.SendApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.SendApplicationPause(false);
        // The window shows stale or no pixels until it is painted whole again.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          repaint_ = true;
        break;
      default:
        break;
    }
  }
  // quit_ stays set once a quit event has arrived, so later calls return false too, until Open
  // resets it.
  return !quit_;
}

// Passes the full frame as a single changed rectangle.
void Window::Present(const Framebuffer& frame) { Present(frame, {PixelRect{0, 0, frame.width(), frame.height()}}); }

void Window::Present(const Framebuffer& frame, const std::vector<PixelRect>& changed) {
  if (!window_) return;
  // Changed rectangles may reach past the frame; they are cut to it because the paths below use
  // them to address frame memory.
  const PixelRect all{0, 0, frame.width(), frame.height()};
  std::vector<PixelRect> rects;
  rects.reserve(changed.size());
  for (const PixelRect& r : changed)
    if (PixelRect c = r.Intersect(all); !c.empty()) rects.push_back(c);
  // An unchanged frame costs no drawing at all, unless the window itself asked for a repaint.
  if (rects.empty() && !repaint_) return;
  if (path_ == PresentPath::Surface) PresentSurface(frame, rects, repaint_);
  else PresentRenderer(frame, rects, repaint_);
}

void Window::PresentRenderer(const Framebuffer& frame, const std::vector<PixelRect>& rects, bool whole) {
  if (!renderer_) return;
  // A new texture has undefined content, so a changed frame size also forces a full upload.
  if (!texture_ || texW_ != frame.width() || texH_ != frame.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(), frame.height());
    texW_ = frame.width(), texH_ = frame.height();
    if (!texture_) return;
    // A card filters smoothly at no cost; SDL's software renderer scales far cheaper by nearest pixel.
    SDL_SetTextureScaleMode(texture_, path_ == PresentPath::Gpu ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    whole = true;
  }
  const int pitch = frame.surface()->pitch;
  if (whole) {
    SDL_UpdateTexture(texture_, nullptr, frame.row(0), pitch);
  } else {
    for (const PixelRect& r : rects) {
      SDL_Rect area{r.x, r.y, r.w, r.h};
      // The pointer starts at the rectangle's first pixel, and the frame's pitch leads from there
      // to each following row.
      SDL_UpdateTexture(texture_, &area, frame.row(r.y) + r.x, pitch);
    }
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);  // drawable pixels (more than the window's on high-dpi)
  Letterbox lb = Letterbox::Fit(ow, oh, frame.width(), frame.height());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // After a present the back buffer's content is undefined, so the window is cleared and drawn in
  // full each time; only the texture upload is limited to the changes.
  SDL_RenderClear(renderer_);
  SDL_Rect dst{lb.x, lb.y, lb.width, lb.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  // Cleared only here, so an early return above leaves the repaint request standing for the next
  // frame.
  repaint_ = false;
  ++presents_;
  LogPresent(frame, rects, whole);
}

void Window::PresentSurface(const Framebuffer& frame, const std::vector<PixelRect>& rects, bool whole) {
  // Fetched for each present because SDL replaces the surface when the window is resized. The
  // saved pointer and sizes reveal that, and the scaler, column table and staging picture are then
  // rebuilt.
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return;
  if (s != surface_ || s->w != surfaceW_ || s->h != surfaceH_ || scaler_.frameWidth() != frame.width() ||
      scaler_.frameHeight() != frame.height()) {
    surface_ = s, surfaceW_ = s->w, surfaceH_ = s->h;
    scaler_ = LetterboxScaler(Letterbox::Fit(s->w, s->h, frame.width(), frame.height()), frame.width(), frame.height());
    const Letterbox& box = scaler_.box();
    columns_.resize(static_cast<size_t>(std::max(box.width, 0)));
    // The source column of each box column is looked up once here, which saves a division per
    // pixel in ScaleInto.
    for (int i = 0; i < box.width; ++i) columns_[static_cast<size_t>(i)] = scaler_.SourceX(box.x + i);
    if (staging_) SDL_FreeSurface(staging_);
    // Staging is needed only when the window keeps its pixels in another layout; the blit below
    // then converts them.
    staging_ = SameLayoutAsFrame(s) ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    whole = true;
  }
  SDL_Surface* target = staging_ ? staging_ : s;
  std::vector<SDL_Rect> shown;
  auto draw = [&](const PixelRect& r) {
    const PixelRect d = scaler_.ToWindow(r);
    if (d.empty()) return;
    ScaleInto(frame, scaler_, columns_, d, target->pixels, target->pitch);
    shown.push_back({d.x, d.y, d.w, d.h});
  };
  // The bars are painted only on a full repaint, since partial updates stay inside the box and
  // cannot touch them.
  if (whole) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));  // the bars
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  if (whole) draw({0, 0, frame.width(), frame.height()});
  else for (const PixelRect& r : rects) draw(r);
  // Unlocking comes before the blit because SDL does not blit locked surfaces.
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (staging_) {
    // SDL_BlitSurface writes the clipped area back into its destination rectangle, so the loop
    // works on copies and leaves shown intact for the update below.
    if (whole) SDL_BlitSurface(staging_, nullptr, s, nullptr);
    else for (SDL_Rect r : shown) SDL_BlitSurface(staging_, &r, s, &r);
  }
  if (whole) SDL_UpdateWindowSurface(window_);
  else if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
  else return;  // the play area, shrunk, shows none of the changed pixels
  repaint_ = false;
  ++presents_;
  LogPresent(frame, rects, whole);
}

void Window::LogPresent(const Framebuffer& frame, const std::vector<PixelRect>& rects, bool whole) {
  if (!presentLog_) return;
  // A steady clock has an arbitrary start: differences between lines have meaning, but not the
  // time of day.
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (whole) {
    // Has the same fields as a "rects" line, with a count of 1 and then x, y, width and height, so
    // a 640 x 480 frame ends in "whole 1 0 0 640 480".
    std::fprintf(presentLog_, "%.6f whole 1 0 0 %d %d\n", t, frame.width(), frame.height());
    return;
  }
  std::fprintf(presentLog_, "%.6f rects %zu", t, rects.size());
  // The rectangles are in frame pixels, before any scaling to the window.
  for (const PixelRect& r : rects) std::fprintf(presentLog_, " %d %d %d %d", r.x, r.y, r.w, r.h);
  std::fputc('\n', presentLog_);
}

}  // namespace engine
