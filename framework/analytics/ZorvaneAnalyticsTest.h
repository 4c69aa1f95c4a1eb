#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zorvane::Analytics {

/// Sends sample events through the collector found in the service locator; a control in the scene
/// calls StartTest.
class ZorvaneAnalyticsTest : public engine::Component {
 public:
  /// Initializes the collector, then logs "level_start" after 1 s, and "level_clear" and "purchase"
  /// 1.5 s later.
  void StartTest();

 private:
  engine::Routine SendSamples();
};

}  // namespace Zorvane::Analytics
