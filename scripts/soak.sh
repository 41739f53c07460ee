#!/usr/bin/env bash
# The long-run check of the whole game: from a new data folder and a fixed
# seed, hours of autoplay as one-hour runs, each after the first launched
# half an hour after the last one closed (so the welcome-back offer shows).
# After each hour it checks the run's exit status, its log (no error line, the
# welcome-back offer shown and claimed), its timeline and report (no negative
# or saturated counter, cash never below 0) and its customers (each one still
# in play is in a place the game knows, none stood more than 10 minutes in one
# spot); at the end it compares hour 8 with hour 4 (live objects, pooled
# items, peak resident memory within 10 %) and with hour 2 (more served, more
# income per minute). Prints one row per hour and exits 1 when a check failed.
#
#   scripts/soak.sh [--hours N] [--out DIR] [--runner PATH] [--seed N] [--ads reward|none]
#
# DIR (build/soak) holds per hour hour-N.out (the report), hour-N.csv (the
# timeline), hour-N.log (the run's log) and hour-N.png (the last frame), the
# table in soak.txt, and in DIR/data the store as the last hour left it.
# Without --runner the game is built in Release first, as scripts/play.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

hours=8
out=build/soak
runner=""
seed=1
# How the simulated ads end: reward (a player's phone has videos: they play
# and pay, and the autoplay takes supplies and offers with them) or none (no
# video ready; the game then declines once supply prices outgrow the cash).
ads=reward
# The first hour's clock; each later one starts 30 minutes after the last closed.
start_epoch=$(date -u -d 2026-12-27T09:00:00Z +%s)
away=1800
while [ $# -gt 0 ]; do
  case $1 in
    --hours) hours=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --runner) runner=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --ads) ads=$2; shift 2 ;;
    *) echo "soak: unknown argument $1 (--hours N, --out DIR, --runner PATH, --seed N, --ads reward|none)" >&2; exit 2 ;;
  esac
done
case $hours in '' | *[!0-9]* | 0) echo "soak: --hours takes a whole number from 1" >&2; exit 2 ;; esac
case $ads in none | reward) ;; *) echo "soak: --ads takes reward or none" >&2; exit 2 ;; esac

if [ -z "$runner" ]; then
  source scripts/stages.sh
  stages_begin build/soak-build.log
  build_release() {
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRESTAURANT_TESTS=OFF &&
      cmake --build build/release --target restaurant -j"$(nproc)"
  }
  stage "building (Release)" build_release
  runner=build/release/app/restaurant
fi

rm -rf "$out"
mkdir -p "$out"
data=$out/data
table=$out/soak.txt
failed=0

# stamp EPOCH: the runner's --start-time text.
stamp() { date -u -d "@$1" +%Y-%m-%dT%H:%M:%S.0000000+00:00; }

# report_number FILE REGEX: the first group of the report line, or empty.
report_number() { sed -nE "s/$2/\1/p" "$1" | head -n 1; }

# Per hour, for the comparisons at the end.
declare -A served income objects items memory

printf '%-4s %-7s %-9s %-11s %-8s %-6s %-9s %-30s %s\n' hour served income/min cash objects items memory_kB \
  "served: walk-in/car/drive/drone/vip" checks | tee "$table"

