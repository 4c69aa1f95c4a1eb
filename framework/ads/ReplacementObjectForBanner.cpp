/*
 * Moves an object clear of the banner in one of two ways, chosen once in Awake: through its camera
 * anchor's offset if it has an anchor, else through its local position. One vector holds the home
 * value for both cases, and each placement starts from it, so lifts do not add up.
 */
#include "framework/ads/ReplacementObjectForBanner.h"

#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/CameraAnchor.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/BannerStateEvent.h"

namespace Advertisement::Msg {

void ReplacementObjectForBanner::Awake() {
  _cameraAnchor = engine::Ref<engine::CameraAnchor>(gameObject().GetComponent<engine::CameraAnchor>());
  _hasCameraAnchor = _cameraAnchor.get() != nullptr;
  if (_hasCameraAnchor) {
    const engine::Vec2 o = _cameraAnchor->offset();
    _originalLocalPosition = {o.x, o.y, 0};
  } else {
    _originalLocalPosition = transform().localPosition();
  }
}

void ReplacementObjectForBanner::OnEnable() {
  ReplacePosition();
  _bannerStateEvent = engine::MessageBroker::Default().Receive<BannerStateEvent>([this](const BannerStateEvent&) { OnBannerEvent(); });
}

void ReplacementObjectForBanner::OnDisable() { _bannerStateEvent = {}; }

void ReplacementObjectForBanner::ReplacePosition() {
  engine::Vec3 p = _originalLocalPosition;
  AdNetworkManager* ads = AdNetworkManager::Instance();
  if (ads && ads->IsShowingBanner().Value()) {
    if (_hasCameraAnchor) {
      const float h = ads->GetBannerRect().height;
      // The banner height replaces the home offset here and is not added to it: home 30 and height
      // 100 give 100. A height of 0 keeps 30.
      if (h > 0) p.y = h;
    } else {
      p.y += 0.5f;
    }
  }
  if (_hasCameraAnchor) {
    // If the anchor has gone since Awake, nothing is moved, because p holds an anchor offset and
    // not a local position.
    if (engine::CameraAnchor* anchor = _cameraAnchor.get()) anchor->SetOffset({p.x, p.y});
  } else {
    transform().SetLocalPosition(p);
  }
}

void ReplacementObjectForBanner::OnBannerEvent() { StartRoutine(ReplacePositionCoroutine()); }

engine::Routine ReplacementObjectForBanner::ReplacePositionCoroutine() {
  co_await engine::Seconds(0.2);
  ReplacePosition();
}

}  // namespace Advertisement::Msg
