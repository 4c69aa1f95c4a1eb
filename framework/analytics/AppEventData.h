#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/analytics/EventParam.h"

namespace Zorvane::Analytics {

using EventParams = std::optional<std::vector<EventParam>>;

/// The body of one analytics request: the event's name, who sent it and its parameters.
struct AppEventData {
  std::string EventName;
  std::optional<std::string> UserId;
  std::optional<std::string> PUserId;
  EventParams Params;
};

/// One queued event: the collector's running number, the request body and the parameters again.
struct AppEventSend {
  int Index = 0;
  AppEventData EventData;
  EventParams EventParam;

  /// The item as JSON text.
  std::string ToString() const;
  /// The request body: the UTF-8 JSON text of EventData alone.
  std::vector<uint8_t> ToByteEventParams() const;
};

/// The endpoint's reply ("status", "error"); nothing reads it.
struct AppEventRes {
  std::string status;
  std::string error;
};

/// An application's analytics key.
struct AppApiKey {
  std::string AppPackageName;
  std::string ApiKey;
  const std::string& GetPlatformApiKey() const { return ApiKey; }
};

// JSON forms ("key", "string_value", "numeric_value"; "ev_name", "user_id", "p_user_id", "params";
// "Index", "EventData", "EventParam"). Reading is strict: a missing field or a value of another kind
// throws nlohmann::json::exception. Absent optionals are written as null.
void to_json(nlohmann::json& j, const EventParam& p);
void from_json(const nlohmann::json& j, EventParam& p);
void to_json(nlohmann::json& j, const AppEventData& d);
void from_json(const nlohmann::json& j, AppEventData& d);
void to_json(nlohmann::json& j, const AppEventSend& s);
void from_json(const nlohmann::json& j, AppEventSend& s);

/// The JSON text of a queue of items: exactly what nlohmann::json of the items as an array writes, but
/// written straight out without building the document first (the collector rewrites its restore file
/// at every change of its queue). A text that is not valid UTF-8 throws as the document's writer does.
std::string QueueJsonText(const std::deque<AppEventSend>& queue);

}  // namespace Zorvane::Analytics
