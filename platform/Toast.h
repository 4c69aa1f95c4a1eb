#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The OS's short toast as this desktop build has it: a small text strip near the bottom of the screen,
/// in front of the game, that takes no touches and goes away on its own after kShortSeconds of real
/// time. A new toast replaces the one on screen. Every text shown is kept, in order, for the rest of the
/// run (tests read them). The strip lives in one object of its own in the current world, kept across
/// scene loads; without a world the text is recorded and counts as showing until the next toast.
class Toast {
 public:
  static constexpr double kShortSeconds = 2.0;
  /// The name of the toast's object.
  static constexpr const char* kObjectName = "ToastStandIn";

  /// Shows `text` as a short toast.
  static void Show(std::string_view text);
  /// The text on screen now; "" when none shows.
  static std::string Current();
  /// Every text shown so far, oldest first.
  static const std::vector<std::string>& Shown();
  /// Tests only: forgets the texts shown and removes the toast's object.
  static void ResetForTests();
};

}  // namespace platform
