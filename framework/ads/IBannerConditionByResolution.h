#pragma once

namespace Zorvane::Ads {

/// Whether the screen is tall enough for a banner.
class IBannerConditionByResolution {
 public:
  virtual ~IBannerConditionByResolution() = default;

  /// Sets the aspect ratio (height / width) the screen must exceed.
  virtual void SetCondition(float aspectRatio) = 0;
  virtual bool CanShowBanner() const = 0;
};

}  // namespace Zorvane::Ads
