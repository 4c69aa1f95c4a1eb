#pragma once
#include "engine/Component.h"
#include "engine/Tween.h"

/// A pulsing button that pays honey for a rewarded ad. From start it breathes between scale 1.2 and
/// 1.3 (0.5 s each way, in-out sine, without end) and each click of the button on the same object
/// asks the ad manager for a rewarded ad. When the ad flow ends, whatever its outcome (watched, closed
/// early, never shown), kFreeQty honey is added and saved and as many coins fly from the button to the
/// honey counter. While no rewarded ad is ready it shows the not-ready toast and asks for nothing.
class BtnFreeHoney : public engine::Component {
 public:
  /// The honey one ad pays.
  static constexpr int kFreeQty = 2;
  static constexpr float kPulseFrom = 1.2f;
  static constexpr float kPulseTo = 1.3f;
  static constexpr float kPulseSeconds = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void OnClick();

 private:
  int clickHandler_ = 0;
  engine::Sequence pulse_;
};
