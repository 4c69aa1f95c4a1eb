#pragma once
#include <memory>
#include <utility>

#include "framework/ads/IAdvertisementsService.h"

namespace Zorvane::Ads {

/// One source of the combined service with its weight.
struct CombinedAdvertisementServiceInfo {
  CombinedAdvertisementServiceInfo(int weight, std::shared_ptr<IAdvertisementsService> service)
      : Weight(weight), Service(std::move(service)) {}

  /// Negative when this entry sorts before `other`: the higher weight comes first.
  int CompareTo(const CombinedAdvertisementServiceInfo& other) const {
    return other.Weight < Weight ? -1 : (Weight < other.Weight ? 1 : 0);
  }
  bool operator<(const CombinedAdvertisementServiceInfo& other) const { return CompareTo(other) < 0; }

  int Weight;
  std::shared_ptr<IAdvertisementsService> Service;
};

}  // namespace Zorvane::Ads
