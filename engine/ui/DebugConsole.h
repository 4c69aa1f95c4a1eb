#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

/// The in-game debug console of test builds: a registry of named commands and a one-line input that a
/// tester opens on the device. The BackQuote key opens the line at the bottom of the screen; typed
/// text goes into it, Backspace takes the last character off, Return runs it and Escape closes it.
/// While the line is open it has the keyboard, so Escape is not also the game's Back key.
///
/// A command line is a command name and, for a command that takes a number, one whole number (32-bit).
/// A missing, extra, non-integer or out-of-range argument prints the command's usage and runs nothing.
/// "help" lists the commands with their descriptions.
class DebugConsole : public Component {
 public:
  static constexpr const char* kObjectName = "DebugConsole";

  /// What a command line did: whether a command ran, and the text it printed (lines joined by '\n').
  struct Result {
    bool ok = false;
    std::string out;
  };

  /// The console of the current world: the one on the object "DebugConsole", else a new such object,
  /// kept across scene loads. nullptr without a world.
  static DebugConsole* Instance();

  /// Registers a command without argument (replacing one of the same name).
  void RegisterCommand(std::string name, std::string description, std::function<void()> action);
  /// Registers a command taking one whole number in [minimum, maximum].
  void RegisterCommand(std::string name, std::string description, std::function<void(int)> action,
                       int minimum = INT32_MIN_VALUE, int maximum = INT32_MAX_VALUE);
  bool HasCommand(std::string_view name) const;
  /// The command names, in registration order ("help" is built in and not listed).
  std::vector<std::string> CommandNames() const;

  /// Runs one command line (surrounding blanks ignored).
  Result Run(std::string_view line);
  /// Adds a line to the output of the command running now, and to the log.
  void Print(std::string_view text);

  // The one-line input.
  bool isOpen() const { return open_; }
  void Open();
  void Close();
  /// The text typed so far.
  const std::string& line() const { return line_; }
  /// The output of the last command run from the line.
  const std::string& lastOutput() const { return lastOutput_; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static constexpr int INT32_MIN_VALUE = -2147483647 - 1;
  static constexpr int INT32_MAX_VALUE = 2147483647;

 private:
  struct Command {
    std::string name;
    std::string description;
    std::function<void()> action;
    std::function<void(int)> numberAction;
    int minimum = 0, maximum = 0;
  };
  Command* FindCommand(std::string_view name);
  static std::string Usage(const Command& c);
  void ShowLine();

  std::vector<Command> commands_;
  std::vector<std::string> output_;
  bool open_ = false;
  bool releaseKeys_ = false;
  std::string line_;
  std::string lastOutput_;
  ObjectRef bar_;
  static inline Ref<DebugConsole> instance_;
};

}  // namespace engine
