#!/usr/bin/env bash
# Installs what is missing; runs the engine, data, board, obstacle, stage, framework and sound tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzz run, then builds everything and runs
# the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
jobs="${BS_JOBS:-$(nproc)}"
status=0
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs" --target engine_tests data_tests board_tests obstacles_tests shell_tests stage_tests framework_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --preset sanitize || status=1
# A short fuzz run of the data-table reader and envelope (needs clang; skipped without it).
bash tools/fuzz_tables.sh "${FUZZ_SECONDS:-30}" || status=1
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default || status=1
exit $status
