/*
 * Fills the static switches and ad unit ids at start-up and turns a runtime platform into its
 * store name. On Android that name depends on BuildSet::CurrentPlatformType, and Init() is also
 * what runs BuildSet::Init().
 */
#include "data/StaticSet.h"

#include "data/BuildSet.h"
#include "data/BuildSettings.h"
#include "data/Preference_Manager.h"
#include "engine/Log.h"

namespace {
// An ad unit id from the build settings; "" (logged by name only) when absent or malformed.
std::string AdUnitId(const char* key) {
  auto value = BuildSettings::GetString(key);
  // The scan below runs only when ok holds, so an absent value is never dereferenced.
  bool ok = value && value->size() == 16;
  if (ok)
    for (char c : *value)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) ok = false;
  if (!ok) {
    engine::Log::Error(std::string("build setting \"") + key + "\" is missing or not 16 lower-case hex digits");
    return "";
  }
  return *value;
}
}  // namespace

void StaticSet::Init() {
  IS_EFFECT_SOUND = Preference_Manager::GetEffectSound();
  IS_MUSIC_SOUND = Preference_Manager::GetBGMSound();
  RewardedAdUnitId = AdUnitId("RewardedAdUnitId");
  InterstitialAdUnitId = AdUnitId("InterstitialAdUnitId");
  BannerAdUnitId = AdUnitId("BannerAdUnitId");
  BuildSet::Init();
  // Set last, so IsInitialized() stays false if a step above throws.
  initialized_ = true;
}

StaticSet::RuntimePlatform StaticSet::CurrentRuntimePlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#else
  return RuntimePlatform::Other;
#endif
}

std::string StaticSet::GetPlatformString() { return GetPlatformString(CurrentRuntimePlatform()); }

std::string StaticSet::GetPlatformString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      if (BuildSet::CurrentPlatformType == BuildSet::PlatformType::android) return "android";
      if (BuildSet::CurrentPlatformType == BuildSet::PlatformType::amazon) return "amazon";
      // An Android build of another platform type gets the same empty text as an unknown platform.
      return "";
    case RuntimePlatform::IPhone:
      return "ios";
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::WindowsEditor:
      return "android";
    // Listed instead of a default label, so compilers that check enum switches can report an
    // enumerator added later.
    case RuntimePlatform::Other:
      break;
  }
  return "";
}
