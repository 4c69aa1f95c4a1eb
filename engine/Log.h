#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Log lines with per-area switches and an error channel. An area's lines are written only while the
/// area is switched on (all areas are on until switched off); errors and warnings are always written.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view area, std::string_view text)>;

  /// An informational line of an area ("" is the general area).
  static void Info(std::string_view area, std::string_view text);
  static void Info(std::string_view text) { Info("", text); }
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  static void SetAreaEnabled(std::string_view area, bool on);
  static bool IsAreaEnabled(std::string_view area);
  /// Switches every area back on and forgets the switches.
  static void ResetAreas();

  /// Adds a receiver of every written line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Turns the standard-error output on or off (tests keep it quiet).
  static void SetStderr(bool on);
};

/// Collects the lines written while it lives (for tests and the headless driver).
class LogCapture {
 public:
  struct Line { Log::Level level; std::string area, text; };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<Line>& lines() const { return lines_; }
  int CountErrors() const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }
 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
