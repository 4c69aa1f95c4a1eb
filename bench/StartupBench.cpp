#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the game binary headless on a one-line script and waits for it; returns its peak resident size
// in kilobytes (0 when it failed).
long RunOnce(const std::string& script, const std::string& level) {
  namespace fs = std::filesystem;
  fs::path bin = fs::path(BS_BINARY_DIR) / "app" / "bubble-shooter";
  fs::path data = fs::temp_directory_path() / ("bs-startup-bench-" + std::to_string(::getpid()));
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (level.empty())
      ::execl(bin.c_str(), bin.c_str(), "--headless", "--script", script.c_str(), "--data-dir", data.c_str(), nullptr);
    else
      ::execl(bin.c_str(), bin.c_str(), "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
              "--level", level.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : 0;
}

// Start-up of the binary to its first frame (a script that steps one frame and dumps), headless.
// Target: at most 300 ms. "rss_mb" is the peak resident memory of the run.
void BM_StartupToFirstFrame(benchmark::State& state) {
  auto script = std::filesystem::temp_directory_path() / "bs-startup-bench.txt";
  { std::ofstream(script) << "wait 0.0167\ndump\n"; }
  long rss = 0;
  for (auto _ : state) rss = RunOnce(script.string(), "");
  state.counters["rss_mb"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with a stage chosen and a screenshot drawn, so that a stage's worth of sprites is made.
// Target for the peak resident memory: at most 60 MB.
void BM_StartupStageWithScreenshot(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path();
  auto script = dir / "bs-startup-bench-shot.txt";
  { std::ofstream(script) << "wait 0.5\nscreenshot " << (dir / "bs-startup-bench.png").string() << "\ndump\n"; }
  long rss = 0;
  for (auto _ : state) rss = RunOnce(script.string(), "3");
  state.counters["rss_mb"] = static_cast<double>(rss) / 1024.0;
}
BENCHMARK(BM_StartupStageWithScreenshot)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
