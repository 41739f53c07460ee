#!/usr/bin/env bash
# Builds and runs every test: the plain suite in Release, whose build also
# compiles the benchmarks (not run) so they cannot rot; the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer; and the threaded framework
# and engine task programs under ThreadSanitizer. Warnings are errors. Shows a
# line per stage; the whole output goes to build/test.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
stages_begin build/test.log
jobs=${CI_JOBS:-$(nproc)}  # CI_JOBS=N to share the machine
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build() {  # build DIR [TARGET...] -- [CMAKE OPTIONS...]
  local dir=$1 targets=(); shift
  while [ "$1" != "--" ]; do targets+=(--target "$1"); shift; done
  shift
  cmake -S . -B "$dir" -G Ninja -DRESTAURANT_WERROR=ON "$@" &&
    cmake --build "$dir" -j"$jobs" "${targets[@]}"
}
run_tests() {
  ctest --test-dir "$1" -j"$jobs" --output-on-failure --timeout 300 || return
  grep -E "tests passed|tests failed" "$stages_log" | tail -n 1 >&3
}
exec 3>&1

stage "installing packages" bash scripts/install-deps.sh

stage "building the plain suite (Release, with the benchmarks)" \
  build build/plain -- -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_BENCHMARKS=ON
stage "running the plain suite" run_tests build/plain

# The sanitizer builds use clang when it is installed: it instruments in
# about half the processor time of g++, and g++ still builds the plain suite
# (at -O3 clang compiles the layers only about a seventh faster, less than a
# separate g++ build of the runner, to keep its warnings honest, would cost).
sanitizer_compiler=()
if command -v clang++-16 >/dev/null; then
  sanitizer_compiler=(-DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_C_COMPILER=clang-16)
fi

stage "building the sanitizer suite (ASan + UBSan, Debug)" \
  build build/asan -- -DCMAKE_BUILD_TYPE=Debug -DRESTAURANT_SANITIZE=ON "${sanitizer_compiler[@]}"
stage "running the sanitizer suite" run_tests build/asan

# Only the programs that exercise threads, so the extra build stays small.
# (tests/CMakeLists.txt lists their areas.)
tsan_targets=(threaded_tests)
stage "building the thread sanitizer programs (logging, hand-off, engine tasks, Java bridge, consent, cross-promotion network, analytics, remote config)" \
  build build/tsan "${tsan_targets[@]}" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESTAURANT_TSAN=ON "${sanitizer_compiler[@]}"
for t in "${tsan_targets[@]}"; do
  stage "running $t under the thread sanitizer" \
    env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "build/tsan/tests/$t"
done
echo "all tests passed; the full output is in build/test.log"
