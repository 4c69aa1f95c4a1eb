/*
 * Appends a copy of each tracked event to one process-wide list, which is read by reference and
 * emptied by the reset.
 */
#include "platform/AttributionSdk.h"

namespace platform {
namespace {
std::vector<AttributionEvent>& Tracked() {
  static std::vector<AttributionEvent> events;
  return events;
}
}  // namespace

void AttributionSdk::TrackEvent(const AttributionEvent& event) { Tracked().push_back(event); }

const std::vector<AttributionEvent>& AttributionSdk::TrackedEvents() { return Tracked(); }

void AttributionSdk::ResetForTests() { Tracked().clear(); }

}  // namespace platform
