/*
 * Converts between world units and screen pixels for an orthographic view and enrols cameras with
 * the world's RenderSystem. Both conversions share one scale and measure from the screen's centre,
 * so each undoes the other. The setters ignore values that are not positive, which keeps zero out
 * of the divisions by native size and pixels per unit.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::Camera() = default;

void Camera::SetNativeResolution(Vec2 r) {
  if (r.x > 0 && r.y > 0) native_ = r;
}

void Camera::SetPixelsPerUnit(float ppu) {
  if (ppu > 0) ppu_ = ppu;
}

float Camera::orthographicSize() const { return native_.y / (2.0f * ppu_); }

void Camera::SetOrthographicSize(float size) {
  // The size is not stored: native height 960 and size 4.8 give 960 / 9.6 = 100 pixels per unit. A
  // later change of native height therefore changes the size.
  if (size > 0) ppu_ = native_.y / (2.0f * size);
}

float Camera::ScreenPixelsPerUnit(Vec2 native, float pixelsPerUnit) {
  // The smaller ratio keeps the whole native area visible: 640 x 960 on a 1280 x 960 screen gives
  // min(2, 1) = 1, with extra world at the sides.
  float fit = std::min(Screen::width() / native.x, Screen::height() / native.y);
  return pixelsPerUnit * fit;
}

float Camera::screenPixelsPerUnit() const { return ScreenPixelsPerUnit(native_, ppu_); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = transform().position();
  float k = screenPixelsPerUnit();
  return {(world.x - c.x) * k + Screen::width() * 0.5f, (world.y - c.y) * k + Screen::height() * 0.5f, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = transform().position();
  float k = screenPixelsPerUnit();
  return {(screen.x - Screen::width() * 0.5f) / k + c.x, (screen.y - Screen::height() * 0.5f) / k + c.y, c.z + screen.z};
}

Vec2 Camera::viewMin() const {
  Vec3 p = ScreenToWorldPoint({0, 0, 0});
  return {p.x, p.y};
}

Vec2 Camera::viewMax() const {
  Vec3 p = ScreenToWorldPoint({static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0});
  return {p.x, p.y};
}

Camera* Camera::main() {
  World* w = World::Current();
  auto* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
  return rs ? rs->mainCamera() : nullptr;
}

void Camera::Awake() { RenderSystem::Of(world()).AddCamera(this); }
void Camera::OnDestroy() {
  if (auto* rs = world().GetSystem<RenderSystem>()) rs->RemoveCamera(this);
}

Camera* UICamera::camera() const { return gameObject().GetComponent<Camera>(); }
void UICamera::Awake() { RenderSystem::Of(world()).AddUICamera(this); }
void UICamera::OnDestroy() {
  if (auto* rs = world().GetSystem<RenderSystem>()) rs->RemoveUICamera(this);
}

}  // namespace engine
