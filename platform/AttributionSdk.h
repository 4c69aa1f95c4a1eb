#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// One event for the attribution service: its event token and its callback parameters, in the order
/// they were added.
class AttributionEvent {
 public:
  explicit AttributionEvent(std::string token) : token_(std::move(token)) {}

  /// Adds a callback parameter sent back with the event (a key may be added more than once).
  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters_.emplace_back(std::move(key), std::move(value));
  }

  const std::string& token() const { return token_; }
  const std::vector<std::pair<std::string, std::string>>& callbackParameters() const { return callbackParameters_; }

 private:
  std::string token_;
  std::vector<std::pair<std::string, std::string>> callbackParameters_;
};

/// The attribution service's SDK as this desktop build has it: nothing leaves the machine; every
/// tracked event is kept, in order, for the rest of the run (tests read them). Tokens are ids of the
/// build's account and are never written to the log. Main thread only.
class AttributionSdk {
 public:
  /// Sends one event (here: keeps a copy of it).
  static void TrackEvent(const AttributionEvent& event);
  /// Every event tracked so far, oldest first.
  static const std::vector<AttributionEvent>& TrackedEvents();
  /// Tests only: forgets the tracked events.
  static void ResetForTests();
};

}  // namespace platform
