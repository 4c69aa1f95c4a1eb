/*
 * Keeps each non-empty address in one function-local list, which is created on first use, grows
 * with each opening and is emptied by the reset.
 */
#include "platform/UrlOpener.h"

namespace platform {
namespace {
std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}
}  // namespace

void UrlOpener::OpenURL(std::string_view url) {
  if (url.empty()) return;
  Opened().emplace_back(url);
}

const std::vector<std::string>& UrlOpener::OpenedUrls() { return Opened(); }

void UrlOpener::ResetForTests() { Opened().clear(); }

}  // namespace platform
