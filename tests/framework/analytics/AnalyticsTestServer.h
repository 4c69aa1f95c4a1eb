#pragma once
// A local endpoint on 127.0.0.1 for the analytics and consent tests, and helpers that drive the world
// while requests are in flight.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "engine/net/Http.h"

namespace analytics_test {

using namespace std::chrono_literals;

/// Records every request to "/events" (PUT) and "/form" (POST) and answers each with the next scripted
/// status (201 when the script is empty) and body. "/held" keeps its reply until the server is
/// released or stopped (at the latest after 5 s).
class TestServer {
 public:
  struct Seen {
    std::string method, path, body, contentType, apiKey;
    httplib::Params params;
  };
  struct Reply {
    int status = 201;
    std::string body = "{\"status\":\"ok\",\"error\":\"\"}";
  };

  TestServer() {
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      seen_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"),
                       req.get_header_value("x-api-key"), req.params});
      Reply reply;
      if (!script_.empty()) {
        reply = script_.front();
        script_.pop_front();
      }
      res.status = reply.status;
      if (reply.status >= 300 && reply.status < 400) res.set_header("Location", "/events");
      if (reply.status != 204) res.set_content(reply.body, "application/json");  // 204 has no body
    };
    svr_.Put("/events", record);
    svr_.Post("/integration-backend/Api/CommonConfig.php", record);
    auto hold = [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.path, req.body, "", "", {}});
      }
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, 5s, [this] { return release_; });
      res.set_content("{}", "application/json");
    };
    svr_.Put("/held", hold);
    svr_.set_keep_alive_timeout(1);  // a stopping server waits this long for idle connections
    port_ = svr_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~TestServer() {
    Release();
    svr_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Script(std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    script_.assign(replies.begin(), replies.end());
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  size_t count() {
    std::lock_guard lock(mutex_);
    return seen_.size();
  }

 private:
  httplib::Server svr_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::deque<Reply> script_;
  std::vector<Seen> seen_;
};

/// Steps the world in frames of `frame` seconds (waiting on the transfers between them) until `done`
/// holds; false when it still does not after 10 s of real time (a hung test fails instead of hanging).
inline bool StepUntil(engine::World& w, const std::function<bool()>& done, double frame = 1.0 / 60.0) {
  auto end = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine::Http::Wait(5);
    w.Step(frame);
  }
  return true;
}

/// Advances the world's game time by `seconds` in frames of at most 0.25 s.
inline void Advance(engine::World& w, double seconds) {
  const double target = w.clock().time() + seconds;
  while (w.clock().time() + 1e-9 < target) w.Step(std::min(0.25, target - w.clock().time()));
}

}  // namespace analytics_test
