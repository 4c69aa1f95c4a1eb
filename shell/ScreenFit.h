#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Screen.h"

namespace engine {
class CameraAnchor;
}

/// Stretches the sprite on its object over the main camera's view: at start, and every physics step
/// while ExecuteOnUpdate. With KeepAspectRatio the sprite keeps its proportions and covers the view.
class AutoStretchSprite : public engine::Component {
 public:
  bool KeepAspectRatio = true;
  bool ExecuteOnUpdate = true;

  /// Scale 1, then the scale that maps the sprite's size onto the view (the larger of the two axis
  /// scales on both axes when `keepAspect`); the object goes to the local origin.
  void Resize(bool keepAspect);

 protected:
  void Start() override { Resize(KeepAspectRatio); }
  void FixedUpdate() override {
    if (ExecuteOnUpdate) Resize(KeepAspectRatio);
  }
};

/// Keeps the camera anchor on its object inside the screen's safe area: the anchored items move down
/// by the height of the band above the safe area, in the anchor camera's native pixels.
class SafeAreaTk2d : public engine::Component {
 public:
  engine::Rect LastSafeArea{};
  engine::Ref<engine::CameraAnchor> anchor;
  engine::Vec2 LastAnchor{};
  /// The anchor's offset as authored.
  engine::Vec2 initOffset{};

  /// Applies the device's safe area unless it and the anchor's offset are as last applied.
  void Refresh();
  void ApplySafeArea(engine::Rect r);

 protected:
  void Awake() override;
  void OnEnable() override { LastSafeArea = {}; }
  void Update() override { Refresh(); }
};

/// At creation the camera of the object "MainCamera2d" (when there is one) becomes the anchor camera
/// of the camera anchor on this object.
class MainCamera2dFinder : public engine::Component {
 protected:
  void Awake() override;
};

/// The desktop window's size.
struct StandloneScreen {
  struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
  };
  /// The window for a display of `display` pixels: 70% of its height (rounded up), the width in the
  /// display's proportions (rounded up).
  static Size WindowFor(engine::Vec2 display);
  /// Run once when the app loads: on desktop players with windows (macOS, Windows) the game asks for a
  /// window of WindowFor(the display), not full screen; elsewhere (this Linux build) nothing.
  static void RuntimeInit(engine::RuntimePlatform platform = engine::Platform::Current());
  /// The window asked for by RuntimeInit (none when it did nothing).
  static inline std::optional<Size> requestedWindow;
};
