/*
 * Fills numbered placeholders in a single left-to-right pass, so braces inside an inserted
 * argument are never expanded again.
 */
#include "framework/core/Log.h"

#include <cctype>

namespace Zorvane::Util {

std::string Log::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t j = i + 1;
      size_t index = 0;
      while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
        index = index * 10 + static_cast<size_t>(format[j++] - '0');
      // A digit, a closing brace and an existing argument are all required; with one argument,
      // "{1}" fails here and its "{" is copied as plain text.
      if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
        text += args[index];
        i = j;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}

}  // namespace Zorvane::Util
