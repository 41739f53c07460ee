#!/usr/bin/env bash
# Builds and runs every test twice: a plain optimised build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors. The
# benchmarks are compiled first (in Release, not run) so they cannot rot.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DRESTAURANT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 300
}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== benchmarks compile (Release) =="
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_TESTS=OFF -DRESTAURANT_WERROR=ON >/dev/null
cmake --build build/bench -j"$jobs"
echo "== plain suite (RelWithDebInfo) =="
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer suite (ASan + UBSan) =="
run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DRESTAURANT_SANITIZE=ON
