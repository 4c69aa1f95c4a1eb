#pragma once
#include <string>
#include <string_view>

#include "data/LocalDataResult.h"
#include "data/LocalData_Serializer.h"

namespace Tarvello::LocalData {

/// Reads and writes data-table files: packaged tables at the resource path "LocalData/" + file name,
/// written tables in the persistent data folder under the same name. Every file is the envelope of
/// TableEnvelope under the data-table password of the build settings ("LocalDataPassword").
class ProtoBufManager {
 public:
  /// The text of the packaged resource "LocalData/" + fileName.
  static Result<std::string> ReadFile(std::string_view fileName);
  /// Replaces the data-folder file `fileName` with `data` (UTF-8, no byte-order mark), atomically.
  /// `fileName` must be a plain file name (no folder, not "." or "..").
  static Result<void> WriteStr(std::string_view fileName, std::string_view data);

  /// Reads the packaged table `fileName` as a record of type T.
  template <class T>
  static Result<T> DeserializeProtoObject(std::string_view fileName) {
    auto text = ReadFile(fileName);
    if (!text) return text.error();
    return DeserializeProtoObject_Data<T>(*text);
  }
  /// The same for a file text given directly.
  template <class T>
  static Result<T> DeserializeProtoObject_Data(std::string_view data) {
    auto bytes = OpenText(data);
    if (!bytes) return bytes.error();
    return Model().Deserialize<T>(*bytes);
  }
  /// Writes `obj` into the data folder under `fileName`.
  template <class T>
  static Result<void> SerializeProtoObject(std::string_view fileName, const T& obj) {
    auto bytes = Model().Serialize(obj);
    if (!bytes) return bytes.error();
    auto text = SealBytes(*bytes);
    if (!text) return text.error();
    return WriteStr(fileName, *text);
  }

  /// The serializer model, created on first use and kept for the run.
  static const LocalData_Serializer& Model();

  /// Sets the password (normally read from the build settings on first use).
  static void SetPassword(std::string password);
  /// Forgets the password, so that the next use reads the build settings again.
  static void ClearPassword();
  /// How many file texts have been decrypted in this run (diagnostics and tests).
  static int DecryptionCount();

  /// The envelope's two directions under the configured password.
  static Result<std::string> OpenText(std::string_view text);
  static Result<std::string> SealBytes(std::string_view bytes);
};

}  // namespace Tarvello::LocalData
