/*
 * Exercises the Http client over real loopback sockets, plus its percent-encoding helpers, which
 * need no server. The usual path is that a test starts a request with an Outcome's callback, then
 * StepUntil alternates Http::Wait, where transfers progress, with World::Step, where callbacks are
 * delivered, until the Outcome is filled. TestServer answers on its own thread, so what its
 * handlers record reaches the test as a copy taken under a mutex. Outcome callbacks hold a raw
 * pointer to their Outcome, so it has to stay in place until its request is delivered, cancelled
 * or abandoned with the World.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/net/Http.h"

using namespace engine;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

/// A local server on 127.0.0.1 at an ephemeral port, with the routes the tests need. "/slow" holds
/// its reply until the server is released (at the latest after 5 s), so no test waits on it long.
class TestServer {
 public:
  // What the recording routes last received. Each recorded request overwrites the strings and
  // params, while count keeps adding up, so a test can tell a fresh record from a stale one.
  struct Seen {
    std::string method, body, contentType, apiKey;
    httplib::Params params;
    int count = 0;
  };

  TestServer() {
    svr_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("hello world", "text/plain");
    });
    svr_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    svr_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    svr_.Get("/blob", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(Blob(), "application/octet-stream");
    });
    svr_.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    // wait_for gives up the mutex while it sleeps, so recording handlers and seen() are not
    // blocked by a held reply. The predicate is tested first, so a request arriving after the
    // release is answered without waiting.
    svr_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, 5s, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    // One handler serves three routes and picks the status by path: /fail records the request and
    // then answers 500, the others answer 201. The lock is needed because handlers run on the
    // server's threads while the test calls seen().
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      seen_.method = req.method;
      seen_.body = req.body;
      seen_.contentType = req.get_header_value("Content-Type");
      seen_.apiKey = req.get_header_value("x-api-key");
      seen_.params = req.params;
      ++seen_.count;
      res.status = req.path == "/fail" ? 500 : 201;
      res.set_content("stored", "text/plain");
    };
    svr_.Put("/events", record);
    svr_.Put("/fail", record);
    svr_.Post("/form", record);
    // Binding happens before the thread starts, so port_ is already final when the listener runs
    // and when a test first calls Url().
    port_ = svr_.bind_to_any_port("127.0.0.1");
    // The loop after this holds the constructor until the server is running, so a test can connect
    // at once and the destructor's stop() does not come before the listener is up.
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running()) std::this_thread::sleep_for(1ms);
  }
  // The order matters: held /slow handlers are released first, then the listener is stopped, then
  // its thread is joined. Without the release, shutdown could wait up to 5 s for a sleeping
  // handler. The members the handlers use are destroyed after the join.
  ~TestServer() {
    {
      // The flag changes under the mutex so that a handler between testing its predicate and going
      // to sleep cannot miss the notification.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    svr_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  Seen seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // 256 KiB of repeatable bytes, zero bytes included, so truncation or text handling would show up
  // in a comparison. Byte i is bits 24 to 31 of the product: i = 0 gives 0x00, i = 1 gives 0x9E, i
  // = 2 gives 0x3C. The static is built once, even if the server thread and the test ask for it
  // together.
  static const std::string& Blob() {
    static const std::string blob = [] {
      std::string b(256 * 1024, '\0');
      for (size_t i = 0; i < b.size(); ++i) b[i] = char((i * 2654435761u) >> 24);
      return b;
    }();
    return blob;
  }

 private:
  httplib::Server svr_;
  int port_ = 0;
  std::thread thread_;
  // Guards release_ and seen_, which the test thread and the server's handler threads share.
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  Seen seen_;
};

/// A port on 127.0.0.1 that refuses connections: bound, never listening, held while the object lives.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The chosen port is known only after the bind, so getsockname reads it back into the same
    // struct, in network byte order, hence the ntohs.
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// Steps the world (waiting on the transfers between frames) until `done` holds; false after
/// `seconds` of real time.
bool StepUntil(World& w, const std::function<bool()>& done, double seconds = 5) {
  // The limit runs on the steady clock, not on world time, which moves 1/60 s per step however
  // long the wait took.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the deadline and before the first step, so one that already
  // holds returns true without stepping the world.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Http::Wait(10);
    w.Step(1.0 / 60.0);
  }
  return true;
}

/// One request's outcome, filled by its callback.
struct Outcome {
  // A copy, so the test can inspect the response after the callback has returned. It stays empty
  // until then.
  std::optional<HttpResponse> response;
  // A count rather than a flag, so a repeated or unwanted delivery can be seen.
  int calls = 0;
  HttpCallback Callback() {
    return [this](const HttpResponse& r) {
      response = r;
      ++calls;
    };
  }
  bool done() const { return calls > 0; }
};

// A scratch folder named by process id, so test processes running side by side do not collide. It
// is cleared before and after but not created, which lets a test check that a download makes its
// own folders. Two alive at once in one process would share the same path.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("http-test-" + std::to_string(::getpid()));
  TempDir() { fs::remove_all(path); }
  ~TempDir() { fs::remove_all(path); }
  // Lists regular files at any depth, relative to the folder. A missing folder gives an empty
  // list, since the iterator would throw on it, and the sort makes comparisons independent of
  // directory order.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    if (fs::exists(path))
      for (auto& e : fs::recursive_directory_iterator(path))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), path).string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace

TEST(Http, GetIntoMemoryGivesStatusBodyAndHeadersAndFollowsRedirects) {
  TestServer server;
  World w;
  for (const char* path : {"/hello", "/moved"}) {
    Outcome out;
    Http::Get(server.Url(path), out.Callback());
    // ASSERT rather than EXPECT: after a time-out the response is still empty and must not be
    // dereferenced.
    ASSERT_TRUE(StepUntil(w, [&] { return out.done(); })) << path;
    const HttpResponse& r = *out.response;
    EXPECT_TRUE(r.ok()) << path << ": " << r.error;
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello world");
    EXPECT_EQ(r.Header("x-reply"), "yes");  // names compare without case; the redirect's headers are gone
    EXPECT_FALSE(r.Header("Location"));
    EXPECT_EQ(r.error, "");
  }
}

TEST(Http, GetIntoFileAppearsWholeOrNotAtAll) {
  TestServer server;
  RefusingPort refusing;
  TempDir dir;
  World w;
  fs::path target = dir.path / "cache/creatives/ad.bin";  // missing folders are made

  Outcome ok;
  Http::GetFile(server.Url("/blob"), target, ok.Callback());
  ASSERT_TRUE(StepUntil(w, [&] { return ok.done(); }));
  EXPECT_TRUE(ok.response->ok()) << ok.response->error;
  EXPECT_EQ(ok.response->file, target);
  EXPECT_EQ(ok.response->body, "");
  EXPECT_EQ(ReadFileText(target), TestServer::Blob());
  // Listing the whole folder also catches a temporary file left beside the target.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"cache/creatives/ad.bin"});

  // Failures leave the earlier file as it was and nothing beside it.
  struct Case {
    std::string url;
    HttpResult result;
  } cases[] = {{server.Url("/boom"), HttpResult::ProtocolError}, {refusing.Url("/blob"), HttpResult::ConnectionError}};
  // Both cases aim at the file already downloaded. /boom does send a body, which must not replace
  // the old contents, and the refused connection sends nothing.
  for (const Case& c : cases) {
    Outcome out;
    Http::GetFile(c.url, target, out.Callback());
    ASSERT_TRUE(StepUntil(w, [&] { return out.done(); })) << c.url;
    EXPECT_EQ(out.response->result, c.result) << c.url;
    EXPECT_EQ(out.response->file, fs::path()) << c.url;
    EXPECT_EQ(out.response->body, "") << c.url;
    EXPECT_EQ(ReadFileText(target), TestServer::Blob()) << c.url;
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"cache/creatives/ad.bin"}) << c.url;
  }
  // A failed first download leaves no file at all.
  Outcome none;
  Http::GetFile(server.Url("/boom"), dir.path / "other.bin", none.Callback());
  ASSERT_TRUE(StepUntil(w, [&] { return none.done(); }));
  EXPECT_FALSE(fs::exists(dir.path / "other.bin"));
}

TEST(Http, PutSendsTheBodyAndHeaders) {
  TestServer server;
  World w;
  Outcome out;
  std::string body = R"({"ev_name":"level_start","params":[]})";
  Http::Put(server.Url("/events"), body, {{"Content-Type", "application/json"}, {"x-api-key", "k-123"}},
            out.Callback());
  ASSERT_TRUE(StepUntil(w, [&] { return out.done(); }));
  EXPECT_TRUE(out.response->ok()) << out.response->error;
  EXPECT_EQ(out.response->status, 201);
  EXPECT_EQ(out.response->body, "stored");
  TestServer::Seen seen = server.seen();
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.body, body);
  EXPECT_EQ(seen.contentType, "application/json");
  EXPECT_EQ(seen.apiKey, "k-123");

  // Without a given type a PUT body is not passed off as a form; an empty body is still a PUT.
  Outcome bare;
  Http::Put(server.Url("/events"), "", {}, bare.Callback());
  ASSERT_TRUE(StepUntil(w, [&] { return bare.done(); }));
  EXPECT_TRUE(bare.response->ok()) << bare.response->error;
  seen = server.seen();
  // A count of 2 proves that the fields checked next come from the second PUT and not from the
  // first one's record.
  EXPECT_EQ(seen.count, 2);
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.contentType, "");
  EXPECT_EQ(seen.body, "");
}

TEST(Http, FormPostEncodesEveryReservedByte) {
  TestServer server;
  World w;
  // The values mix quotes, separators and multi-byte UTF-8. In "mixed", é becomes %C3%A9, the
  // space %20 and the plus %2B. A plus left as it is would be decoded to a space by the server.
  HttpFields fields = {{"packet_param", R"({"game_index": "7", "game_version": "1.0 b&c=d"})"},
                       {"mixed", "é✓ a+b/?#%"},
                       {"empty", ""}};
  Outcome out;
  Http::PostForm(server.Url("/form"), fields, out.Callback());
  ASSERT_TRUE(StepUntil(w, [&] { return out.done(); }));
  EXPECT_TRUE(out.response->ok()) << out.response->error;
  TestServer::Seen seen = server.seen();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.body,
            "packet_param=%7B%22game_index%22%3A%20%227%22%2C%20%22game_version%22%3A%20%221.0%20b%26c%3Dd%22%7D"
            "&mixed=%C3%A9%E2%9C%93%20a%2Bb%2F%3F%23%25&empty=");
  for (auto& [k, v] : fields) {
    auto it = seen.params.find(k);
    ASSERT_NE(it, seen.params.end()) << k;
    EXPECT_EQ(it->second, v) << k;  // arrives intact after the server's decoding
  }
}

TEST(Http, FailuresReachTheCallbackWithTheirKind) {
  TestServer server;
  RefusingPort refusing;
  World w;
  // Collects the log lines of the failing requests for the search at the end. Stderr output is off
  // in the meantime and is switched back on there.
  LogCapture log;
  Log::SetStderr(false);
  struct Case {
    const char* name;
    HttpRequest request;
    HttpResult result;
    // 0 where no HTTP reply arrived. The endless redirect keeps 302, the status of the last reply
    // it got.
    long status;
  };
  auto req = [](std::string method, std::string url, HttpFields headers = {}, std::string body = "") {
    HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    r.headers = std::move(headers);
    r.body = std::move(body);
    return r;
  };
  Case cases[] = {
      {"error status", req("GET", server.Url("/boom")), HttpResult::ProtocolError, 500},
      {"error status of a PUT with a key", req("PUT", server.Url("/fail"), {{"x-api-key", "SECRET-KEY"}}, "SECRET-BODY"),
       HttpResult::ProtocolError, 500},
      {"refused connection", req("PUT", refusing.Url("/x"), {{"x-api-key", "SECRET-KEY"}}, "SECRET-BODY"),
       HttpResult::ConnectionError, 0},
      {"endless redirects", req("GET", server.Url("/loop")), HttpResult::ConnectionError, 302},
      {"a scheme other than http(s)", req("GET", "file:///etc/hostname"), HttpResult::ConnectionError, 0},
      {"a header that would add lines", req("GET", server.Url("/hello"), {{"X-A", "1\r\nX-Injected: 2"}}),
       HttpResult::DataProcessingError, 0},
      {"an unknown method", req("BREW", server.Url("/hello")), HttpResult::DataProcessingError, 0},
      {"no address", req("GET", ""), HttpResult::DataProcessingError, 0},
  };
  for (Case& c : cases) {
    Outcome out;
    HttpRequestId id = Http::Send(c.request, out.Callback());
    // Requests that cannot be sent at all, such as one with no address, still get an id, stay
    // pending and fail through the callback in a frame, just like network failures.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(out.done()) << c.name << ": called before a frame";
    EXPECT_TRUE(Http::IsPending(id)) << c.name;
    ASSERT_TRUE(StepUntil(w, [&] { return out.done(); })) << c.name;
    EXPECT_FALSE(Http::IsPending(id)) << c.name;
    const HttpResponse& r = *out.response;
    EXPECT_EQ(r.result, c.result) << c.name << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_FALSE(r.ok()) << c.name;
  }
  // /boom and /loop are answered too, but their handlers record nothing, so the 1 is the PUT to
  // /fail. A silent retry of it would make this 2.
  EXPECT_EQ(server.seen().count, 1);  // only the PUT with the key reached the server
  for (auto& line : log.lines()) {
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("X-Injected"), std::string::npos) << line.text;
  }
  Log::SetStderr(true);
}

TEST(Http, AnErrorStatusKeepsTheReplyBody) {
  TestServer server;
  World w;
  Outcome out;
  Http::Get(server.Url("/boom"), out.Callback());
  ASSERT_TRUE(StepUntil(w, [&] { return out.done(); }));
  // Unlike a download to a file, where an error reply leaves the body empty.
  EXPECT_EQ(out.response->body, "boom");
  EXPECT_NE(out.response->error.find("500"), std::string::npos) << out.response->error;
}

TEST(Http, ATimeOutEndsASlowRequest) {
  TestServer server;
  World w;
  Outcome out;
  auto start = std::chrono::steady_clock::now();
  Http::Get(server.Url("/slow"), out.Callback(), 0.3);
  // The limit of 4 s lies below the server's 5 s hold, so the late reply itself cannot end this
  // wait.
  ASSERT_TRUE(StepUntil(w, [&] { return out.done(); }, 4));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(out.response->result, HttpResult::ConnectionError);
  EXPECT_FALSE(out.response->error.empty());
  // Slightly under the requested 0.3 s to allow for timer rounding. The upper bound shows that the
  // time-out, not the server, ended the request.
  EXPECT_GE(took, 0.29);
  EXPECT_LT(took, 3.0);
}

namespace {
/// Marks the part of World::Step between the first and the last system hook.
struct StepMarker : System {
  // Shared by two instances: the one with begin set raises the flag at the start of the frame, the
  // other lowers it at the end.
  bool* inside;
  bool begin;
  StepMarker(bool* f, bool b) : inside(f), begin(b) {}
  void OnBeginFrame() override {
    if (begin) *inside = true;
  }
  void OnEndOfFrame() override {
    if (!begin) *inside = false;
  }
};
}  // namespace

TEST(Http, CallbacksRunOnlyInsideWorldStep) {
  TestServer server;
  World w;
  bool inStep = false;
  w.AddSystem<StepMarker>(0, &inStep, true);
  w.AddSystem<StepMarker>(10000, &inStep, false);
  int calls = 0;
  bool calledInStep = false;
  // Starts at -1 so that the frame 0 expected below can come only from the callback.
  int64_t frame = -1;
  HttpRequestId id = Http::Get(server.Url("/hello"), [&](const HttpResponse& r) {
    ++calls;
    calledInStep = inStep;
    frame = w.clock().frameCount();
    EXPECT_TRUE(r.ok());
  });
  // The transfer runs to its end while waiting, but its callback waits for the frame loop.
  for (int i = 0; i < 30; ++i) Http::Wait(10);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Http::IsPending(id));
  w.Step(1.0 / 60.0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(calledInStep);
  // Waiting does not advance the clock, so delivery falls in the world's first step.
  EXPECT_EQ(frame, 0);
  EXPECT_FALSE(Http::IsPending(id));
  w.Advance(0.1);
  EXPECT_EQ(calls, 1);

  // A request started inside a callback finishes in a later frame.
  Outcome second;
  Http::Get(server.Url("/hello"), [&](const HttpResponse&) { Http::Get(server.Url("/hello"), second.Callback()); });
  ASSERT_TRUE(StepUntil(w, [&] { return Http::pendingCount() == 1 && !second.done(); }));
  ASSERT_TRUE(StepUntil(w, [&] { return second.done(); }));
}

TEST(Http, CancelDropsTheCallbackAndThePartialFile) {
  TestServer server;
  TempDir dir;
  // Declared outside the world's block, so the pointers in their callbacks stay valid while the
  // World is destroyed and the counts can be checked afterwards.
  Outcome cancelled, kept;
  {
    World w;
    HttpRequestId id = Http::GetFile(server.Url("/slow"), dir.path / "slow.bin", cancelled.Callback());
    for (int i = 0; i < 10; ++i) Http::Wait(10), w.Step(1.0 / 60.0);
    EXPECT_FALSE(dir.Files().empty());  // the partial download exists while the request runs
    EXPECT_TRUE(Http::Cancel(id));
    EXPECT_FALSE(Http::Cancel(id));
    EXPECT_FALSE(Http::IsPending(id));
    // Checked with no step in between: the cancel itself removes the partial file.
    EXPECT_TRUE(dir.Files().empty());

    // Finished but not yet delivered: a cancel still drops the callback.
    HttpRequestId done = Http::Get(server.Url("/hello"), cancelled.Callback());
    for (int i = 0; i < 30; ++i) Http::Wait(10);
    EXPECT_TRUE(Http::Cancel(done));
    // Runs further frames, in which a callback that survived the cancel would be delivered.
    w.Advance(0.2);
    EXPECT_EQ(cancelled.calls, 0);

    // The end of the world abandons what is still running.
    Http::GetFile(server.Url("/slow"), dir.path / "left.bin", kept.Callback());
    for (int i = 0; i < 10; ++i) Http::Wait(10), w.Step(1.0 / 60.0);
    // Just the last download: both earlier requests were cancelled and no longer count.
    EXPECT_EQ(Http::pendingCount(), 1u);
  }
  EXPECT_EQ(kept.calls, 0);
  // The server is still holding its reply here, so the file is gone because the World ended, not
  // because the transfer finished.
  EXPECT_TRUE(dir.Files().empty());
}

TEST(Http, EncodingFollowsRfc3986) {
  // The last row gives its length, 3, explicitly: its first byte is zero, and a string built from
  // the bare literal would be empty.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"&=+?/#%", "%26%3D%2B%3F%2F%23%25"},
      {"Galaxy S10 & co", "Galaxy%20S10%20%26%20co"},
      {"é", "%C3%A9"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Http::Encode(c.in), c.out) << c.in;
  EXPECT_EQ(Http::EncodeForm({{"a", "1"}, {"b c", "x&y"}}), "a=1&b%20c=x%26y");
  // No fields, no question mark.
  EXPECT_EQ(Http::WithQuery("https://h/v1/session", {}), "https://h/v1/session");
  EXPECT_EQ(Http::WithQuery("https://h/v1/session", {{"key", "k"}, {"user_id", "u 1"}}),
            "https://h/v1/session?key=k&user_id=u%201");
  // The address already has a query, so the new field is joined with an ampersand instead of a
  // second question mark.
  EXPECT_EQ(Http::WithQuery("https://h/p?x=1", {{"y", "2"}}), "https://h/p?x=1&y=2");
}

TEST(Http, AnUnverifiedTlsPeerIsRefused) {
  TempDir dir;
  fs::create_directories(dir.path);
  std::string cert = (dir.path / "cert.pem").string(), key = (dir.path / "key.pem").string();
  // A self-signed certificate whose name matches the address, so what is left to object to is that
  // nobody trusted signed it. The key is written without a passphrase so the server can load it
  // unattended.
  std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
                     "/CN=127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
  httplib::SSLServer svr(cert.c_str(), key.c_str());
  ASSERT_TRUE(svr.is_valid());
  svr.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  int port = svr.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { svr.listen_after_bind(); });
  while (!svr.is_running()) std::this_thread::sleep_for(1ms);

  World w;
  Outcome out;
  Http::Get("https://127.0.0.1:" + std::to_string(port) + "/hello", out.Callback(), 5);
  // The result is kept and asserted only after the join. A failed ASSERT returns from the test,
  // and destroying a thread that is still joinable would terminate the process.
  bool finished = StepUntil(w, [&] { return out.done(); });
  svr.stop();
  thread.join();
  ASSERT_TRUE(finished);
  // The handshake fails before any HTTP exchange, so it counts as a connection error and none of
  // the reply's body may arrive.
  EXPECT_EQ(out.response->result, HttpResult::ConnectionError);
  EXPECT_EQ(out.response->body, "");
  EXPECT_NE(out.response->error.find("certificate"), std::string::npos) << out.response->error << " status " << out.response->status << " body " << out.response->body;
}
