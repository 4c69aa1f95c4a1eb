/*
 * Keeps analytics services in a list in registration order, so events reach them in that order and
 * a search by type is linear.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <stdexcept>

namespace Zorvane::Analytics {

void AnalyticsManager::RegisterService(std::shared_ptr<IAnalyticsService> service) {
  if (!service) throw std::invalid_argument("analytics: no service to register");
  // Gives the object's dynamic type, not the interface; the null check must come first.
  const std::type_index type = typeid(*service);
  if (Find(type)) throw std::invalid_argument(std::string("analytics: a service of this type is registered: ") + type.name());
  services_.emplace_back(type, std::move(service));
}

void AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsArgs& args) {
  for (const auto& [type, service] : services_) service->LogEvent(eventName, args);
}

// Matches the exact type, so asking for a base class does not find a derived service.
IAnalyticsService* AnalyticsManager::Find(std::type_index type) const {
  for (const auto& [t, service] : services_)
    if (t == type) return service.get();
  return nullptr;
}

}  // namespace Zorvane::Analytics
