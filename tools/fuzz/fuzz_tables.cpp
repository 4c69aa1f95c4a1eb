// Fuzz target of the data-table reader. The first input byte picks what is exercised:
//   0: the rest is a table file text: open the envelope, then read the bytes as the record type of the
//      second byte;
//   1: the rest (after a type byte) is record bytes: read them as that type; a record read must write
//      and read back to itself;
//   2: the rest is record bytes: sealed and opened again they must come back unchanged.
// Every outcome must be a value or an error, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/LocalData_Serializer.h"
#include "data/TableEnvelope.h"

using namespace Tarvello::LocalData;

namespace {

constexpr std::string_view kPassword = "fuzz-password-16";
const LocalData_Serializer kModel;

void Check(bool ok) {
  if (!ok) std::abort();
}

template <class T>
void ReadWriteRead(std::string_view bytes) {
  auto first = kModel.Deserialize<T>(bytes);
  if (!first) return;
  auto written = kModel.Serialize(*first);
  Check(written.ok());
  auto second = kModel.Deserialize<T>(*written);
  Check(second.ok() && *second == *first);
  // Reading into the record read so far merges (tables: every key is then a repeat).
  T merged = *first;
  (void)kModel.DeserializeInto(merged, bytes);
}

void ReadAs(int which, std::string_view bytes) {
  int i = 0;
#define TRY_TYPE(T) \
  if (which == i++) return ReadWriteRead<T>(bytes);
  TARVELLO_LOCALDATA_TABLES(TRY_TYPE)
  TARVELLO_LOCALDATA_ROWS(TRY_TYPE)
#undef TRY_TYPE
  // The key-dispatching entry points, entries included.
  (void)kModel.Deserialize(which % 40, {}, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  int which = data[1];
  switch (data[0] % 3) {
    case 0: {
      auto bytes = TableEnvelope::Open(rest, kPassword);
      if (bytes) ReadAs(which, *bytes);
      break;
    }
    case 1:
      ReadAs(which, rest);
      break;
    case 2: {
      auto text = TableEnvelope::Seal(rest, kPassword);
      Check(text.ok());
      auto back = TableEnvelope::Open(*text, kPassword);
      Check(back.ok() && *back == rest);
      break;
    }
  }
  return 0;
}
