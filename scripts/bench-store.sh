#!/usr/bin/env bash
# Makes the store an eight-hour autoplayed game leaves, for the benchmarks
# that measure the whole restaurant open: one seeded runner run from a new
# folder, kept under build/bench-store/hour8 (remove it to make it again).
# Usage: bash scripts/bench-store.sh RUNNER
set -euo pipefail
cd "$(dirname "$0")/.."
runner=${1:?usage: bench-store.sh RUNNER}
root=build/bench-store
store=$root/hour8
[ -f "$store/persistent/prefs.db" ] && exit 0
mkdir -p "$root"
rm -rf "$store.partial"
mkdir "$store.partial"
echo "making the hour-8 store (eight simulated hours, a few minutes)"
"$runner" --data-dir "$store.partial" --autoplay --seconds 28800 --seed 8 \
  --start-time 2026-12-27T09:00:00.0000000+00:00 --timeline "$root/hour8-timeline.csv" \
  >"$root/hour8-run.log" 2>&1 || { tail -20 "$root/hour8-run.log"; exit 1; }
mv "$store.partial" "$store"
