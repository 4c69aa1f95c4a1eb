#pragma once
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace Zorvane::Util {

/// The framework's log facade: one line to the engine's log at the level the name gives. The format
/// variants fill "{0}", "{1}"... with their arguments first; the exception variants write the
/// exception's message as an error. The Debug variants write the same lines.
class Log {
 public:
  static void Info(std::string_view message) { engine::Log::Info(message); }
  template <class... Args>
  static void Info(std::string_view format, const Args&... args) {
    engine::Log::Info(Format(format, {ToText(args)...}));
  }
  static void Warning(std::string_view message) { engine::Log::Warning(message); }
  static void Error(std::string_view message) { engine::Log::Error(message); }
  template <class... Args>
  static void Error(std::string_view format, const Args&... args) {
    engine::Log::Error(Format(format, {ToText(args)...}));
  }
  static void Error(const std::exception& exception) { engine::Log::Error(exception.what()); }

  static void DebugInfo(std::string_view message) { Info(message); }
  template <class... Args>
  static void DebugInfo(std::string_view format, const Args&... args) {
    Info(format, args...);
  }
  static void DebugWarning(std::string_view message) { Warning(message); }
  static void DebugError(std::string_view message) { Error(message); }
  template <class... Args>
  static void DebugError(std::string_view format, const Args&... args) {
    Error(format, args...);
  }
  static void DebugError(const std::exception& exception) { Error(exception); }

  /// Replaces each "{N}" by the N-th argument; a "{N}" without argument stays as written.
  static std::string Format(std::string_view format, const std::vector<std::string>& args);

 private:
  template <class T>
  static std::string ToText(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }
};

}  // namespace Zorvane::Util
