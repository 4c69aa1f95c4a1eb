#pragma once
#include <string>

namespace Zorvane::ATT {

/// The maker's apps as the consent backend numbers them: seven application identifiers (the build
/// setting list "ZorvaneATT.AppIndexByBundleName"), the n-th having the game index "n".
class AppIndexByBundleName {
 public:
  /// The running app's game index (its build setting "ApplicationIdentifier" looked up in the table);
  /// empty when it is not there.
  static std::string GetAppIndex();
  /// The application identifier of each row; empty when the row is missing.
  static std::string App1();
  static std::string App2();
  static std::string App3();
  static std::string App4();
  static std::string App5();
  static std::string App6();
  static std::string App7();

 private:
  static std::string Row(size_t index);
};

}  // namespace Zorvane::ATT
