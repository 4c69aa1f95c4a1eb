#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class Window;

/// The drawing of a world (order 900): one software compositor draws the frame into the 640 x 960 play
/// area. With a window attached it draws every frame and presents it; headless it draws only when asked
/// (a screenshot), so that a virtual clock runs as fast as the machine allows. Both ways draw the same.
class RenderSystem : public System {
 public:
  static constexpr int kOrder = 900;
  explicit RenderSystem(World& world) : world_(world) {}
  /// The current world's drawing system, added when absent.
  static RenderSystem& Get();
  /// The drawing system of a given world, added when absent.
  static RenderSystem& Of(World& world);

  Framebuffer& frame() { return frame_; }
  /// Composes the current state of the world into the frame: every drawing camera in ascending depth,
  /// each drawing the renderers of its layers far to near. Without a drawing camera a default camera
  /// (the defaults of Camera, at the origin) draws every layer.
  Framebuffer& DrawFrame();
  /// Draws the frame and writes it as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file);

  /// Attaches a window: from then on every frame is drawn and presented in it (nullptr detaches).
  void SetWindow(Window* window) { window_ = window; }
  Window* window() const { return window_; }
  /// Draws every frame even without a window (off unless set).
  void SetDrawEveryFrame(bool on) { everyFrame_ = on; }

  /// Renderers drawn by the last DrawFrame (all cameras together).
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
  void Collect(GameObject& obj);
  World& world_;
  Framebuffer frame_;
  ScaledCache cache_;
  std::vector<Camera*> cameras_;
  std::vector<UICamera*> uiCameras_;
  std::vector<std::pair<float, Renderer2D*>> scratch_;
  Window* window_ = nullptr;
  bool everyFrame_ = false;
  int lastDrawCount_ = 0;
};

/// Static entry points for the game and the headless driver.
struct Graphics {
  /// Draws the current world's frame and writes it as a PNG.
  static bool SaveScreenshot(const std::filesystem::path& file) { return RenderSystem::Get().SaveScreenshot(file); }
  /// Draws the current world's frame and returns it (for reading pixels back).
  static Framebuffer& DrawFrame() { return RenderSystem::Get().DrawFrame(); }
};

}  // namespace engine
