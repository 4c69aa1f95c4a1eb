#pragma once
#include "framework/att/IAppTrackingTransparencyManager.h"
#include "framework/core/ITick.h"

namespace Zorvane::ATT {

/// The consent manager of a platform without a prompt: nothing is ever determined, enabled or denied,
/// and the callbacks run at once.
class MockUpAppTrackingTransparencyManager : public IAppTrackingTransparencyManager, public ITick {
 public:
  static constexpr const char* ATTRequestCountKey = "ATTRequestCount";
  static constexpr int ATTRequestCount = 3;

  void RefreshStatus() override {}
  void Initialize(std::function<void()> callback) override {
    if (callback) callback();
  }
  bool IsDetermined() override { return false; }
  bool IsEnabled() override { return false; }
  bool IsDenied() override { return false; }
  int CountUpToRequest() override { return 1; }
  void Request(std::function<void()> callback) override {
    if (callback) callback();
  }
  void Tick() override {}

 private:
  bool _isEnabled = false;
};

}  // namespace Zorvane::ATT
