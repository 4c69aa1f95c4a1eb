#pragma once
#include <memory>
#include <string>

namespace Zorvane::CrossPromotion::Core {

/// The settings asset with the app's keys for the cross-promotion network: the object
/// "ZorvaneCrossPromotionKey" of the build settings, {"live": {...}, "dev": {...}} with the keys
/// "androidKey", "iosKey" and "amazonKey" each. The keys are ids of the build: never log them.
class CrossPromotionKey {
 public:
  static constexpr const char* AssetName = "ZorvaneCrossPromotionKey";

  struct ZCPBaseSetting {
    std::string androidKey;
    std::string iosKey;
    std::string amazonKey;
  };
  struct LiveSetting : ZCPBaseSetting {};
  struct DevSetting : ZCPBaseSetting {};

  /// Reads the asset; null when the build settings hold no such object. A key that is absent or not a
  /// text reads as empty.
  static std::unique_ptr<CrossPromotionKey> GetAssetInstance();

  /// The live key of this platform: androidKey on Android, iosKey on any other.
  std::string GetKey() const;

  LiveSetting live;
  DevSetting dev;
};

}  // namespace Zorvane::CrossPromotion::Core
