#pragma once
#include <any>
#include <string>

#include "framework/ads/IAdvertisement.h"

namespace Zorvane::Ads {

/// A mock ad of the mock-up source: always ready, never running or showing, and every show succeeds
/// at once. The four mock types share this behaviour.
class MockUpAdvertisement : public IAdvertisement {
 public:
  AdType GetAdType() const override { return _adType; }
  const std::string& GetAdUnitId() const override { return _adUnitId; }
  /// Stores the type and the unit.
  void Initialize(AdType type, const std::string& adUnit) override;
  /// `callback` (when given) gets (true, false, type) before Show returns.
  void Show(const ResultCallback& callback, const std::any& adEventData) override;
  bool IsAdReady() const override { return true; }
  void LoadAd() override {}
  void Close() override {}
  bool IsRunning() const override { return false; }
  bool IsShowing() const override { return false; }
  /// The current time.
  DateTime GetWatchedTime() const override;

 private:
  AdType _adType = AdType::None;
  std::string _adUnitId;
};

}  // namespace Zorvane::Ads
