/*
 * Recomputes an element's local height on enable and, after a short wait, for banner events
 * received while enabled. Awake has to read the home height before the first placement overwrites
 * the local y.
 */
#include "framework/ads/ReplacementForBanner.h"

#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Transform.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/BannerStateEvent.h"

namespace Advertisement::Msg {

void ReplacementForBanner::Awake() { SetOriginalLocalHeight(); }

void ReplacementForBanner::OnEnable() {
  ReplacePosition();
  _bannerStateEvent = engine::MessageBroker::Default().Receive<BannerStateEvent>([this](const BannerStateEvent&) { OnBannerEvent(); });
}

void ReplacementForBanner::OnDisable() { _bannerStateEvent = {}; }

void ReplacementForBanner::SetOriginalLocalHeight() { _originalLocalHeight = transform().localPosition().y; }

void ReplacementForBanner::ReplacePosition() {
  // Starting from the stored home height, not the current y, keeps repeated calls from adding up.
  // A banner 150 pixels high lifts by 0.8 * 150 / 100 = 1.2 units.
  float y = _originalLocalHeight;
  if (AdNetworkManager* ads = AdNetworkManager::Instance(); ads && ads->IsShowingBanner().Value())
    y += 0.8f * ads->GetBannerRect().height / kPixelsPerUnit;
  engine::Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, y, p.z});
}

void ReplacementForBanner::OnBannerEvent() { StartRoutine(ReplacePositionCoroutine()); }

engine::Routine ReplacementForBanner::ReplacePositionCoroutine() {
  co_await engine::Seconds(0.2);
  ReplacePosition();
}

}  // namespace Advertisement::Msg
