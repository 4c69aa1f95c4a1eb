#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/analytics/IAnalyticsService.h"

namespace Zorvane::Analytics {

/// The fan-out hub: services registered under their run-time type, called in registration order.
class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  /// Registers `service` under its run-time type; a second service of the same type, or none, throws
  /// std::invalid_argument.
  virtual void RegisterService(std::shared_ptr<IAnalyticsService> service) = 0;
  /// Every registered service logs the event, in registration order.
  virtual void LogEvent(const std::string& eventName, const AnalyticsArgs& args) = 0;

  /// Initializes the service registered as T (none: nothing).
  template <class T>
  void Initialize() {
    if (auto* s = Find(typeid(T))) s->Initialize();
  }
  /// Only the service registered as T logs the event (none: nothing).
  template <class T>
  void LogEvent(const std::string& eventName, const AnalyticsArgs& args) {
    if (auto* s = Find(typeid(T))) s->LogEvent(eventName, args);
  }

 protected:
  virtual IAnalyticsService* Find(std::type_index type) const = 0;
};

class AnalyticsManager : public IAnalyticsManager {
 public:
  void RegisterService(std::shared_ptr<IAnalyticsService> service) override;
  void LogEvent(const std::string& eventName, const AnalyticsArgs& args) override;
  using IAnalyticsManager::LogEvent;

 protected:
  IAnalyticsService* Find(std::type_index type) const override;

 private:
  std::vector<std::pair<std::type_index, std::shared_ptr<IAnalyticsService>>> services_;
};

}  // namespace Zorvane::Analytics
