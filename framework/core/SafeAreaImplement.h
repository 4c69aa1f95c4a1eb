#pragma once
#include "engine/Math.h"

namespace Zorvane::Util {

/// The anchors of a UI panel, as fractions of the screen (0,0 bottom left to 1,1 top right).
struct PanelAnchors {
  engine::Vec2 anchorMin{0, 0};
  engine::Vec2 anchorMax{1, 1};
};

/// Fits a panel's anchors to the screen's safe area, again whenever the screen size changes.
class SafeAreaImplement {
 public:
  explicit SafeAreaImplement(PanelAnchors& panel) : panel_(&panel) {}

  /// Refits the panel when the screen size differs from the last one seen, and stores the new size.
  void Update();
  /// Sets the panel's anchors to the safe area, in fractions of the current screen size.
  void UpdateSafeArea();
  bool IsScreenSame() const;
  /// Stores the current screen size.
  void UpdateScreenSize();

 private:
  PanelAnchors* panel_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace Zorvane::Util
