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

/// A stage record of the test's own for `level` in a fresh folder (in front of the packaged assets),
/// played through the binary with a fixed seed and a data folder of its own.
struct StagePlay {
  std::filesystem::path dir;
  int level;
  StagePlay(const std::string& name, int level, const nlohmann::json& record) : dir(TempDir(name)), level(level) {
    std::filesystem::create_directories(dir / "assets" / "MapData");
    std::ofstream(dir / "assets" / "MapData" / ("map_" + std::to_string(level))) << record.dump();
  }
  ~StagePlay() { std::filesystem::remove_all(dir); }
  StagePlay(const StagePlay&) = delete;
  StagePlay& operator=(const StagePlay&) = delete;
  Result Run(const std::string& script) const {
    return testrun::Run(script,
                        "--level " + std::to_string(level) + " --seed 5 --assets '" + (dir / "assets").string() +
                            "' --data-dir '" + (dir / "data").string() + "'",
                        dir);
  }
};

/// One row of a map string from a list of codes ("" for an empty cell).
inline std::string Row(std::initializer_list<const char*> cells) {
  std::string out;
  for (const char* c : cells) out += (out.empty() ? "" : ",") + std::string(*c ? c : "0");
  return out;
}

/// The `dump` lines of a run (not the lines of `until` and `find`).
inline std::vector<nlohmann::json> Dumps(const Result& r) {
  std::vector<nlohmann::json> out;
  for (auto& j : r.json())
    if (j.contains("scene")) out.push_back(j);
  return out;
}

/// The `find` lines of a run, in order.
inline std::vector<nlohmann::json> FindLines(const Result& r) {
  std::vector<nlohmann::json> out;
  for (auto& j : r.json())
    if (j.contains("find")) out.push_back(j);
  return out;
}

}  // namespace testrun
