/*
 * Picks the build's token set on first need and turns game events into attribution events. Callers
 * take a token from Token() and hand it to LogEvent, which converts the parameters to text and
 * sends them.
 */
#include "framework/analytics/AdjustLogEvent.h"

#include <charconv>
#include <string>

#include "data/BuildSet.h"
#include "engine/Log.h"
#include "framework/analytics/AmazonAdjustTokens.h"
#include "framework/analytics/GoogleAdjustTokens.h"
#include "platform/AttributionSdk.h"

namespace {
// The shortest text that reads back as the same number ("2.5", "0.1", "1e+20").
std::string NumberText(double value) {
  // The text has no terminating zero, so the string is built from the end pointer; a failed
  // conversion gives an empty string.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

// The reference is valid until SetAdjustTokens or ResetForTests replaces or drops the set.
const IAdjustEventTokens& AdjustLogEvent::Token() {
  if (!_adjustToken) SetAdjustTokens();
  return *_adjustToken;
}

void AdjustLogEvent::SetAdjustTokens() {
  if (BuildSet::CurrentPlatformType == BuildSet::PlatformType::amazon)
    _adjustToken = std::make_unique<AmazonAdjustTokens>();
  else
    _adjustToken = std::make_unique<GoogleAdjustTokens>();
}

void AdjustLogEvent::LogEvent(std::string_view token, const std::vector<Zorvane::Analytics::EventParam>& args) {
  if (token.empty()) {
    engine::Log::Info("analytics", "Token is Null");
    return;
  }
  platform::AttributionEvent event{std::string(token)};
  for (const Zorvane::Analytics::EventParam& param : args) {
    // An empty string counts as missing: "" with the number 2.5 sends "2.5". With neither value,
    // the key still goes out with empty text.
    if (param.StringValue && !param.StringValue->empty())
      event.AddCallbackParameter(param.Key, *param.StringValue);
    else
      event.AddCallbackParameter(param.Key, param.NumericValue ? NumberText(*param.NumericValue) : std::string());
  }
  platform::AttributionSdk::TrackEvent(event);
}

void AdjustLogEvent::ResetForTests() { _adjustToken.reset(); }