clock=$start_epoch
for hour in $(seq 1 "$hours"); do
  args=(--data-dir "$data" --seconds 3600 --autoplay --ads "$ads" --seed $((seed + hour - 1)) --start-time "$(stamp "$clock")"
    --timeline "$out/hour-$hour.csv" --screenshot "$out/hour-$hour.png")
  [ "$hour" -gt 1 ] && args+=(--away "$away")
  status=0
  "$runner" "${args[@]}" >"$out/hour-$hour.out" 2>&1 || status=$?
  log=$out/hour-$hour.log
  cp "$data/logs/restaurant.log" "$log" 2>/dev/null || : >"$log"
  # The next launch: this run's close, plus the time away.
  clock=$((clock + (hour > 1 ? away : 0) + 3600))

  problems=()
  [ "$status" -eq 0 ] || problems+=("exit status $status")
  # The SDK bridge writes its banner show and hide lines at error level on purpose.
  errors=$(grep -E '^[^ ]+ \[(Error|Exception|Assert)\]' "$log" | grep -cvE '\] BANNER ADS (SHOW|HIDE)-+ \(' || true)
  [ "$errors" -eq 0 ] || problems+=("$errors error lines in the log")
  if [ "$hour" -gt 1 ]; then
    grep -q 'Welcome back: .* cash offered' "$log" || problems+=("no welcome-back offer")
    grep -q 'Welcome back: .* cash claimed' "$log" || problems+=("welcome-back offer not claimed")
  fi
  # The timeline: every counter a whole number from 0 below the 32-bit top, cash never below 0.
  timeline_problem=$(awk -F, 'NR == 1 { next }
    { for (i = 1; i <= NF; i++) {
        if ($i !~ /^-?[0-9]+(\.[0-9]+)?$/) continue
        if ($i + 0 < 0) { printf "%s negative at minute %s", (i == 2 ? "cash" : "column " i), $1; exit }
        if (i != 2 && $i + 0 >= 2147483647) { printf "column %d saturated at minute %s", i, $1; exit }
      } }' "$out/hour-$hour.csv" 2>/dev/null || echo "no timeline")
  [ -z "$timeline_problem" ] || problems+=("timeline: $timeline_problem")
  # The report: no negative count, nothing at a type's top, nothing not a number.
  if grep -qE '(^|[ (])-[0-9]|2147483647|9223372036854775807|\b(inf|nan)\b' \
      <(sed -n '/^played /,$p' "$out/hour-$hour.out" | grep -v '^screenshot\|^saved'); then
    problems+=("a negative, saturated or non-number figure in the report")
  fi
  places=$(grep '^customer places:' "$out/hour-$hour.out" || true)
  if [ -z "$places" ]; then
    problems+=("no customer places line")
  else
    lost=$(report_number "$out/hour-$hour.out" '^customer places:.*; lost ([0-9]+);.*')
    [ "${lost:-1}" -eq 0 ] || problems+=("${lost:-?} customers in no known place")
    for kind in walk-in "drive-thru car"; do
      longest=$(echo "$places" | sed -nE "s/.*longest in one place:.*$kind ([0-9]+) s.*/\1/p")
      [ "${longest:-601}" -le 600 ] || problems+=("a $kind stood ${longest:-?} s in one place")
    done
  fi

  # The hour's figures: served is what the counters rose by over the hour.
  channels=$(awk -F, 'NR == 2 { for (i = 6; i <= 10; i++) first[i] = $i }
    END { if (NR < 2) { print "-"; exit }
          s = ""; t = 0
          for (i = 6; i <= 10; i++) { d = $i - first[i]; t += d; s = s (i > 6 ? "/" : "") d }
          print t, s }' "$out/hour-$hour.csv" 2>/dev/null || echo "-")
  served[$hour]=${channels%% *}
  income[$hour]=$(report_number "$out/hour-$hour.out" '^totals:.* income per minute ([0-9.]+);.*')
  cash=$(report_number "$out/hour-$hour.out" '^totals: minutes [0-9.]+, cash ([0-9.]+),.*')
  # Live objects: the most any minute of the hour had.
  objects[$hour]=$(awk -F, 'NR > 1 && $NF + 0 > m { m = $NF + 0 } END { print m + 0 }' "$out/hour-$hour.csv" 2>/dev/null || echo 0)
  items[$hour]=$(report_number "$out/hour-$hour.out" '^pools: items ([0-9]+) .*')
  memory[$hour]=$(sed -nE 's/.*memory: resident [0-9]+ kB, peak ([0-9]+) kB.*/\1/p' "$log" | tail -n 1)

  verdict=ok
  if [ ${#problems[@]} -gt 0 ]; then
    failed=1
    verdict=$(IFS=';'; echo "FAILED: ${problems[*]}")
  fi
  printf '%-4s %-7s %-9s %-11s %-8s %-6s %-9s %-30s %s\n' "$hour" "${served[$hour]:--}" "${income[$hour]:--}" \
    "${cash:--}" "${objects[$hour]}" "${items[$hour]:--}" "${memory[$hour]:--}" "${channels#* }" "$verdict" | tee -a "$table"
done

# within_tenth A B: A within 10 % of B.
within_tenth() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a != "" && b != "" && a <= b * 1.1 && a >= b * 0.9) }'; }
# above A B: A greater than B.
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a != "" && b != "" && a > b) }'; }

summary=()
# compare TEST WORDS HOUR OTHER FIGURE...: each figure of HOUR against OTHER's.
compare() {
  local test=$1 words=$2 hour=$3 other=$4 figure; shift 4
  for figure in "$@"; do
    declare -n per_hour=$figure
    if "$test" "${per_hour[$hour]}" "${per_hour[$other]}"; then
      summary+=("$figure in hour $hour (${per_hour[$hour]}) $words hour $other (${per_hour[$other]}): ok")
    else
      summary+=("$figure in hour $hour (${per_hour[$hour]}) not $words hour $other (${per_hour[$other]}): FAILED")
      failed=1
    fi
    unset -n per_hour
  done
}
[ "$hours" -lt 8 ] || compare within_tenth "within 10 % of" 8 4 objects items memory
[ "$hours" -lt 3 ] || compare above "above" "$hours" 2 served income
for line in "${summary[@]}"; do echo "$line" | tee -a "$table"; done
if [ "$failed" -ne 0 ]; then
  echo "soak: a check failed; the runs' reports, timelines and logs are in $out" | tee -a "$table" >&2
  exit 1
fi
echo "soak: $hours hours passed every check; the store the last hour left is in $data" | tee -a "$table"
