#pragma once
#include <cstdint>
#include <cstring>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Rasterizer.h"

namespace engine {

class Camera;
class GameObject;

/// What a renderer needs to draw itself through one camera.
struct DrawContext {
  Framebuffer& frame;
  ScaledCache& cache;
  Vec2 cameraCentre;      ///< world x, y at the middle of the frame
  float pixelsPerUnit;    ///< frame pixels per world unit
  /// A world point to frame pixels (x right, y down from the top-left).
  Vec2 ToPixel(Vec2 world) const {
    return {(world.x - cameraCentre.x) * pixelsPerUnit + frame.width() * 0.5f,
            frame.height() * 0.5f - (world.y - cameraCentre.y) * pixelsPerUnit};
  }
};

/// Base of everything drawn: sprites, texts and particles. The drawing system collects the active and
/// enabled renderers each frame and draws them far to near by world z (a smaller z is nearer, so it is
/// drawn in front); renderers at equal z keep the hierarchy order (depth first, later ones in front).
class Renderer2D : public Component {
 public:
  Renderer2D() { MarkDrawsOnScreen(); }
  /// The layer (0..31) that selects the cameras drawing this renderer; 0 unless set.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer; }
  /// The z used for the order of drawing: the object's world z.
  float sortDepth() const;
  /// Draws the renderer through the camera described by `ctx`.
  virtual void Draw(const DrawContext& ctx) = 0;
  /// A value that changes whenever what the renderer draws changes, apart from its object's transform,
  /// layer and camera (the drawing system adds those): its picture, colour, text, size, flip... Something
  /// that moves by itself (live particles) gives a new value every frame.
  virtual uint64_t ContentSignature() const = 0;

 private:
  int layer_ = 0;
};

/// Mixes a value into a signature.
inline uint64_t MixSignature(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}
inline uint64_t MixSignature(uint64_t h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return MixSignature(h, static_cast<uint64_t>(bits));
}
inline uint64_t MixSignature(uint64_t h, Color c) {
  return MixSignature(MixSignature(MixSignature(MixSignature(h, c.r), c.g), c.b), c.a);
}

/// Sets the layer of every renderer (and UI control) on the object and, when asked, its descendants.
void SetLayerRecursively(GameObject& obj, int layer, bool includeChildren = true);

}  // namespace engine
