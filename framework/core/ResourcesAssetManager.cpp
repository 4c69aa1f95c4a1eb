#include "framework/core/ResourcesAssetManager.h"

#include <memory>

#include "engine/Resources.h"

namespace Zorvane::AssetManagement {

namespace {

// A started load of a packaged resource. The engine reads packaged resources at once, so the load is
// done as soon as it starts.
struct ResourceLoad {
  explicit ResourceLoad(const std::string& name) : asset(engine::Resources::LoadBytes(name)) {}
  bool isDone() const { return true; }
  float progress() const { return 1.0f; }
  std::optional<IAssetManager::Bytes> asset;
};

engine::Routine Report(std::shared_ptr<ResourceLoad> load, IAssetManager::Progress progress,
                       std::function<void(const std::optional<IAssetManager::Bytes>&)> complete) {
  while (!load->isDone()) {
    if (progress) progress(load->progress());
    co_await engine::NextFrame();
  }
  if (progress) progress(load->progress());
  if (complete) complete(load->asset);
}

}  // namespace

void ResourcesAssetManager::LoadResource(const std::string& name, Progress progress,
                                         std::function<void(const std::optional<Bytes>&)> complete) {
  auto load = std::make_shared<ResourceLoad>(name);
  host_->Coroutine(Report(std::move(load), std::move(progress), std::move(complete)));
}

}  // namespace Zorvane::AssetManagement
