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
echo "== thread sanitizer (framework logging, hand-off and engine tasks) =="
# Only the programs that exercise threads, so the extra build stays small.
tsan_targets=(framework_logger_configurator_tests framework_engine_host_tests engine_tasks_tests)
cmake -S . -B build/tsan -G Ninja -DRESTAURANT_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESTAURANT_TSAN=ON >/dev/null
cmake --build build/tsan -j"$jobs" --target "${tsan_targets[@]}"
for t in "${tsan_targets[@]}"; do
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "build/tsan/tests/$t"
done
