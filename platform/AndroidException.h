#pragma once
#include <stdexcept>
#include <string>

namespace platform {

/// An error raised on the Android side of a bridge call, carrying its message.
class AndroidException : public std::runtime_error {
 public:
  explicit AndroidException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
