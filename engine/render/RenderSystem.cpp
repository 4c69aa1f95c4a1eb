#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Window.h"

namespace engine {

RenderSystem& RenderSystem::Get() {
  World* w = World::Current();
  if (!w) {
    Log::Error("drawing needs a world");
    std::abort();
  }
  return Of(*w);
}

RenderSystem& RenderSystem::Of(World& world) {
  if (auto* s = world.GetSystem<RenderSystem>()) return *s;
  return world.AddSystem<RenderSystem>(kOrder, world);
}

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) { cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end()); }
void RenderSystem::AddUICamera(UICamera* c) {
  if (std::find(uiCameras_.begin(), uiCameras_.end(), c) == uiCameras_.end()) uiCameras_.push_back(c);
}
void RenderSystem::RemoveUICamera(UICamera* c) {
  uiCameras_.erase(std::remove(uiCameras_.begin(), uiCameras_.end(), c), uiCameras_.end());
}

Camera* RenderSystem::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isDrawing()) continue;
    if (c->gameObject().tag() == "MainCamera" || c->gameObject().name() == "MainCamera2d") return c;
    if (!first) first = c;
  }
  return first;
}

void RenderSystem::Collect(GameObject& obj) {
  if (!obj.activeInHierarchy()) return;
  for (auto& c : obj.components()) {
    auto* r = dynamic_cast<Renderer2D*>(c.get());
    if (r && r->enabled() && !r->isDestroyed()) scratch_.emplace_back(r->sortDepth(), r);
  }
  for (Transform* child : obj.transform().children()) Collect(child->gameObject());
}

Framebuffer& RenderSystem::DrawFrame() {
  std::vector<Camera*> cams;
  for (Camera* c : cameras_)
    if (c->isDrawing()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

  frame_.Clear(cams.empty() ? Camera::kDefaultBackground : cams.front()->backgroundColor());

  scratch_.clear();
  for (GameObject* root : world_.roots()) Collect(*root);
  // Far to near; equal depths keep the hierarchy order, so later objects land in front.
  std::stable_sort(scratch_.begin(), scratch_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  lastDrawCount_ = 0;
  auto drawAll = [&](const DrawContext& ctx, const Camera* cam) {
    for (auto& [z, r] : scratch_) {
      if (cam && !cam->Sees(r->layer())) continue;
      r->Draw(ctx);
      ++lastDrawCount_;
    }
  };
  if (cams.empty()) {
    float k = Camera::ScreenPixelsPerUnit(Camera::kDefaultNativeResolution, Camera::kDefaultPixelsPerUnit);
    drawAll(DrawContext{frame_, cache_, {0, 0}, k}, nullptr);
  } else {
    for (Camera* cam : cams) {
      Vec3 p = cam->transform().position();
      drawAll(DrawContext{frame_, cache_, {p.x, p.y}, cam->screenPixelsPerUnit()}, cam);
    }
  }
  return frame_;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  DrawFrame();
  return frame_.SavePng(file);
}

void RenderSystem::OnRender() {
  if (!window_ && !everyFrame_) return;
  DrawFrame();
  if (window_) window_->Present(frame_);
}

}  // namespace engine
