/*
 * Decides by scheme first and host second, working on a lower-cased copy so that letter case does
 * not matter. An https address needs only a non-empty host, while an http one must match a
 * loopback name exactly.
 */
#include "framework/core/EndpointRule.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Zorvane::Util {

namespace {
std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

bool IsAllowedEndpoint(std::string_view url) {
  const std::string lower = Lower(url);
  auto hostOf = [&](size_t schemeLength) -> std::string {
    std::string rest = lower.substr(schemeLength);
    size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos) return {};  // no user info in service addresses
    // A bracketed IPv6 host contains colons, so it must be cut at its bracket, not at the first
    // colon.
    if (!authority.empty() && authority.front() == '[') {
      size_t close = authority.find(']');
      if (close == std::string::npos) return {};
      std::string after = authority.substr(close + 1);
      if (!after.empty() && after.front() != ':') return {};
      return authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
  };
  if (lower.rfind("https://", 0) == 0) return !hostOf(8).empty();
  if (lower.rfind("http://", 0) == 0) {
    const std::string host = hostOf(7);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
  }
  return false;
}

}  // namespace Zorvane::Util
