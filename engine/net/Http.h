#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/World.h"

namespace engine {

/// Header lines or form fields, in the order they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;
/// Identifies a request for Cancel and IsPending; never 0.
using HttpRequestId = uint64_t;

/// How a request ended.
enum class HttpResult {
  Success,              ///< a reply with a status below 400
  ConnectionError,      ///< no usable reply: refused, unreachable, time-out, TLS failure, refused scheme
  ProtocolError,        ///< the server replied with a status of 400 or more
  DataProcessingError,  ///< the request could not be made or the reply could not be stored
};

/// The outcome of a finished request.
struct HttpResponse {
  HttpResult result = HttpResult::ConnectionError;
  long status = 0;        ///< the final HTTP status; 0 when no reply came
  std::string body;       ///< the reply body (also for error statuses); empty for file downloads
  HttpFields headers;     ///< the final reply's header lines, names as the server wrote them
  std::string error;      ///< empty exactly on success; otherwise what went wrong
  std::filesystem::path file;  ///< the written file of a successful file download

  bool ok() const { return result == HttpResult::Success; }
  /// The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

/// A request to send. Only "http" and "https" addresses are followed; TLS peers and host names are
/// always verified.
struct HttpRequest {
  static constexpr double kDefaultTimeout = 30;
  std::string method = "GET";  ///< GET, PUT, POST, DELETE, PATCH or HEAD
  std::string url;
  HttpFields headers;
  std::string body;            ///< sent when not empty (and always for PUT and POST)
  double timeout = kDefaultTimeout;  ///< seconds for the whole exchange; 0 or less means the default
  std::filesystem::path file;  ///< when set, the reply body goes to this file (see Http::GetFile)
  int maxRedirects = 10;       ///< redirects followed before giving up (0: none)
};

/// Web requests. They run asynchronously on libcurl's multi interface; the current world's HttpSystem
/// drives them once per frame, and every completion callback runs on the main thread inside
/// World::Step (the systems' update hooks), never during the call that started the request, even when
/// the request fails at once. Headers and bodies are never written to the log, since they may hold
/// keys.
class Http {
 public:
  static HttpRequestId Send(HttpRequest request, HttpCallback done);
  /// GET with the reply body in memory.
  static HttpRequestId Get(std::string url, HttpCallback done, double timeout = HttpRequest::kDefaultTimeout,
                           HttpFields headers = {});
  /// GET with the reply body written to `file`: missing folders are made, and the file appears
  /// (replacing an older one) only when the whole body arrived with a success status; on any failure no
  /// file and no partial file is left and an older file stays as it was.
  static HttpRequestId GetFile(std::string url, std::filesystem::path file, HttpCallback done,
                               double timeout = HttpRequest::kDefaultTimeout, HttpFields headers = {});
  /// PUT of a body with the given headers (e.g. "Content-Type").
  static HttpRequestId Put(std::string url, std::string body, HttpFields headers, HttpCallback done,
                           double timeout = HttpRequest::kDefaultTimeout);
  /// POST of URL-encoded form fields ("application/x-www-form-urlencoded").
  static HttpRequestId PostForm(std::string url, const HttpFields& fields, HttpCallback done,
                                double timeout = HttpRequest::kDefaultTimeout, HttpFields headers = {});

  /// Abandons a pending request: its callback is never called, a partial download is removed. False
  /// when the request is not pending (finished, already cancelled or unknown).
  static bool Cancel(HttpRequestId id);
  /// The request has not yet had its callback called.
  static bool IsPending(HttpRequestId id);
  static size_t pendingCount();
  /// Blocks for at most `maxMilliseconds` until some transfer has work to do, and does that work;
  /// completions still wait for the next World::Step. For tests and loops that would otherwise spin.
  static void Wait(int maxMilliseconds);

  /// Percent-encodes text as a URL component (RFC 3986): letters, digits and "-._~" stay, every other
  /// byte of the UTF-8 text becomes "%" and two upper-case hexadecimal digits.
  static std::string Encode(std::string_view text);
  /// Form fields as "key=value&key=value", each part encoded as by Encode.
  static std::string EncodeForm(const HttpFields& fields);
  /// The address with the fields appended as a query ("?" or "&" first); unchanged without fields.
  static std::string WithQuery(std::string url, const HttpFields& fields);
};

/// The per-world state of the web requests: the libcurl multi handle and the transfers in flight.
/// Its update hook moves the transfers on and runs the callbacks of those that finished. Ending the
/// world abandons what is still pending (no callbacks).
class HttpSystem : public System {
 public:
  static constexpr int kOrder = 700;
  /// The system of the current world, added when absent; nullptr without a current world.
  static HttpSystem* Get();

  HttpSystem();
  ~HttpSystem() override;

  HttpRequestId Send(HttpRequest request, HttpCallback done);
  bool Cancel(HttpRequestId id);
  bool IsPending(HttpRequestId id) const;
  size_t pendingCount() const;
  void Wait(int maxMilliseconds);

  void OnUpdate() override;

 private:
  struct Transfer;
  void Perform();
  void Collect();
  void Finish(Transfer& t, int curlCode);
  void Discard(Transfer& t);

  void* multi_ = nullptr;  // CURLM*
  std::map<HttpRequestId, std::unique_ptr<Transfer>> active_;
  std::vector<std::unique_ptr<Transfer>> done_;        // finished, callbacks waiting for the next update
  std::vector<std::unique_ptr<Transfer>> delivering_;  // the batch whose callbacks run now
};

}  // namespace engine
