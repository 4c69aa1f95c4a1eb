/*
 * Turns the safe area rectangle into panel anchors, comparing the screen size on each Update to
 * know when to recompute.
 */
#include "framework/core/SafeAreaImplement.h"

#include "engine/Screen.h"

namespace Zorvane::Util {

void SafeAreaImplement::Update() {
  if (IsScreenSame()) return;
  UpdateScreenSize();
  UpdateSafeArea();
}

void SafeAreaImplement::UpdateSafeArea() {
  const engine::Rect area = engine::Screen::safeArea();
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  // A zero size would divide by zero, so the previous anchors stay.
  if (w <= 0 || h <= 0) return;
  panel_->anchorMin = {area.x / w, area.y / h};
  // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) and
  // (1, 0.95).
  panel_->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
}

bool SafeAreaImplement::IsScreenSame() const {
  return width_ == engine::Screen::width() && height_ == engine::Screen::height();
}

void SafeAreaImplement::UpdateScreenSize() {
  width_ = engine::Screen::width();
  height_ = engine::Screen::height();
}

}  // namespace Zorvane::Util
