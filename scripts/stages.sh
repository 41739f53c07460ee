# Sourced by the scripts: runs each stage with its output in one log file and
# shows only a line per stage; when a stage fails, the log's tail and where
# the whole log is.
stages_log=""

stages_begin() {
  stages_log=$1
  mkdir -p "$(dirname "$stages_log")"
  : >"$stages_log"
}

# Sets stages_cpu to the user plus system seconds of this shell's finished
# children so far. Called directly, not in a command substitution, so that
# `times` reports this shell and not a subshell.
stages_cpu=0
stages_read_cpu() {
  times >"$stages_log.times"
  stages_cpu=$(awk 'NR == 2 { s = 0
    for (i = 1; i <= NF; i++) { split($i, q, "m"); sub("s", "", q[2]); s += q[1] * 60 + q[2] }
    print s }' "$stages_log.times")
}

# stage "what it does" command [args...]
# (A function run as a stage does not stop at its first failure by itself:
# chain its commands with && or return.)
stage() {
  local label=$1; shift
  echo "$label"
  printf '\n== %s: %s\n' "$label" "$*" >>"$stages_log"
  local status=0 started=$SECONDS cpu_before
  stages_read_cpu
  cpu_before=$stages_cpu
  "$@" >>"$stages_log" 2>&1 </dev/null || status=$?
  stages_read_cpu
  # Wall and CPU time per stage, for seeing where a run's time goes.
  printf '== %s: %ds wall, %.0fs CPU (user + system)\n' "$label" $((SECONDS - started)) \
    "$(awk -v a="$stages_cpu" -v b="$cpu_before" 'BEGIN { print a - b }')" >>"$stages_log"
  if [ "$status" -ne 0 ]; then
    echo "failed: $label (status $status); the last lines of $stages_log:" >&2
    tail -n 40 "$stages_log" >&2
    exit "$status"
  fi
}
