/*
 * Reports a fixed 640 x 960 portrait play area, along with a dpi, safe area and display resolution
 * held in one shared state that the setters change and Reset restores.
 */
#include "engine/Screen.h"

namespace engine {

namespace {
constexpr int kWidth = 640, kHeight = 960;
constexpr float kDefaultDpi = 200.0f;
struct State {
  float dpi = kDefaultDpi;
  bool safeSet = false;
  Rect safe{};
  Vec2 resolution{kWidth, kHeight};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::width() { return kWidth; }
int Screen::height() { return kHeight; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() { return S().safeSet ? S().safe : Rect{0, 0, float(kWidth), float(kHeight)}; }
ScreenOrientation Screen::orientation() { return ScreenOrientation::Portrait; }
Vec2 Screen::currentResolution() { return S().resolution; }
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : kDefaultDpi; }
// From here on safeArea returns r, even an empty one, until Reset brings back the whole screen.
void Screen::SetSafeArea(Rect r) {
  S().safe = r;
  S().safeSet = true;
}
void Screen::SetCurrentResolution(Vec2 r) { S().resolution = r; }
void Screen::Reset() { S() = State{}; }

}  // namespace engine
