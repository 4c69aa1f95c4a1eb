#pragma once
#include <string>

/// Text helpers of the interface.
struct StringExt {
  /// The value with "," between groups of three digits and no decimals ("1,234", "-12,000").
  static std::string NumToString(int value);
};
