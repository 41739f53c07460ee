# Sourced by the scripts: runs each stage with its output in one log file and
# shows only a line per stage; when a stage fails, the log's tail and where
# the whole log is.
stages_log=""

stages_begin() {
  stages_log=$1
  mkdir -p "$(dirname "$stages_log")"
  : >"$stages_log"
}

# stage "what it does" command [args...]
# (A function run as a stage does not stop at its first failure by itself:
# chain its commands with && or return.)
stage() {
  local label=$1; shift
  echo "$label"
  printf '\n== %s: %s\n' "$label" "$*" >>"$stages_log"
  local status=0
  "$@" >>"$stages_log" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "failed: $label (status $status); the last lines of $stages_log:" >&2
    tail -n 40 "$stages_log" >&2
    exit "$status"
  fi
}
