#!/usr/bin/env bash
# Builds the data-table fuzz target (tools/fuzz, clang libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it briefly. Skips (exit 0) when clang++ is not installed.
#   tools/fuzz_tables.sh [SECONDS]      default 40 seconds of fuzzing
# FUZZ_BUILD_DIR sets the build folder (default build/fuzz). A crash exits non-zero and leaves the
# crashing input in the build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-40}"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz_tables: clang++ not found; skipping the fuzz run"
  exit 0
fi
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root/tools/fuzz" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/corpus"
cd "$build"
echo "fuzz_tables: fuzzing for ${seconds} s"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
  ./fuzz_tables -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 "$build/corpus" "$root/tools/fuzz/seeds"
