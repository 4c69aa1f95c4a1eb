#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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
  if (obj.rendererCount() > 0) {
    for (auto& c : obj.components()) {
      if (!c->drawsOnScreen() || !c->enabled() || c->isDestroyed()) continue;
      collected_.push_back(static_cast<Renderer2D*>(c.get()));
    }
  }
  for (Transform* child : obj.transform().childList())
    if (child->gameObject().activeInHierarchy()) Collect(child->gameObject());
}

namespace {

// Where and how the object puts its renderer: the world position (z included, for the order), the
// world axes and the layer.
uint64_t PlacementSignature(const Renderer2D& r) {
  // The origin and the two unit points carried up the chain together (as TransformPoint carries one).
  Vec3 o{0, 0, 0}, px{1, 0, 0}, py{0, 1, 0};
  for (const Transform* t = &r.transform(); t; t = t->parent()) {
    const Vec3 s = t->localScale();
    o = Vec3::Scale(o, s), px = Vec3::Scale(px, s), py = Vec3::Scale(py, s);
    if (t->localEulerAngles() != Vec3{}) {
      const Quat q = t->localRotation();
      o = q * o, px = q * px, py = q * py;
    }
    const Vec3 p = t->localPosition();
    o = o + p, px = px + p, py = py + p;
  }
  const Vec3 ax = px - o, ay = py - o;
  uint64_t h = MixSignature(MixSignature(MixSignature(0, o.x), o.y), o.z);
  h = MixSignature(MixSignature(MixSignature(MixSignature(h, ax.x), ax.y), ay.x), ay.y);
  return MixSignature(h, static_cast<uint64_t>(r.layer()));
}

// Merged rectangles are drawn once each: neighbours whose union wastes little are joined, many small
// ones become their bounding box, and a large total becomes the whole frame.
constexpr long kMergeSlack = 48 * 48;
constexpr size_t kMaxRects = 12;

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, PixelRect frame) {
  std::erase_if(rects, [&](PixelRect& r) {
    r = r.Intersect(frame);
    return r.empty();
  });
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const PixelRect u = rects[i].Union(rects[j]);
        if (rects[i].Intersects(rects[j]) || u.area() <= rects[i].area() + rects[j].area() + kMergeSlack) {
          rects[i] = u;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
  }
  long total = 0;
  PixelRect all;
  for (const PixelRect& r : rects) total += r.area(), all = all.Union(r);
  if (rects.size() > kMaxRects) rects = {all};
  if (total * 5 > frame.area() * 3 || all.area() * 5 > frame.area() * 4) rects = {frame};
  return rects;
}

}  // namespace

uint64_t RenderSystem::CamerasSignature(const std::vector<CameraPass>& passes, Color background) const {
  uint64_t h = MixSignature(MixSignature(0, background), static_cast<uint64_t>(passes.size()));
  for (const CameraPass& p : passes) {
    h = MixSignature(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p.camera)));
    h = MixSignature(MixSignature(MixSignature(h, p.context.cameraCentre.x), p.context.cameraCentre.y),
                     p.context.pixelsPerUnit);
    if (p.camera) h = MixSignature(h, static_cast<uint64_t>(p.camera->cullingMask()));
  }
  return h;
}

Framebuffer& RenderSystem::DrawFrame() {
  Compose(true);
  return frame_;
}

const std::vector<PixelRect>& RenderSystem::ComposeChanges() { return Compose(false); }

