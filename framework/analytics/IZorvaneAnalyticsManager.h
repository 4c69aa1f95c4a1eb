#pragma once
#include <functional>
#include <string>

#include "framework/analytics/AppEventData.h"

namespace Zorvane::Analytics {

/// The framework's own analytics collector. Call LoadConfig first, then Initialize, then LogEvent;
/// events logged before a config is in place are dropped.
class IZorvaneAnalyticsManager {
 public:
  virtual ~IZorvaneAnalyticsManager() = default;
  /// Logs the session start when the config asks for it.
  virtual void Initialize() = 0;
  /// Loads the settings asset `configFileName`, restores the unsent events, then calls
  /// `loadedCallback` (may be empty).
  virtual void LoadConfig(std::string configFileName, std::function<void()> loadedCallback) = 0;
  /// Queues an event for the endpoint; `eventParams` may be absent (sent as null).
  virtual void LogEvent(std::string eventName, EventParams eventParams) = 0;
};

}  // namespace Zorvane::Analytics
