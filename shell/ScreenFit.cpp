/*
 * Fits objects and the window to the display: a sprite to the camera's view, a camera anchor to
 * the safe area, and a desktop window to a share of the screen. The components work on other
 * components of their own object and do nothing useful without them. SafeAreaTk2d remembers what
 * it last applied, so its per-frame Refresh writes only after a change.
 */
#include "shell/ScreenFit.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/SpriteRenderer.h"

void AutoStretchSprite::Resize(bool keepAspect) {
  engine::Transform& tr = transform();
  // Reset first, so an early return below leaves scale 1 rather than an older stretch.
  tr.SetLocalScale({1, 1, 1});
  auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::main();
  if (!sprite || !camera) return;
  const engine::Vec2 size = sprite->size();
  if (size.x <= 0 || size.y <= 0) return;
  // This is half the view's height, so the view is 2 * o high. With o = 4.8 on a 640 x 960 screen
  // the view is 6.4 x 9.6.
  const float o = camera->orthographicSize();
  float sx = (2 * o / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width())) / size.x;
  float sy = 2 * o / size.y;
  if (keepAspect) {
    if (sx > sy) sy = size.y / size.x * sx;
    else sx = size.x / size.y * sy;
  }
  tr.SetLocalScale({sx, sy, 1});
  tr.SetLocalPosition({0, 0, 0});
}

void SafeAreaTk2d::Awake() {
  anchor = engine::Ref<engine::CameraAnchor>(gameObject().GetComponent<engine::CameraAnchor>());
  // Taken before Refresh moves the anchor: each later offset is computed from this value, so
  // shifts do not add up.
  if (engine::CameraAnchor* a = anchor.get()) initOffset = a->offset();
  Refresh();
}

void SafeAreaTk2d::Refresh() {
  engine::CameraAnchor* a = anchor.get();
  if (!a) return;
  const engine::Rect r = engine::Screen::safeArea();
  const engine::Vec2 d{a->offset().x - LastAnchor.x, a->offset().y - LastAnchor.y};
  // The offset is compared too, so the shift is applied again when something else has moved the
  // anchor.
  if (r == LastSafeArea && d.x * d.x + d.y * d.y < 1e-10f) return;
  ApplySafeArea(r);
}

void SafeAreaTk2d::ApplySafeArea(engine::Rect r) {
  LastSafeArea = r;
  const int screenHeight = engine::Screen::height();
  // The safe area's y counts from the bottom. On a 1920-pixel screen with y 60 and height 1760 the
  // band above is 100 pixels, which a canvas 960 high turns into a shift of 50.
  const int top = screenHeight - static_cast<int>(r.y) - static_cast<int>(r.height);
  engine::CameraAnchor* an = anchor.get();
  // The anchor's offsets count the anchor camera's native pixels: that is the canvas the band is
  // converted to.
  float canvasHeight = static_cast<float>(screenHeight);
  if (an)
    if (engine::Camera* c = an->anchorCamera()) canvasHeight = c->nativeResolution().y;
  const float a = screenHeight > 0 ? canvasHeight * static_cast<float>(top) / static_cast<float>(screenHeight) : 0;
  const engine::Vec2 offset{initOffset.x, initOffset.y - static_cast<float>(static_cast<int>(a))};
  LastAnchor = offset;
  if (an) an->SetOffset(offset);
}

void MainCamera2dFinder::Awake() {
  engine::GameObject* o = world().Find("MainCamera2d");
  engine::Camera* camera = o ? o->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  if (auto* a = gameObject().GetComponent<engine::CameraAnchor>()) a->SetAnchorCamera(camera);
}

StandloneScreen::Size StandloneScreen::WindowFor(engine::Vec2 display) {
  if (display.x <= 0 || display.y <= 0) return {};
  // 0.7 x a whole height is computed in double and nudged down by far less than a pixel, so that an
  // exact product (0.7 x 1080 = 756) is not rounded up to the next pixel by the binary fraction.
  const double h = std::ceil(0.7 * display.y - 1e-7);
  // The width follows the height already rounded: 1366 x 768 gives 537.6, so 538, and then 956.9,
  // so 957.
  const double w = std::ceil(static_cast<double>(display.x) / display.y * h - 1e-7);
  return {static_cast<int>(w), static_cast<int>(h)};
}

void StandloneScreen::RuntimeInit(engine::RuntimePlatform platform) {
  // Cleared before the platform check, so a platform without windows does not keep an earlier
  // request.
  requestedWindow.reset();
  if (!engine::Platform::IsDesktopWindowed(platform)) return;
  requestedWindow = WindowFor(engine::Screen::currentResolution());
  engine::Log::Info("screen", "window " + std::to_string(requestedWindow->width) + " x " +
                                  std::to_string(requestedWindow->height) + ", not full screen");
}
