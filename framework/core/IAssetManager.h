#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Zorvane::AssetManagement {

/// Loads packaged resources asynchronously, reporting progress (0 to 1) and then the asset.
class IAssetManager {
 public:
  using Progress = std::function<void(float)>;
  using Bytes = std::vector<uint8_t>;

  virtual ~IAssetManager() = default;

  /// Loads the resource at `name` as a T (std::string for text, Bytes for raw data); `complete` gets
  /// nothing when it does not exist. Either callback may be empty.
  template <class T>
  void LoadAsset(const std::string& name, Progress progress, std::function<void(std::optional<T>)> complete) {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, Bytes>, "text or bytes");
    LoadResource(name, std::move(progress), [complete = std::move(complete)](const std::optional<Bytes>& bytes) {
      if (!complete) return;
      if (!bytes) return complete(std::nullopt);
      if constexpr (std::is_same_v<T, std::string>) {
        complete(std::string(bytes->begin(), bytes->end()));
      } else {
        complete(*bytes);
      }
    });
  }

 protected:
  virtual void LoadResource(const std::string& name, Progress progress,
                            std::function<void(const std::optional<Bytes>&)> complete) = 0;
};

}  // namespace Zorvane::AssetManagement
