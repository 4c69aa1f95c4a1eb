#pragma once
#include <string>

namespace platform {

/// An object on the Android side, reached over the bridge: its class name and an id (0 for none).
struct AndroidObject {
  std::string className;
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace platform
