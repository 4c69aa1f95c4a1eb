#pragma once
#include <string>
#include <utility>
#include <variant>

namespace Tarvello::LocalData {

/// Why a data-table operation failed.
enum class LocalDataErrc {
  MissingResource,  ///< the packaged file or the data-folder file is not there
  BadBase64,        ///< text that is not Base64
  BadText,          ///< text that is not valid UTF-8 or UTF-16
  BadCipher,        ///< wrong password or damaged cipher text (bad padding)
  Malformed,        ///< bytes that are not a valid record of the asked type
  DuplicateKey,     ///< a table lists one key twice
  UnexpectedType,   ///< a value handed to the serializer is not exactly of the key's type
  NoPassword,       ///< the build settings hold no data-table password
  WriteFailed,      ///< the file could not be written
};

struct LocalDataError {
  LocalDataErrc code;
  std::string message;
};

/// A value or the error that prevented it. Errors are answered, never thrown.
template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(LocalDataError error) : v_(std::move(error)) {}
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  const LocalDataError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, LocalDataError> v_;
};

/// Success or an error, for operations that give no value.
template <>
class Result<void> {
 public:
  Result() = default;
  Result(LocalDataError error) : error_(std::move(error)), ok_(false) {}
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const LocalDataError& error() const { return error_; }

 private:
  LocalDataError error_{LocalDataErrc::Malformed, ""};
  bool ok_ = true;
};

inline LocalDataError MakeError(LocalDataErrc code, std::string message) {
  return LocalDataError{code, std::move(message)};
}

}  // namespace Tarvello::LocalData
