#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The system's URL opener as this desktop build has it: an address handed to it would open in the
/// browser or the store app of a device; here nothing is launched and every address is kept, in
/// order, for the rest of the run (tests read them). Store and rating addresses are build settings:
/// they are never written to the log. Main thread only.
class UrlOpener {
 public:
  /// Opens `url` (here: keeps it). An empty address opens nothing and is not kept.
  static void OpenURL(std::string_view url);
  /// Every address opened so far, oldest first.
  static const std::vector<std::string>& OpenedUrls();
  /// Tests only: forgets the opened addresses.
  static void ResetForTests();
};

}  // namespace platform
