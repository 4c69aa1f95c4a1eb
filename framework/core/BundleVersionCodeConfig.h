#pragma once
#include <string>

namespace Zorvane::Version {

/// The version settings asset ("ZorvaneBundleVersionConfig"): the bundle version text of the build.
struct BundleVersionCodeConfig {
  /// The settings asset's resource name.
  static constexpr const char* kDefaultName = "ZorvaneBundleVersionConfig";
  std::string BundleVersion;
};

}  // namespace Zorvane::Version
