#pragma once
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
  /// The layer (0..31) that selects the cameras drawing this renderer; 0 unless set.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer; }
  /// The z used for the order of drawing: the object's world z.
  float sortDepth() const;
  /// Draws the renderer through the camera described by `ctx`.
  virtual void Draw(const DrawContext& ctx) = 0;

 private:
  int layer_ = 0;
};

/// Sets the layer of every renderer (and UI control) on the object and, when asked, its descendants.
void SetLayerRecursively(GameObject& obj, int layer, bool includeChildren = true);

}  // namespace engine
