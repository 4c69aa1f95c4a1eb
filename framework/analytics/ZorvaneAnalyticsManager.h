#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "framework/analytics/IZorvaneAnalyticsLocalBackUp.h"
#include "framework/analytics/IZorvaneAnalyticsManager.h"
#include "framework/analytics/ZorvaneAnalyticsConfig.h"
#include "framework/core/IAssetManager.h"
#include "framework/core/ICoroutineManager.h"
#include "framework/core/IUserInformation.h"

namespace Zorvane::Analytics {

/// The analytics collector: queues events, mirrors the queue in the restore file so nothing is lost
/// across restarts, and sends the events one at a time, oldest first, as HTTP PUT of their JSON with the
/// config's key in "x-api-key".
///
/// Sending: only a 2xx reply delivers (redirects are not followed). A 4xx reply other than 401, 403,
/// 408 and 429 means the endpoint will never take that event: it is dropped (logged with its name and
/// status) and the next one goes. 401 and 403 mean the key is refused: sending rests until the next
/// start. Any other failure (no connection, the request's time-out, 408, 429, 5xx, 3xx) is retried after
/// RetryDuration x n seconds of game time, n being the consecutive failures; after MaxAttemptsPerRun
/// failed attempts of one event sending rests until the next start. Resting drops nothing: the events
/// stay queued and in the file.
///
/// Configured means: a config with an allowed endpoint (https, or http on the loopback host) and a
/// non-empty key. The key, the bodies and the endpoint are never logged.
class ZorvaneAnalyticsManager : public IZorvaneAnalyticsManager {
 public:
  static constexpr const char* RegisteredEventKey = "zorvane_app_event_registered_event";
  static constexpr int MaxAttemptsPerRun = 10;
  /// The name of the send routine on the host.
  static constexpr const char* SendRoutineName = "ZorvaneAnalyticsSend";

  ZorvaneAnalyticsManager(IZorvaneAnalyticsLocalBackUp& backUp, AssetManagement::IAssetManager& assets,
                          Util::ICoroutineManager& host, UserId::IUserInformation& user);
  /// Stops the send routine and abandons a request in flight (the event stays in the file).
  ~ZorvaneAnalyticsManager() override;
  ZorvaneAnalyticsManager(const ZorvaneAnalyticsManager&) = delete;
  ZorvaneAnalyticsManager& operator=(const ZorvaneAnalyticsManager&) = delete;

  void Initialize() override;
  void LoadConfig(std::string configFileName, std::function<void()> loadedCallback) override;
  void LogEvent(std::string eventName, EventParams eventParams) override;
  /// LoadConfig's steps with a config given directly.
  void SetUpConfig(std::optional<ZorvaneAnalyticsConfig> config);

  bool IsConfigured() const;
  const std::deque<AppEventSend>& queue() const { return queue_; }
  bool sending() const { return sending_; }
  /// Consecutive failed sends.
  int retryCount() const { return retryCount_; }
  /// The number of the last queued event.
  int eventIndex() const { return eventIndex_; }
  /// Sending stopped for this run (key refused or too many failed attempts).
  bool resting() const { return resting_; }

  /// Seconds a request may take before it counts as failed (the engine's default unless set).
  void SetRequestTimeout(double seconds) { requestTimeout_ = seconds; }

 private:
  void ApplyConfig(std::optional<ZorvaneAnalyticsConfig> config);
  void RestoreQueue();
  void LogRegisteredEvent();
  void Enqueue(std::string eventName, std::optional<std::string> userId, std::optional<std::string> pUserId,
               EventParams eventParams);
  void SaveQueue();
  void StartSending();
  engine::Routine SendRoutine();
  /// Ends the current send: the sending flag falls and the queue is written.
  void FinishSend();

  IZorvaneAnalyticsLocalBackUp* backUp_;
  AssetManagement::IAssetManager* assets_;
  Util::ICoroutineManager* host_;
  UserId::IUserInformation* user_;
  std::optional<ZorvaneAnalyticsConfig> config_;
  bool endpointAllowed_ = false;
  std::deque<AppEventSend> queue_;
  bool sending_ = false;
  int retryCount_ = 0;
  int eventIndex_ = 0;
  int attempts_ = 0;  // failed attempts of the head event in this run
  bool resting_ = false;
  double requestTimeout_ = engine::HttpRequest::kDefaultTimeout;
  engine::RoutineHandle routine_;
  engine::HttpRequestId request_ = 0;
};

}  // namespace Zorvane::Analytics
