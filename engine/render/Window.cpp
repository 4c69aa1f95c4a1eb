#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Framebuffer.h"

namespace engine {

Letterbox Letterbox::Fit(int windowW, int windowH, int contentW, int contentH) {
  Letterbox lb;
  if (windowW <= 0 || windowH <= 0 || contentW <= 0 || contentH <= 0) return lb;
  lb.scale = std::min(static_cast<float>(windowW) / contentW, static_cast<float>(windowH) / contentH);
  lb.width = std::max(1, static_cast<int>(std::lround(contentW * lb.scale)));
  lb.height = std::max(1, static_cast<int>(std::lround(contentH * lb.scale)));
  lb.x = (windowW - lb.width) / 2;
  lb.y = (windowH - lb.height) / 2;
  return lb;
}

Vec2 Letterbox::ToContent(Vec2 w) const {
  if (scale <= 0) return {};
  return {(w.x - x) / scale, (w.y - y) / scale};
}

Vec2 Letterbox::ToWindow(Vec2 c) const { return {c.x * scale + x, c.y * scale + y}; }

Window::~Window() { Close(); }

bool Window::Open(const Options& o) {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("cannot draw in the window: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
    Screen::SetCurrentResolution({static_cast<float>(mode.w), static_cast<float>(mode.h)});
  quit_ = false;
  return true;
}

void Window::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  texture_ = nullptr, renderer_ = nullptr, window_ = nullptr;
  texW_ = texH_ = 0;
}

Letterbox Window::letterbox() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(w, h, Screen::width(), Screen::height());
}

bool Window::PumpEvents(World& world) {
  InputSystem& input = InputSystem::Of(world);
  Letterbox lb = letterbox();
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
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        KeyCode k = KeyCode::Count;
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE: k = KeyCode::Escape; break;
          case SDLK_AC_BACK: k = KeyCode::Escape; break;
          case SDLK_RETURN: k = KeyCode::Return; break;
          case SDLK_SPACE: k = KeyCode::Space; break;
          case SDLK_BACKSPACE: k = KeyCode::Backspace; break;
          default: break;
        }
        if (k != KeyCode::Count) input.QueueKey(k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SendApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SendApplicationFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) world.SendApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) world.SendApplicationPause(false);
        break;
      default:
        break;
    }
  }
  return !quit_;
}

void Window::Present(const Framebuffer& frame, const std::vector<PixelRect>& changed) {
  if (changed.empty()) return;
  Present(frame);
}

void Window::Present(const Framebuffer& frame) {
  if (!renderer_) return;
  if (!texture_ || texW_ != frame.width() || texH_ != frame.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(), frame.height());
    texW_ = frame.width(), texH_ = frame.height();
    if (!texture_) return;
  }
  SDL_UpdateTexture(texture_, nullptr, frame.row(0), frame.surface()->pitch);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);  // drawable pixels (more than the window's on high-dpi)
  Letterbox lb = Letterbox::Fit(ow, oh, frame.width(), frame.height());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dst{lb.x, lb.y, lb.width, lb.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
