#pragma once
#include <string>

namespace platform {

/// The device's unique identifier as this desktop build has it: 32 lower-case hexadecimal characters,
/// made at random the first time and kept in the app's data folder, so every later run (and every
/// later call) gives the same one. A missing or damaged file is replaced by a fresh identifier.
class DeviceId {
 public:
  static std::string UniqueIdentifier();
  /// Whether `id` has the identifier's form.
  static bool IsWellFormed(const std::string& id);
};

}  // namespace platform
