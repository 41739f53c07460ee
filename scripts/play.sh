#!/usr/bin/env bash
# Builds the game in Release and runs it on its embedded default restaurant.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_TESTS=OFF >/dev/null
cmake --build build/release --target restaurant -j"$(nproc)"
exec build/release/app/restaurant "$@"
