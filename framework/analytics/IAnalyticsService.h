#pragma once
#include <any>
#include <map>
#include <string>

namespace Zorvane::Analytics {

using AnalyticsArgs = std::map<std::string, std::any>;

/// One pluggable analytics service behind the fan-out hub.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual void LogEvent(const std::string& eventName, const AnalyticsArgs& args) = 0;
};

}  // namespace Zorvane::Analytics
