#pragma once
#include <string>
#include <string_view>

#include "data/LocalDataResult.h"

namespace Tarvello::LocalData {

/// The text form of a data-table file: Base64( AES-CBC( UTF-16LE( Base64( record bytes ) ) ) ), plain
/// ASCII. Independent of the engine so that it can be used by the packing tool and the fuzz target.
class TableEnvelope {
 public:
  /// The file text that carries `bytes` under `password`.
  static Result<std::string> Seal(std::string_view bytes, std::string_view password);
  /// The record bytes carried by a file text (white space in either Base64 layer is ignored).
  static Result<std::string> Open(std::string_view text, std::string_view password);
};

}  // namespace Tarvello::LocalData
