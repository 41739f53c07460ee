#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_TESTS=OFF >/dev/null
cmake --build build/bench -j"$(nproc)"
bash scripts/bench-store.sh build/bench/app/restaurant
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
