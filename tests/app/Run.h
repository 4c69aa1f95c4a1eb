#pragma once
// Runs the game binary headless with a script and collects what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testrun {

struct Result {
  int exitCode = -1;
  std::vector<std::string> lines;   // standard output, line by line
  std::string err;                  // standard error
  /// The output lines that are JSON objects.
  std::vector<nlohmann::json> json() const {
    std::vector<nlohmann::json> out;
    for (auto& l : lines) {
      auto j = nlohmann::json::parse(l, nullptr, false);
      if (!j.is_discarded() && j.is_object()) out.push_back(j);
    }
    return out;
  }
};

inline std::filesystem::path Binary() { return std::filesystem::path(BS_BINARY_DIR) / "app" / "bubble-shooter"; }

/// A fresh folder under the temporary directory.
inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("bs-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// Runs the binary with `args` (already quoted as needed) and `script` written to a file.
inline Result Run(const std::string& script, const std::string& args, const std::filesystem::path& work) {
  auto scriptFile = work / "script.txt";
  auto errFile = work / "stderr.txt";
  { std::ofstream(scriptFile) << script; }
  std::string cmd = "'" + Binary().string() + "' --headless --script '" + scriptFile.string() + "' " + args +
                    " 2>'" + errFile.string() + "'";
  Result r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) r.lines.push_back(l);
  std::ifstream e(errFile);
  std::stringstream es;
  es << e.rdbuf();
  r.err = es.str();
  return r;
}

}  // namespace testrun
