/*
 * Maps the running app's identifier to its position in a configured list, and gives access to
 * single rows. Each call reads the build settings again; nothing is cached.
 */
#include "framework/att/AppIndexByBundleName.h"

#include <vector>

#include "data/BuildSettings.h"

namespace Zorvane::ATT {

namespace {
constexpr size_t kRows = 7;
std::vector<std::string> Rows() {
  auto rows = BuildSettings::GetStringList("ZorvaneATT.AppIndexByBundleName").value_or(std::vector<std::string>{});
  // Rows past the seventh are cut off, so they can never yield an index; a shorter list is left
  // short and Row answers empty for the rest.
  if (rows.size() > kRows) rows.resize(kRows);
  return rows;
}
}  // namespace

std::string AppIndexByBundleName::Row(size_t index) {
  const auto rows = Rows();
  return index < rows.size() ? rows[index] : std::string();
}

std::string AppIndexByBundleName::GetAppIndex() {
  const std::string self = BuildSettings::GetString("ApplicationIdentifier").value_or("");
  // Without this check an empty identifier would match a blank row and return that row's number.
  if (self.empty()) return {};
  const auto rows = Rows();
  // Indexes count from 1: a match in the third row gives "3". If an identifier is listed twice,
  // the first row wins.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == self) return std::to_string(i + 1);
  return {};
}

std::string AppIndexByBundleName::App1() { return Row(0); }
std::string AppIndexByBundleName::App2() { return Row(1); }
std::string AppIndexByBundleName::App3() { return Row(2); }
std::string AppIndexByBundleName::App4() { return Row(3); }
std::string AppIndexByBundleName::App5() { return Row(4); }
std::string AppIndexByBundleName::App6() { return Row(5); }
std::string AppIndexByBundleName::App7() { return Row(6); }

}  // namespace Zorvane::ATT
