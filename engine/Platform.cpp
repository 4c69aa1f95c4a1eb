/*
 * Reports the override when one is set, otherwise the platform fixed by the preprocessor at build
 * time.
 */
#include "engine/Platform.h"

namespace engine {
namespace {
std::optional<RuntimePlatform>& Override() {
  static std::optional<RuntimePlatform> p;
  return p;
}

// No branch yields IPhonePlayer, so Current() returns it only through an override.
constexpr RuntimePlatform kBuilt =
#if defined(_WIN32)
    RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    RuntimePlatform::OSXPlayer;
#elif defined(__ANDROID__)
    RuntimePlatform::Android;
#else
    RuntimePlatform::LinuxPlayer;
#endif
}  // namespace

RuntimePlatform Platform::Current() { return Override().value_or(kBuilt); }

void Platform::SetForTests(std::optional<RuntimePlatform> p) { Override() = p; }

}  // namespace engine
