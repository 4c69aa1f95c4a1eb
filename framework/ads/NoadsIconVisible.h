#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

/// Shows `goTarget` only while ads are on for the player: from start it follows the ad manager's
/// IsNoAdsUser (true: ads on, the target active; false: inactive). Without a target it does nothing.
class NoadsIconVisible : public engine::Component {
 public:
  engine::ObjectRef goTarget;

  void Start() override;

 private:
  engine::Subscription adsOn_;
};
