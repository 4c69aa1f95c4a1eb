/*
 * Reads the draw-order depth from an object's world position, and gives one layer to an object's
 * renderers and UI controls, recursing through its children.
 */
#include "engine/render/Renderer2D.h"

#include "engine/GameObject.h"
#include "engine/input/UIControl.h"

namespace engine {

float Renderer2D::sortDepth() const { return transform().position().z; }

void SetLayerRecursively(GameObject& obj, int layer, bool includeChildren) {
  for (auto* r : obj.GetComponents<Renderer2D>()) r->SetLayer(layer);
  for (auto* c : obj.GetComponents<UIControl>()) c->SetLayer(layer);
  if (!includeChildren) return;
  for (Transform* child : obj.transform().children()) SetLayerRecursively(child->gameObject(), layer, true);
}

}  // namespace engine
