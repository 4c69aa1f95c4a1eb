#pragma once
#include <string_view>

namespace Zorvane::Util {

/// Whether framework services may send to `url`: an "https" address, or an "http" one on the loopback
/// host (127.0.0.1, localhost, [::1]) for a server on this machine. Anything else would carry keys
/// and player data in the clear.
bool IsAllowedEndpoint(std::string_view url);

}  // namespace Zorvane::Util
