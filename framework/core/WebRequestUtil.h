#pragma once
#include "engine/net/Http.h"

namespace Zorvane::Util {

/// Tests on finished web requests.
class WebRequestUtil {
 public:
  /// True exactly when the request ended in success (no connection, protocol or data error).
  static bool IsWebRequestSuccess(const engine::HttpResponse& request) {
    return request.result == engine::HttpResult::Success;
  }
};

}  // namespace Zorvane::Util
