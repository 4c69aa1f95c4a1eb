/*
 * Runs web requests on libcurl's multi interface, driven from the frame loop, and reports each
 * outcome through a callback in OnUpdate. Send puts a started transfer in active_, or a refused
 * one straight into done_ with its error. Perform advances the transfers and Collect moves the
 * finished ones to done_, which OnUpdate swaps into delivering_ before calling back. Cancel,
 * IsPending and pendingCount therefore look at all three lists. A download goes to a temporary
 * file that takes the target's name only after success.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {

// Shared by all worlds, so ids do not repeat between their systems. Counting starts at 1 because
// Http::Send returns 0 for a dropped request.
std::atomic<HttpRequestId> gNextId{1};

void GlobalInit() {
  // libcurl's global setup is per process, while a system is made per world.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char can hold for bytes above
           // 127.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasHeader(const HttpFields& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](auto& h) { return SameName(h.first, name); });
}

/// Header names are tokens and values hold no line breaks, so no caller can slip extra header lines
/// or a second request into what is sent.
bool ValidHeader(const std::pair<std::string, std::string>& h) {
  if (h.first.empty()) return false;
  // The range test comes first for a reason beyond spaces and controls: strchr also matches the
  // terminator, so a zero byte must not reach it.
  for (unsigned char c : h.first)
    if (c <= 32 || c >= 127 || std::strchr("()<>@,;:\\\"/[]?={}", c)) return false;
  for (unsigned char c : h.second)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

// The match is case-sensitive: "get" is refused.
bool KnownMethod(std::string_view m) {
  for (const char* k : {"GET", "PUT", "POST", "DELETE", "PATCH", "HEAD"})
    if (m == k) return true;
  return false;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return std::string(s);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On failure errno is left for the caller's message.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  // Names match without regard to case, and the first of several equal headers wins.
  for (auto& [k, v] : headers)
    if (SameName(k, name)) return v;
  return std::nullopt;
}

// One request from Send to its callback. libcurl keeps raw pointers to this object, its error
// buffer and its request body, so it must stay at one address; the lists pass on the owning
// pointer and leave the object in place.
struct HttpSystem::Transfer {
  HttpRequestId id = 0;
  HttpRequest request;
  HttpCallback done;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::string statusLine;
  std::filesystem::path temp;  // the partial download, renamed over the target at success
  int fd = -1;
  bool writeFailed = false;
  std::string writeError;
  bool cancelled = false;

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    size_t n = size * count;
    if (t.fd >= 0) {
      if (!WriteAll(t.fd, data, n)) {
        // A short return makes libcurl report a failed transfer. This flag lets Finish tell a disk
        // error from a connection error.
        t.writeFailed = true;
        t.writeError = "cannot write " + t.request.file.string() + ": " + std::strerror(errno);
        return 0;  // aborts the transfer
      }
    } else {
      t.response.body.append(data, n);
    }
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {  // a new reply (after a redirect or an interim 100)
      t.statusLine = Trim(line);
      // Headers of an earlier reply are dropped, so the response keeps those of the last one only.
      t.response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      // The split is at the first colon, so "X-Time: 10:30" gives "X-Time" and "10:30". The blank
      // line that ends the headers has no colon and is skipped.
      t.response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
  }
};

// ---- static front ----

HttpRequestId Http::Send(HttpRequest request, HttpCallback done) {
  HttpSystem* s = HttpSystem::Get();
  if (!s) {
    Log::Error("a web request was made without a world; it is dropped");
    return 0;
  }
  return s->Send(std::move(request), std::move(done));
}

HttpRequestId Http::Get(std::string url, HttpCallback done, double timeout, HttpFields headers) {
  HttpRequest r;
  r.url = std::move(url);
  r.timeout = timeout;
  r.headers = std::move(headers);
  return Send(std::move(r), std::move(done));
}

HttpRequestId Http::GetFile(std::string url, std::filesystem::path file, HttpCallback done, double timeout,
                            HttpFields headers) {
  HttpRequest r;
  r.url = std::move(url);
  r.file = std::move(file);
  r.timeout = timeout;
  r.headers = std::move(headers);
  return Send(std::move(r), std::move(done));
}

HttpRequestId Http::Put(std::string url, std::string body, HttpFields headers, HttpCallback done, double timeout) {
  HttpRequest r;
  r.method = "PUT";
  r.url = std::move(url);
  r.body = std::move(body);
  r.headers = std::move(headers);
  r.timeout = timeout;
  return Send(std::move(r), std::move(done));
}

HttpRequestId Http::PostForm(std::string url, const HttpFields& fields, HttpCallback done, double timeout,
                             HttpFields headers) {
  HttpRequest r;
  r.method = "POST";
  r.url = std::move(url);
  r.body = EncodeForm(fields);
  r.headers = std::move(headers);
  // A Content-Type given by the caller takes precedence.
  if (!HasHeader(r.headers, "Content-Type"))
    r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  r.timeout = timeout;
  return Send(std::move(r), std::move(done));
}

bool Http::Cancel(HttpRequestId id) {
  World* w = World::Current();
  // This looks the system up without adding it, unlike HttpSystem::Get: with no system there is
  // nothing to cancel. IsPending, pendingCount and Wait do the same.
  HttpSystem* s = w ? w->GetSystem<HttpSystem>() : nullptr;
  return s && s->Cancel(id);
}

bool Http::IsPending(HttpRequestId id) {
  World* w = World::Current();
  HttpSystem* s = w ? w->GetSystem<HttpSystem>() : nullptr;
  return s && s->IsPending(id);
}

size_t Http::pendingCount() {
  World* w = World::Current();
  HttpSystem* s = w ? w->GetSystem<HttpSystem>() : nullptr;
  return s ? s->pendingCount() : 0;
}

void Http::Wait(int maxMilliseconds) {
  World* w = World::Current();
  if (HttpSystem* s = w ? w->GetSystem<HttpSystem>() : nullptr) s->Wait(maxMilliseconds);
}

// Works on bytes, not characters: a space becomes %20, and a UTF-8 é (bytes C3 A9) becomes %C3%A9.
std::string Http::Encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // The high four bits come first: C3 gives index 12, "C", then index 3, "3". The unsigned
      // byte keeps both indexes within 0 to 15.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string Http::EncodeForm(const HttpFields& fields) {
  std::string out;
  for (auto& [k, v] : fields) {
    // Even a field with an empty name and value adds "=", so empty output means that this is the
    // first field.
    if (!out.empty()) out.push_back('&');
    out += Encode(k);
    out.push_back('=');
    out += Encode(v);
  }
  return out;
}

std::string Http::WithQuery(std::string url, const HttpFields& fields) {
  if (fields.empty()) return url;
  // Adding k=v turns "p" into "p?k=v", "p?" into "p?k=v" and "p?x=1" into "p?x=1&k=v".
  if (url.find('?') == std::string::npos)
    url.push_back('?');
  else if (url.back() != '?' && url.back() != '&')
    url.push_back('&');
  return url + EncodeForm(fields);
}

// ---- system ----

HttpSystem* HttpSystem::Get() {
  World* w = World::Current();
  if (!w) return nullptr;
  if (HttpSystem* s = w->GetSystem<HttpSystem>()) return s;
  return &w->AddSystem<HttpSystem>(kOrder);
}

HttpSystem::HttpSystem() {
  GlobalInit();
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("cannot start the web request layer");
}

HttpSystem::~HttpSystem() {
  // Each easy handle must leave the multi handle before that is cleaned up. Callbacks of requests
  // still waiting are dropped without being called.
  for (auto& [id, t] : active_) Discard(*t);
  active_.clear();
  done_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Failures found here also return a usable id and reach the callback in a later OnUpdate, so the
// callback does not run inside Send and the caller has one path for errors.
HttpRequestId HttpSystem::Send(HttpRequest request, HttpCallback done) {
  auto t = std::make_unique<Transfer>();
  t->id = gNextId++;
  t->request = std::move(request);
  t->done = std::move(done);
  HttpRequestId id = t->id;
  HttpRequest& r = t->request;

  // This moves the transfer into done_, leaving t empty, so each use must return at once. Whatever
  // has to be released is discarded before the call.
  auto fail = [&](std::string why) {
    t->response.result = HttpResult::DataProcessingError;
    t->response.error = std::move(why);
    done_.push_back(std::move(t));
    return id;
  };
  if (!multi_) return fail("the web request layer is not available");
  if (r.url.empty()) return fail("no address");
  if (!KnownMethod(r.method)) return fail("unsupported method " + r.method);
  if (!std::all_of(r.headers.begin(), r.headers.end(), ValidHeader)) return fail("malformed header");
  if (r.url.find_first_of("\r\n", 0) != std::string::npos || r.url.find('\0') != std::string::npos)
    return fail("malformed address");

  if (!r.file.empty()) {
    std::error_code ec;
    std::filesystem::path dir = r.file.parent_path().empty() ? std::filesystem::path(".") : r.file.parent_path();
    // An error here is not examined, because the open below then fails and supplies the message.
    std::filesystem::create_directories(dir, ec);
    // The temporary file lies in the target's directory so that the rename stays on one file
    // system, and the id keeps parallel downloads apart. For map.bin and id 7 the name is
    // .map.bin.7.part.
    t->temp = dir / ("." + r.file.filename().string() + "." + std::to_string(id) + ".part");
    t->fd = ::open(t->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Discard is not called here: O_EXCL also fails when the name exists, and Discard would then
    // delete a file this transfer did not make.
    if (t->fd < 0) return fail("cannot write " + r.file.string() + ": " + std::strerror(errno));
  }

  CURL* e = curl_easy_init();
  if (!e) {
    Discard(*t);
    return fail("cannot make a web request");
  }
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // Collect gets from a finished handle back to its transfer through this pointer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Keeps libcurl from using signals for its timeouts, as they would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Only web addresses: an address handed over by a server cannot reach local files or other services.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // With zero or fewer redirects allowed, a 3xx reply is the final one, and Finish counts it as a
  // success because its status is below 400.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(r.maxRedirects, 0)));
  double timeout = r.timeout > 0 ? r.timeout : HttpRequest::kDefaultTimeout;
  // libcurl reads 0 as no limit, so a tiny timeout such as 0.0004 s, which truncates to 0, is
  // raised to 1 ms. The limit covers the whole transfer, redirects included.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout * 1000.0)));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());

  // PUT, POST and PATCH send a body even when it is empty; DELETE sends one only when there is
  // something in it.
  bool withBody = r.method == "PUT" || r.method == "POST" || r.method == "PATCH" ||
                  (r.method == "DELETE" && !r.body.empty());
  if (r.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (r.method == "HEAD") {
    // NOBODY also tells libcurl not to wait for a body, which setting the method name alone would
    // not do.
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    if (r.method == "POST")
      curl_easy_setopt(e, CURLOPT_POST, 1L);
    else
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  if (withBody) {
    // The explicit size lets the body contain zero bytes. POSTFIELDS keeps the pointer without
    // copying, so the string must stay unchanged in the transfer until the handle is gone.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  }
  for (auto& [k, v] : r.headers) {
    std::string line = v.empty() ? k + ";" : k + ": " + v;  // "Name;" sends a header with no value
    t->headerList = curl_slist_append(t->headerList, line.c_str());
  }
  // A name with nothing after the colon removes the header libcurl would add itself. Without
  // Expect, a larger body is sent without first waiting for a 100 reply.
  t->headerList = curl_slist_append(t->headerList, "Expect:");
  if (withBody && !HasHeader(r.headers, "Content-Type"))  // no made-up form type for other bodies
    t->headerList = curl_slist_append(t->headerList, "Content-Type:");
  // The list is not copied, so it is freed in Discard only after the handle.
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    Discard(*t);
    return fail("cannot start a web request");
  }
  // Nothing has been sent yet: the transfer starts moving at the next Perform.
  active_.emplace(id, std::move(t));
  return id;
}

// Releases whatever the transfer still holds and resets each member, so it works on a half-built
// transfer and can be repeated. The handle leaves the multi handle before its cleanup.
void HttpSystem::Discard(Transfer& t) {
  if (t.easy) {
    if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  if (t.headerList) curl_slist_free_all(t.headerList);
  t.headerList = nullptr;
  if (t.fd >= 0) ::close(t.fd);
  t.fd = -1;
  if (!t.temp.empty()) {
    std::error_code ec;
    std::filesystem::remove(t.temp, ec);
    t.temp.clear();
  }
}

void HttpSystem::Finish(Transfer& t, int code) {
  HttpResponse& res = t.response;
  long status = 0;
  // The status stays 0 when no reply arrived.
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  res.status = status;
  // libcurl counts a 404 as a completed transfer, so the status decides. The error is then the
  // server's status line, or "HTTP 404" if none was kept.
  if (code == CURLE_OK && status >= 400) {
    res.result = HttpResult::ProtocolError;
    res.error = !t.statusLine.empty() ? t.statusLine : "HTTP " + std::to_string(status);
  } else if (code == CURLE_OK) {
    res.result = HttpResult::Success;
  } else if (t.writeFailed) {
    res.result = HttpResult::DataProcessingError;
    res.error = t.writeError;
  } else {
    res.result = HttpResult::ConnectionError;
    // The buffer holds details of this failure when libcurl wrote some; otherwise the general text
    // for the code is used.
    res.error = t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(code));
  }

  if (t.fd >= 0) {
    // On an error status the file holds the server's error page, so it is not stored and Discard
    // removes it.
    if (res.ok()) {
      int fd = t.fd;
      // Ownership passes to the local variable, so Discard does not close the descriptor a second
      // time.
      t.fd = -1;
      // The data is flushed before the rename, so that after a crash the target's name does not
      // lead to a half-written file.
      bool stored = ::fsync(fd) == 0;
      // close stands first in the condition so that it runs even when fsync failed.
      stored = ::close(fd) == 0 && stored;
      if (stored && ::rename(t.temp.c_str(), t.request.file.c_str()) == 0) {
        t.temp.clear();
        std::filesystem::path dir = t.request.file.parent_path().empty() ? "." : t.request.file.parent_path();
        // Flushing the directory makes the rename itself durable. This is a best effort: a failure
        // here does not change the result.
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
          ::fsync(dfd);
          ::close(dfd);
        }
        res.file = t.request.file;
      } else {
        res.result = HttpResult::DataProcessingError;
        res.error = "cannot store " + t.request.file.string() + ": " + std::strerror(errno);
      }
    }
    res.body.clear();
  }
  Discard(t);  // removes what is left of a failed download
}

void HttpSystem::Collect() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    auto it = active_.find(t->id);
    if (it == active_.end()) continue;
    // The result code is passed by value because Finish destroys the handle, after which msg may
    // no longer be read.
    Finish(*t, msg->data.result);
    done_.push_back(std::move(it->second));
    active_.erase(it);
  }
}

// Does not block: it moves what is ready and collects what has ended.
void HttpSystem::Perform() {
  if (!multi_ || active_.empty()) return;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  Collect();
}

// Returns as soon as there is activity or the time is up, so it may have to be called again. It
// calls no callbacks; those wait for OnUpdate.
void HttpSystem::Wait(int maxMilliseconds) {
  if (!multi_ || active_.empty()) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, std::max(0, maxMilliseconds), nullptr);
  Perform();
}

void HttpSystem::OnUpdate() {
  Perform();
  if (done_.empty()) return;
  // Callbacks may start or cancel requests: those started now finish in a later frame, and one that
  // is cancelled by an earlier callback of this batch is not called.
  delivering_.swap(done_);
  for (size_t i = 0; i < delivering_.size(); ++i) {
    Transfer& t = *delivering_[i];
    if (t.cancelled || !t.done) continue;
    // Set before the call, so inside its own callback a request is no longer pending and
    // cancelling it returns false.
    t.cancelled = true;  // delivered: no longer pending
    HttpCallback done = std::move(t.done);
    done(t.response);
  }
  delivering_.clear();
}

// A running transfer is stopped and its partial file removed at once. A finished one is only
// marked, because OnUpdate may be walking delivering_ at that moment, and a file it has already
// stored stays in place.
bool HttpSystem::Cancel(HttpRequestId id) {
  if (auto it = active_.find(id); it != active_.end()) {
    Discard(*it->second);
    active_.erase(it);
    return true;
  }
  for (auto* list : {&done_, &delivering_})
    for (auto& t : *list)
      if (t->id == id && !t->cancelled) {
        t->cancelled = true;
        return true;
      }
  return false;
}

// A request that has finished but not yet been delivered still counts as pending.
bool HttpSystem::IsPending(HttpRequestId id) const {
  if (active_.count(id)) return true;
  for (auto* list : {&done_, &delivering_})
    for (auto& t : *list)
      if (t->id == id && !t->cancelled) return true;
  return false;
}

size_t HttpSystem::pendingCount() const {
  size_t n = active_.size();
  // Adds 1 for each transfer not cancelled or delivered: two active, one waiting in done_ and one
  // already called back give 3.
  for (auto* list : {&done_, &delivering_})
    for (auto& t : *list) n += !t->cancelled;
  return n;
}

}  // namespace engine
