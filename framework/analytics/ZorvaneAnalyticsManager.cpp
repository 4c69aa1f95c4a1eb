/*
 * Keeps a queue of analytics events in memory and on disk and feeds it to an HTTP endpoint one
 * event at a time. Applying a config restores the saved queue and may add the registration event;
 * later events pass through Enqueue, which saves the queue before it tries to send. StartSending
 * is the single gate: it launches SendRoutine only when no send is under way, and the routine
 * calls it again after a delivery, a drop or a retry wait. Events logged before a usable config is
 * applied are discarded, so the config has to come first.
 */
#include "framework/analytics/ZorvaneAnalyticsManager.h"

#include <climits>
#include <memory>
#include <utility>

#include "engine/Prefs.h"
#include "framework/analytics/AppEventConst.h"
#include "framework/core/EndpointRule.h"
#include "framework/core/Log.h"
#include "platform/DeviceId.h"

namespace Zorvane::Analytics {

namespace {
// The build settings resource, whose objects are the settings assets.
constexpr const char* kSettingsResource = "Settings/build_settings";

bool IsDelivered(const engine::HttpResponse& r) {
  return r.result == engine::HttpResult::Success && r.status >= 200 && r.status < 300;
}
// A 4xx reply that no resend can change: the event itself is refused.
bool IsRefusedForGood(long status) {
  // The four excepted codes can change without the event changing. So 404 drops the event, while
  // 429 leaves it queued for another try.
  return status >= 400 && status < 500 && status != 401 && status != 403 && status != 408 && status != 429;
}
bool IsKeyRefused(long status) { return status == 401 || status == 403; }
}  // namespace

ZorvaneAnalyticsManager::ZorvaneAnalyticsManager(IZorvaneAnalyticsLocalBackUp& backUp,
                                                 AssetManagement::IAssetManager& assets,
                                                 Util::ICoroutineManager& host, UserId::IUserInformation& user)
    : backUp_(&backUp), assets_(&assets), host_(&host), user_(&user) {}

ZorvaneAnalyticsManager::~ZorvaneAnalyticsManager() {
  if (request_ != 0) engine::Http::Cancel(request_);
  // A running routine means its host is alive; a finished one needs nothing (and its host may be gone).
  if (routine_.running()) host_->Stop(routine_);
}

bool ZorvaneAnalyticsManager::IsConfigured() const {
  return config_ && endpointAllowed_ && !config_->URL().empty() && !config_->APIKey().empty();
}

void ZorvaneAnalyticsManager::LoadConfig(std::string configFileName, std::function<void()> loadedCallback) {
  assets_->LoadAsset<std::string>(
      kSettingsResource, nullptr,
      [this, name = std::move(configFileName), done = std::move(loadedCallback)](std::optional<std::string> settings) {
        // The loaded text serves only as a signal that the settings resource arrived; the config
        // itself is read through BuildSettings. Without it an empty config is applied, which still
        // restores the queue but sends nothing.
        ApplyConfig(settings ? ZorvaneAnalyticsConfig::Load(name) : std::nullopt);
        if (done) done();
      });
}

void ZorvaneAnalyticsManager::SetUpConfig(std::optional<ZorvaneAnalyticsConfig> config) {
  ApplyConfig(std::move(config));
}

void ZorvaneAnalyticsManager::ApplyConfig(std::optional<ZorvaneAnalyticsConfig> config) {
  config_ = std::move(config);
  endpointAllowed_ = config_ && Util::IsAllowedEndpoint(config_->URL());
  if (config_ && !config_->URL().empty() && !endpointAllowed_)
    Util::Log::Error("analytics: the endpoint is not an https address; events are not sent");
  // The sending flag is up exactly while a send routine runs; loading again must not start a second one
  // beside it, so the flag is left as it is.
  RestoreQueue();
  // Must follow RestoreQueue: an event queued earlier would make the queue non-empty, the restore
  // would be skipped, and saving would overwrite the events still in the file.
  LogRegisteredEvent();
}

void ZorvaneAnalyticsManager::RestoreQueue() {
  // The queue and the file hold the same events; a queue already in memory is kept (it may hold events
  // the file could not take).
  if (queue_.empty()) {
    auto restored = backUp_->LoadRestoreData<std::vector<AppEventSend>>();
    if (restored && !restored->empty()) {
      // Numbering continues after the largest restored index: items 4, 7 and 5 set eventIndex_ to
      // 7, and the next event gets 8. Starting at 1 keeps the counter positive even if the file
      // holds zero or negative indexes.
      int highest = 1;
      for (auto& item : *restored) {
        highest = std::max(highest, item.Index);
        queue_.push_back(std::move(item));
      }
      eventIndex_ = highest;
    }
  }
  StartSending();
}

void ZorvaneAnalyticsManager::LogRegisteredEvent() {
  if (!IsConfigured() || !config_->SendRegisteredEvent()) return;
  if (engine::Prefs::GetInt(RegisteredEventKey) == 1) return;
  // Calls Enqueue directly rather than LogEvent, because this event carries no user id and has the
  // device identifier in the place of the second id.
  Enqueue(AppEventConst::Register, std::nullopt, platform::DeviceId::UniqueIdentifier(), std::vector<EventParam>{});
  // Marked only after the event is queued: a crash between the two steps repeats the event at the
  // next start instead of losing it.
  engine::Prefs::SetInt(RegisteredEventKey, 1);
  engine::Prefs::Save();
}

void ZorvaneAnalyticsManager::Initialize() {
  if (!IsConfigured() || !config_->SendSessionStartEvent()) return;
  // Without a valid user id the session start is skipped, not postponed, unless the config says to
  // ignore the id.
  if (!config_->IgnoreUserIdForSessionStartEvent() && !user_->IsUserIdValid()) return;
  LogEvent(AppEventConst::SessionStart, std::nullopt);
}

void ZorvaneAnalyticsManager::LogEvent(std::string eventName, EventParams eventParams) {
  if (!IsConfigured()) return;
  Enqueue(std::move(eventName), user_->UserId(), user_->PUserId(), std::move(eventParams));
}

void ZorvaneAnalyticsManager::Enqueue(std::string eventName, std::optional<std::string> userId,
                                      std::optional<std::string> pUserId, EventParams eventParams) {
  if (eventName.empty() || !config_ || config_->APIKey().empty()) return;
  // Wraps to 1 at INT_MAX, since adding one there would be signed overflow.
  eventIndex_ = eventIndex_ == INT_MAX ? 1 : eventIndex_ + 1;
  AppEventSend item;
  item.Index = eventIndex_;
  // The parameters are copied here because the next statement moves them into the item; swapping
  // the two would leave EventData with moved-from parameters.
  item.EventData = AppEventData{std::move(eventName), std::move(userId), std::move(pUserId), eventParams};
  item.EventParam = std::move(eventParams);
  queue_.push_back(std::move(item));
  // Written before sending starts, so a crash during the request finds the event in the file.
  SaveQueue();
  StartSending();
}

void ZorvaneAnalyticsManager::SaveQueue() {
  backUp_->SaveRestoreText(QueueJsonText(queue_));
}

void ZorvaneAnalyticsManager::StartSending() {
  // Callers need no checks of their own, as this returns when there is nothing to do. Nothing in
  // the class lowers resting_, so once set it holds for the object's lifetime, even if another
  // config is applied.
  if (queue_.empty() || !IsConfigured() || sending_ || resting_) return;
  // Raised before the host receives the routine, so that any code run inside that call already
  // sees a send under way.
  sending_ = true;
  routine_ = host_->Coroutine(SendRoutineName, SendRoutine());
  if (routine_.empty()) sending_ = false;  // a host that cannot run routines
}

void ZorvaneAnalyticsManager::FinishSend() {
  sending_ = false;
  SaveQueue();
}

// Sends the head of the queue; StartSending has made sure that there is one and that the config is
// usable. The event leaves the queue only after a final reply, so a crash in between sends it
// again at the next start.
engine::Routine ZorvaneAnalyticsManager::SendRoutine() {
  const std::vector<uint8_t> body = queue_.front().ToByteEventParams();
  const std::string eventName = queue_.front().EventData.EventName;
  // Shared with the HTTP callback, which thus captures neither this nor the coroutine frame and
  // can store a reply even after both are gone.
  auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
  engine::HttpRequest request;
  request.method = "PUT";
  request.url = config_->URL();
  request.body.assign(body.begin(), body.end());
  request.headers = {{"Content-Type", "application/json"}, {"x-api-key", config_->APIKey()}};
  request.timeout = requestTimeout_;
  request.maxRedirects = 0;
  request_ = engine::Http::Send(std::move(request), [reply](const engine::HttpResponse& r) { *reply = r; });
  co_await engine::Until([&] { return reply->has_value(); });
  // Cleared so that the destructor does not cancel a request that has already finished.
  request_ = 0;
  const engine::HttpResponse& r = **reply;

  if (IsDelivered(r) || IsRefusedForGood(r.status)) {
    if (!IsDelivered(r))
      Util::Log::Warning(Util::Log::Format("analytics: the endpoint refused the event \"{0}\" (status {1}); it is dropped",
                                           {eventName, std::to_string(r.status)}));
    retryCount_ = 0;
    attempts_ = 0;
    queue_.pop_front();
    // Has to come before StartSending, which does nothing while the sending flag is up. It also
    // saves the queue without the removed event.
    FinishSend();
    StartSending();
    co_return;
  }
  if (IsKeyRefused(r.status)) {
    Util::Log::Error("analytics: the endpoint refused the key (status {0}); sending rests until the next start",
                     r.status);
    resting_ = true;
    FinishSend();
    co_return;
  }
  ++attempts_;
  // With the limit at 10, the tenth failure rests at once, so there are at most nine waits for one
  // event.
  if (attempts_ >= MaxAttemptsPerRun) {
    Util::Log::Warning(Util::Log::Format("analytics: the event \"{0}\" failed {1} times; sending rests until the next start",
                                         {eventName, std::to_string(attempts_)}));
    resting_ = true;
    FinishSend();
    co_return;
  }
  ++retryCount_;
  // The wait grows linearly: a RetryDuration of 2 gives 2, 4, then 6 seconds. The sending flag
  // stays up meanwhile, so newly logged events join the queue without starting a second send.
  co_await engine::Seconds(static_cast<double>(config_->RetryDuration()) * retryCount_);
  FinishSend();
  StartSending();
}

}  // namespace Zorvane::Analytics
