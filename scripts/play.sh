#!/usr/bin/env bash
# Builds the game in Release and runs it on its embedded default restaurant.
# The package and build output goes to build/play.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
stages_begin build/play.log
stage "installing packages" bash scripts/install-deps.sh
stage "configuring (Release)" cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_TESTS=OFF
stage "building (Release)" cmake --build build/release --target restaurant -j"$(nproc)"
exec build/release/app/restaurant "$@"
