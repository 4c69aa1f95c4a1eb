#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace Advertisement::Msg {

/// Lifts a UI element (a control of the screen's layout) above the banner: 0.2 s after every
/// BannerStateEvent, and at once when enabled, its local y is its home height plus 0.8 times the
/// banner's height while the ad manager says a banner may show (the banner's height is in screen pixels,
/// 100 to a world unit). The home height is the local y at creation.
class ReplacementForBanner : public engine::Component {
 public:
  /// Pixels of the banner's height per world unit of the lift.
  static constexpr float kPixelsPerUnit = 100.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Stores the current local y as the home height.
  void SetOriginalLocalHeight();
  void ReplacePosition();
  /// Starts the 0.2 s wait before ReplacePosition (also bindable in scene data).
  void OnBannerEvent();

 private:
  engine::Routine ReplacePositionCoroutine();
  engine::Subscription _bannerStateEvent;
  float _originalLocalHeight = 0;
};

}  // namespace Advertisement::Msg
