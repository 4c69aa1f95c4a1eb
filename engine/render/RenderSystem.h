#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class Window;

/// The drawing of a world (order 900): one software compositor draws the frame into the 640 x 960 play
/// area. With a window attached it brings the frame up to date every frame and presents what changed;
/// headless it draws only when asked (a screenshot), so that a virtual clock runs as fast as the machine
/// allows. Both ways draw the same.
///
/// The frame is kept between draws and only the parts that changed are drawn again: each renderer a
/// camera draws is remembered with a signature (its content, its object's world transform, its layer)
/// and the pixels it covered. A renderer that appeared, disappeared, changed or changed places in the
/// drawing order marks its old and new pixels; the marked areas, merged into a few rectangles (the whole
/// frame when that is cheaper), are cleared and drawn again with every renderer that covers them, each
/// pixel coming out exactly as a whole recomposition would give it. A change of the cameras redraws the
/// whole frame.
class RenderSystem : public System {
 public:
  static constexpr int kOrder = 900;
  explicit RenderSystem(World& world) : world_(world) {}
  /// The current world's drawing system, added when absent.
  static RenderSystem& Get();
  /// The drawing system of a given world, added when absent.
  static RenderSystem& Of(World& world);

  Framebuffer& frame() { return frame_; }
  /// Composes the current state of the world into the whole frame: every drawing camera in ascending
  /// depth, each drawing the renderers of its layers far to near. Without a drawing camera a default
  /// camera (the defaults of Camera, at the origin) draws every layer.
  Framebuffer& DrawFrame();
  /// Brings the frame up to date by drawing again only what changed since the last composition; returns
  /// the rectangles drawn (none when nothing visible changed).
  const std::vector<PixelRect>& ComposeChanges();
  /// The rectangles the last composition drew.
  const std::vector<PixelRect>& lastChanged() const { return changed_; }
  /// Brings the frame up to date and writes it as a PNG: the picture the window shows.
  bool SaveScreenshot(const std::filesystem::path& file);

  /// Attaches a window: from then on every frame is drawn and presented in it (nullptr detaches).
  void SetWindow(Window* window) { window_ = window; }
  Window* window() const { return window_; }
  /// Draws every frame even without a window (off unless set).
  void SetDrawEveryFrame(bool on) { everyFrame_ = on; }

  /// Renderer draws of the last composition (all cameras and rectangles together).
  int lastDrawCount() const { return lastDrawCount_; }
  ScaledCache& cache() { return cache_; }

  // Camera registry (maintained by the camera components).
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddUICamera(UICamera* c);
  void RemoveUICamera(UICamera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<UICamera*>& uiCameras() const { return uiCameras_; }
  /// See Camera::main.
  Camera* mainCamera() const;

  void OnRender() override;

 private:
  // One renderer as one camera drew it.
  struct Drawn {
    Renderer2D* renderer = nullptr;
    int camera = 0;
    uint64_t signature = 0;
    PixelRect bounds;
    int rank = 0;  // its place in the drawing order of its composition
  };
  struct DrawnKey {
    const Renderer2D* renderer;
    int camera;
    bool operator==(const DrawnKey&) const = default;
  };
  struct DrawnKeyHash {
    size_t operator()(const DrawnKey& k) const {
      return std::hash<const void*>{}(k.renderer) ^ (static_cast<size_t>(k.camera) * 0x9E3779B97F4A7C15ull);
    }
  };
  struct CameraPass {
    const Camera* camera;  // nullptr: the default camera
    DrawContext context;
  };
  void Collect(GameObject& obj);
  const std::vector<PixelRect>& Compose(bool whole);
  uint64_t CamerasSignature(const std::vector<CameraPass>& passes, Color background) const;
  World& world_;
  Framebuffer frame_;
  ScaledCache cache_;
  std::vector<Camera*> cameras_;
  std::vector<UICamera*> uiCameras_;
  std::vector<std::pair<float, Renderer2D*>> scratch_;
  std::vector<Renderer2D*> collected_;
  uint64_t collectedVersion_ = 0;
  bool collectedValid_ = false;
  Window* window_ = nullptr;
  bool everyFrame_ = false;
  int lastDrawCount_ = 0;
  std::vector<Drawn> drawn_, nextDrawn_;
  std::unordered_map<DrawnKey, size_t, DrawnKeyHash> drawnIndex_;  // into drawn_
  uint64_t camerasSignature_ = 0;
  bool composed_ = false;  // the frame holds a composition to build on
  std::vector<PixelRect> changed_;
};

/// Static entry points for the game and the headless driver.
struct Graphics {
  /// Draws the current world's frame and writes it as a PNG.
  static bool SaveScreenshot(const std::filesystem::path& file) { return RenderSystem::Get().SaveScreenshot(file); }
  /// Draws the current world's frame and returns it (for reading pixels back).
  static Framebuffer& DrawFrame() { return RenderSystem::Get().DrawFrame(); }
};

}  // namespace engine
