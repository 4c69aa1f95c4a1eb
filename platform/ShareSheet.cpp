/*
 * Keeps each non-empty text with its subject as owned strings in one list, since the views passed
 * in may not outlive the call.
 */
#include "platform/ShareSheet.h"

namespace platform {
namespace {
std::vector<ShareSheet::Request>& Kept() {
  static std::vector<ShareSheet::Request> requests;
  return requests;
}
}  // namespace

void ShareSheet::Share(std::string_view text, std::string_view subject) {
  if (text.empty()) return;
  Kept().push_back({std::string(text), std::string(subject)});
}

const std::vector<ShareSheet::Request>& ShareSheet::Requests() { return Kept(); }

void ShareSheet::ResetForTests() { Kept().clear(); }

}  // namespace platform