const std::vector<PixelRect>& RenderSystem::Compose(bool whole) {
  std::vector<Camera*> cams;
  for (Camera* c : cameras_)
    if (c->isDrawing()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  const Color background = cams.empty() ? Camera::kDefaultBackground : cams.front()->backgroundColor();
  std::vector<CameraPass> passes;
  if (cams.empty()) {
    float k = Camera::ScreenPixelsPerUnit(Camera::kDefaultNativeResolution, Camera::kDefaultPixelsPerUnit);
    passes.push_back({nullptr, DrawContext{frame_, cache_, {0, 0}, k}});
  } else {
    for (Camera* cam : cams) {
      Vec3 p = cam->transform().position();
      passes.push_back({cam, DrawContext{frame_, cache_, {p.x, p.y}, cam->screenPixelsPerUnit()}});
    }
  }
  const uint64_t camerasSignature = CamerasSignature(passes, background);
  // What was drawn before can only be built on through the same cameras.
  const bool sameCameras = composed_ && camerasSignature == camerasSignature_;
  if (!sameCameras) whole = true;
  camerasSignature_ = camerasSignature;

  // The renderers in hierarchy order, walked again only when the hierarchy may have changed.
  if (!collectedValid_ || collectedVersion_ != world_.structureVersion()) {
    collected_.clear();
    for (GameObject* root : world_.roots()) Collect(*root);
    collectedVersion_ = world_.structureVersion();
    collectedValid_ = true;
  }
  scratch_.clear();
  for (Renderer2D* r : collected_) scratch_.emplace_back(r->sortDepth(), r);
  // Far to near; equal depths keep the hierarchy order, so later objects land in front.
  // (A list already in order, as most frames' is, is left as it is.)
  auto farFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
  if (!std::is_sorted(scratch_.begin(), scratch_.end(), farFirst)) std::stable_sort(scratch_.begin(), scratch_.end(), farFirst);

  cache_.BeginFrame();
  // This composition's renderers in drawing order, with the pixels each covers (measured by a dry run
  // of its draw when it is new or changed), and what changed since the last one.
  frame_.SetClip({});
  std::vector<PixelRect> dirty;
  std::vector<int> before;  // per entry: its place in the last composition, -1 when new
  std::vector<char> seen(drawn_.size(), 0);
  bool sameSequence = true;
  nextDrawn_.clear();
  for (int ci = 0; ci < static_cast<int>(passes.size()); ++ci) {
    const CameraPass& pass = passes[static_cast<size_t>(ci)];
    for (auto& [z, r] : scratch_) {
      if (pass.camera && !pass.camera->Sees(r->layer())) continue;
      Drawn d{r, ci, MixSignature(r->ContentSignature(), PlacementSignature(*r)), {}, static_cast<int>(nextDrawn_.size())};
      // Most frames draw the same renderers in the same order: the entry at the same place comes first.
      const size_t at = nextDrawn_.size();
      const Drawn* old = nullptr;
      if (at < drawn_.size() && drawn_[at].renderer == r && drawn_[at].camera == ci) {
        old = &drawn_[at];
      } else {
        sameSequence = false;
        auto it = drawnIndex_.find({r, ci});
        if (it != drawnIndex_.end()) old = &drawn_[it->second];
      }
      if (old) seen[static_cast<size_t>(old->rank)] = 1;
      before.push_back(old ? old->rank : -1);
      if (sameCameras && old && old->signature == d.signature) {
        d.bounds = old->bounds;
      } else {
        frame_.BeginRecord();
        r->Draw(pass.context);
        d.bounds = frame_.EndRecord();
        dirty.push_back(d.bounds);
        if (old) dirty.push_back(old->bounds);
      }
      nextDrawn_.push_back(d);
    }
  }
  if (!whole) {
    for (size_t i = 0; i < drawn_.size(); ++i)
      if (!seen[i]) dirty.push_back(drawn_[i].bounds);
    // Two renderers kept from the last composition that swapped places in the drawing order: an entry
    // that comes after one that was after it before (or before one that was before it).
    const size_t n = nextDrawn_.size();
    std::vector<int> minAfter(n + 1, INT32_MAX);
    for (size_t i = n; i-- > 0;) minAfter[i] = before[i] < 0 ? minAfter[i + 1] : std::min(minAfter[i + 1], before[i]);
    int maxBefore = -1;
    for (size_t i = 0; i < n; ++i) {
      if (before[i] < 0) continue;
      if (maxBefore > before[i] || minAfter[i + 1] < before[i]) {
        dirty.push_back(nextDrawn_[i].bounds);
        dirty.push_back(drawn_[static_cast<size_t>(before[i])].bounds);
      }
      maxBefore = std::max(maxBefore, before[i]);
    }
    changed_ = MergeRects(std::move(dirty), frame_.bounds());
  } else {
    changed_ = {frame_.bounds()};
  }

  lastDrawCount_ = 0;
  for (const PixelRect& rect : changed_) {
    frame_.SetClip(rect);
    frame_.Clear(background);
    for (const Drawn& d : nextDrawn_) {
      if (!d.bounds.Intersects(rect)) continue;
      d.renderer->Draw(passes[static_cast<size_t>(d.camera)].context);
      ++lastDrawCount_;
    }
  }
  frame_.SetClip({});
  cache_.Trim(ScaledCache::kKeptAfterFrame);

  sameSequence = sameSequence && nextDrawn_.size() == drawn_.size();
  drawn_.swap(nextDrawn_);
  if (!sameSequence) {
    drawnIndex_.clear();
    for (size_t i = 0; i < drawn_.size(); ++i) drawnIndex_[{drawn_[i].renderer, drawn_[i].camera}] = i;
  }
  composed_ = true;
  return changed_;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  ComposeChanges();
  return frame_.SavePng(file);
}

void RenderSystem::OnRender() {
  if (!window_ && !everyFrame_) return;
  const std::vector<PixelRect>& changed = ComposeChanges();
  if (window_) window_->Present(frame_, changed);
}

}  // namespace engine
