/*
 * Moves data tables between files and plain bytes around one process-wide state that holds the
 * password and the decryption count. Reading goes through ReadFile, OpenText and the model;
 * writing goes through the model, SealBytes and WriteStr. Both directions ask Password() first, so
 * without a password they fail before the envelope is touched.
 */
#include "data/ProtoBufManager.h"

#include <memory>
#include <optional>

#include "data/BuildSettings.h"
#include "data/TableEnvelope.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace Tarvello::LocalData {
namespace {

struct State {
  std::optional<std::string> password;
  // Set by the first lookup even when it finds nothing, so a missing password is not looked up
  // again until ClearPassword.
  bool settingsRead = false;
  int decryptions = 0;
};
State& S() {
  static State s;
  return s;
}

Result<std::string> Password() {
  State& s = S();
  if (!s.password && !s.settingsRead) {
    s.settingsRead = true;  // read once; the value is never logged
    s.password = BuildSettings::GetString("LocalDataPassword");
    if (s.password && s.password->empty()) s.password.reset();
  }
  if (!s.password) return MakeError(LocalDataErrc::NoPassword, "no data-table password in the build settings");
  return *s.password;
}

// Keeps the name a single path component: separators of either style and the two dot names are
// refused. A NUL is refused because C file calls would end the path there.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

Result<std::string> ProtoBufManager::ReadFile(std::string_view fileName) {
  std::string path = "LocalData/" + std::string(fileName);
  if (!PlainFileName(fileName)) return MakeError(LocalDataErrc::MissingResource, "bad table file name");
  auto text = engine::Resources::LoadText(path);
  if (!text) return MakeError(LocalDataErrc::MissingResource, "missing resource " + path);
  return std::move(*text);
}

Result<void> ProtoBufManager::WriteStr(std::string_view fileName, std::string_view data) {
  if (!PlainFileName(fileName)) return MakeError(LocalDataErrc::WriteFailed, "bad table file name");
  auto file = engine::Paths::persistentDataPath() / std::string(fileName);
  if (!engine::WriteFileAtomic(file, data))
    return MakeError(LocalDataErrc::WriteFailed, "cannot write " + file.string());
  return {};
}

const LocalData_Serializer& ProtoBufManager::Model() {
  static std::unique_ptr<LocalData_Serializer> model;
  if (!model) model = std::make_unique<LocalData_Serializer>();
  return *model;
}

void ProtoBufManager::SetPassword(std::string password) { S().password = std::move(password); }

void ProtoBufManager::ClearPassword() {
  S().password.reset();
  S().settingsRead = false;
}

int ProtoBufManager::DecryptionCount() { return S().decryptions; }

Result<std::string> ProtoBufManager::OpenText(std::string_view text) {
  auto password = Password();
  if (!password) return password.error();
  // Counted before the envelope is opened, so a text that then fails to open counts too.
  ++S().decryptions;
  return TableEnvelope::Open(text, *password);
}

Result<std::string> ProtoBufManager::SealBytes(std::string_view bytes) {
  auto password = Password();
  if (!password) return password.error();
  return TableEnvelope::Seal(bytes, *password);
}

}  // namespace Tarvello::LocalData
