#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The system's share sheet as this desktop build has it: on a device it would offer the text to the
/// apps that share; here nothing is shown and every request is kept, in order, for the rest of the run
/// (tests read them). Main thread only.
class ShareSheet {
 public:
  struct Request {
    std::string text;
    std::string subject;
    bool operator==(const Request&) const = default;
  };
  /// Shares `text` under `subject` (here: keeps the request). An empty text shares nothing.
  static void Share(std::string_view text, std::string_view subject);
  /// Every share asked for so far, oldest first.
  static const std::vector<Request>& Requests();
  /// Tests only: forgets the requests.
  static void ResetForTests();
};

}  // namespace platform
