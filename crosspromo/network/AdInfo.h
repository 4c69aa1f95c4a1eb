#pragma once
#include <string>

#include "crosspromo/network/AdType.h"

namespace Zorvane::CrossPromotion::Data {

/// One ad as the network serves it. Two records are the same ad when their ids match.
class AdInfo {
 public:
  int Id = 0;
  /// The promoted app's name.
  std::string DestinationName;
  /// Kept as received; not interpreted.
  std::string LandingType;
  /// The address a tap on the ad opens.
  std::string LadingDestination;
  /// May be empty.
  std::string ImpressionPostbackUrl;
  AdType PlacementType = AdType::None;
  /// Seconds before the ad may be skipped.
  int SkippableTime = 0;
  bool StartAsMute = false;
  AdResourceType ResourceType = AdResourceType::None;
  /// Where the creative is downloaded from.
  std::string ResourceUrl;

  float RefreshTime() const { return static_cast<float>(SkippableTime); }
};

}  // namespace Zorvane::CrossPromotion::Data
