/*
 * Posts a game's index and version to a backend and reduces the outcome to one yes or no. Send
 * keeps the callback, and Answer delivers it from either the refused-address path or the reply.
 * Failures of transport, parsing or content all end as no.
 */
#include "framework/att/AppTrackingTransparencyServerRequest.h"

#include <nlohmann/json.hpp>

#include "data/BuildSettings.h"
#include "framework/core/EndpointRule.h"
#include "framework/core/Log.h"
#include "framework/core/WebRequestUtil.h"

AppTrackingTransparencyServerRequest::~AppTrackingTransparencyServerRequest() {
  // The reply handler captures this, so it must not run once the object is gone.
  if (request_ != 0) engine::Http::Cancel(request_);
}

bool AppTrackingTransparencyServerRequest::IsEnabledReply(const std::string& text) {
  // The false argument turns off exceptions: bad JSON comes back as a discarded value.
  const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) return false;
  auto data = reply.find("return_data");
  if (data == reply.end() || !data->is_object()) return false;
  auto enabled = data->find("ATT_ENABLE");
  // Only the integer 1 counts; true, "1" and 1.0 all mean no.
  return enabled != data->end() && enabled->is_number_integer() && enabled->get<int64_t>() == 1;
}

void AppTrackingTransparencyServerRequest::Answer(bool enabled) {
  // The member is emptied before the call, so a callback that calls Send again keeps its new
  // callback.
  auto callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback(enabled);
}

void AppTrackingTransparencyServerRequest::Send(const std::string& id, const std::string& applicationVersion,
                                                std::function<void(bool)> callback) {
  _callback = std::move(callback);
  const std::string root = BuildSettings::GetString("ZorvaneBackendURL").value_or("");
  const std::string url = root + Path;
  if (!Zorvane::Util::IsAllowedEndpoint(url)) {
    Zorvane::Util::Log::Error("consent request: the backend is not an https address; answering no");
    Answer(false);
    return;
  }
  nlohmann::ordered_json packet;
  packet["game_index"] = id;
  packet["game_version"] = applicationVersion;
  request_ = engine::Http::PostForm(url, {{"packet_param", packet.dump()}}, [this](const engine::HttpResponse& r) {
    // Reset before Answer, because the callback may start another request whose id would otherwise
    // be overwritten.
    request_ = 0;
    Answer(Zorvane::Util::WebRequestUtil::IsWebRequestSuccess(r) && IsEnabledReply(r.body));
  });
}
