#!/usr/bin/env bash
# Builds the game in Release and runs it on its embedded default restaurant.
# The package and build output goes to build/play.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
stages_begin build/play.log
stage "installing packages" bash scripts/install-deps.sh
build_release() {
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_TESTS=OFF &&
    cmake --build build/release --target restaurant -j"$(nproc)"
}
stage "building (Release)" build_release
exec build/release/app/restaurant "$@"
