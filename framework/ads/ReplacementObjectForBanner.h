#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {
class CameraAnchor;
}

namespace Advertisement::Msg {

/// Lifts a world object above the banner: 0.2 s after every BannerStateEvent, and at once when enabled,
/// it goes back to its home place and, while the ad manager says a banner may show, an object pinned
/// to the screen by a camera anchor takes the banner's height (screen pixels) as its anchor offset y
/// when that height is above 0; an object without an anchor sits 0.5 higher. The home place (the
/// anchor's offset, or the local position) is taken at creation.
class ReplacementObjectForBanner : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ReplacePosition();
  /// Starts the 0.2 s wait before ReplacePosition (also bindable in scene data).
  void OnBannerEvent();

 private:
  engine::Routine ReplacePositionCoroutine();
  engine::Ref<engine::CameraAnchor> _cameraAnchor;
  bool _hasCameraAnchor = false;
  engine::Subscription _bannerStateEvent;
  engine::Vec3 _originalLocalPosition{};
};

}  // namespace Advertisement::Msg
