#pragma once
#include "framework/ads/IBannerConditionByResolution.h"

namespace Zorvane::Ads {

/// A banner fits when screen height / width is above the set aspect ratio (1.5 unless set).
class BannerConditionByResolution : public IBannerConditionByResolution {
 public:
  void SetCondition(float aspectRatio) override { _aspectRatio = aspectRatio; }
  bool CanShowBanner() const override;

 private:
  float _aspectRatio = 1.5f;
};

}  // namespace Zorvane::Ads
