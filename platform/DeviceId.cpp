/*
 * Returns the identifier kept in the app's data folder if it passes the form check; otherwise
 * draws a new one, tries to write it and returns it either way.
 */
#include "platform/DeviceId.h"

#include <filesystem>
#include <random>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace platform {

namespace {
constexpr const char* kFileName = "device_id";

std::string MakeIdentifier() {
  static const char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id(32, '0');
  for (char& c : id) c = kHex[digit(device)];
  return id;
}
}  // namespace

bool DeviceId::IsWellFormed(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string DeviceId::UniqueIdentifier() {
  const std::filesystem::path file = engine::Paths::persistentDataPath() / kFileName;
  if (auto kept = engine::ReadFileText(file)) {
    // Trailing line ends are stripped first, so a file saved with a final newline still passes the
    // 32-character check.
    std::string id = *kept;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    if (IsWellFormed(id)) return id;
  }
  std::string id = MakeIdentifier();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A failed write is only logged; the caller still gets this identifier.
  if (!engine::WriteFileAtomic(file, id)) engine::Log::Warning("The device identifier could not be kept");
  return id;
}

}  // namespace platform
