/*
 * Maps an anchor point on the screen into the world through the camera and adds the offset. With
 * no camera at all it assumes the default view centred on the world origin.
 */
#include "engine/render/CameraAnchor.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* CameraAnchor::anchorCamera() const {
  if (Camera* c = camera_.get()) return c;
  auto* rs = world().GetSystem<RenderSystem>();
  return rs ? rs->mainCamera() : nullptr;
}

void CameraAnchor::Apply() {
  // Relies on AnchorPoint running row by row from the upper left: MiddleRight is 5, so column 2
  // and row 1.
  int col = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
  Vec2 screen{Screen::width() * (col * 0.5f), Screen::height() * (1.0f - row * 0.5f)};
  Vec2 world;
  float ppu = Camera::kDefaultPixelsPerUnit;
  if (Camera* cam = anchorCamera()) {
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y};
    ppu = cam->pixelsPerUnit();
  } else {
    float k = Camera::ScreenPixelsPerUnit(Camera::kDefaultNativeResolution, Camera::kDefaultPixelsPerUnit);
    world = {(screen.x - Screen::width() * 0.5f) / k, (screen.y - Screen::height() * 0.5f) / k};
  }
  Vec3 p = transform().position();
  transform().SetPosition({world.x + offset_.x / ppu, world.y + offset_.y / ppu, p.z});
}

}  // namespace engine
