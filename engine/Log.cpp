/*
 * Writes tagged lines to standard error and passes them to registered sinks. The switches, sinks
 * and output flag sit in one process-wide LogState behind one mutex; Info checks its area first,
 * while warnings and errors go straight to Write. LogCapture registers a sink that records lines
 * from its construction to its destruction.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  std::map<std::string, bool, std::less<>> areas;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool toStderr = true;
};
// A function-local static is built on first use, so logging works from other static initialisers
// too.
LogState& State() {
  static LogState s;
  return s;
}
void Write(Log::Level level, std::string_view area, std::string_view text) {
  auto& s = State();
  // Sinks are copied under the lock and called after it is released, so a sink may call AddSink or
  // RemoveSink without deadlocking on the non-recursive mutex.
  std::vector<Log::Sink> sinks;
  bool toStderr;
  {
    std::lock_guard lock(s.mutex);
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    toStderr = s.toStderr;
  }
  if (toStderr) {
    const char* tag = level == Log::Level::Error ? "error" : level == Log::Level::Warning ? "warning" : "info";
    if (area.empty())
      std::fprintf(stderr, "[%s] %.*s\n", tag, int(text.size()), text.data());
    else
      std::fprintf(stderr, "[%s:%.*s] %.*s\n", tag, int(area.size()), area.data(), int(text.size()), text.data());
  }
  for (auto& sink : sinks) sink(level, area, text);
}
}  // namespace

void Log::Info(std::string_view area, std::string_view text) {
  if (!IsAreaEnabled(area)) return;
  Write(Level::Info, area, text);
}
void Log::Warning(std::string_view text) { Write(Level::Warning, "", text); }
void Log::Error(std::string_view text) { Write(Level::Error, "", text); }

void Log::SetAreaEnabled(std::string_view area, bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.areas[std::string(area)] = on;
}
bool Log::IsAreaEnabled(std::string_view area) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.areas.find(area);
  // An area with no entry counts as on, which is why ResetAreas only has to clear the map.
  return it == s.areas.end() || it->second;
}
void Log::ResetAreas() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.areas.clear();
}
int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}
void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}
void Log::SetStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor must remove it, and copying is ruled
  // out.
  id_ = Log::AddSink([this](Log::Level l, std::string_view a, std::string_view t) {
    lines_.push_back({l, std::string(a), std::string(t)});
  });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
int LogCapture::CountErrors() const {
  int n = 0;
  for (auto& l : lines_) n += l.level == Log::Level::Error;
  return n;
}
bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
