#pragma once
#include "framework/core/IAssetManager.h"
#include "framework/core/ICoroutineManager.h"

namespace Zorvane::AssetManagement {

/// Loads packaged resources (engine::Resources) on a routine of the given host: progress each frame
/// until the load is done, then once more with the final progress, then the asset. The first step runs
/// inside LoadAsset, so a load that is already done reports before LoadAsset returns.
class ResourcesAssetManager : public IAssetManager {
 public:
  explicit ResourcesAssetManager(Util::ICoroutineManager& host) : host_(&host) {}

 protected:
  void LoadResource(const std::string& name, Progress progress,
                    std::function<void(const std::optional<Bytes>&)> complete) override;

 private:
  Util::ICoroutineManager* host_;
};

}  // namespace Zorvane::AssetManagement
