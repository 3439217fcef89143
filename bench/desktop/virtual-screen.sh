# Sourced by the desktop measurements: makes `work`, a scratch folder
# removed at exit with the server and any process the caller adds to
# `stop_at_exit`; start_virtual_screen SIZE starts Xvfb on a free display of
# SIZE (e.g. 1280x1024x24), or on the display BENCH_DISPLAY names (57 or
# :57; a display already taken ends the measurement), sets `server` to its
# process and exports DISPLAY.
# Every wait is bounded: one that runs out ends the measurement, saying what
# did not happen.
work=$(mktemp -d)
server=""
stop_at_exit=()
cleanup_virtual_screen() {
  local pid
  for pid in "${stop_at_exit[@]}" $server; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup_virtual_screen EXIT

start_virtual_screen() {
  exec 3<> "$work/display"
  # -noreset: a program connecting as the one before it leaves would find
  # the server starting afresh and refusing it.
  local named=()
  [ -z "${BENCH_DISPLAY:-}" ] || named=(":${BENCH_DISPLAY#:}")
  # With a display named, -displayfd still tells when the server listens.
  Xvfb "${named[@]}" -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  server=$!
  local display=""
  for _ in $(seq 100); do
    display=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$display" ] || { echo "Xvfb did not start${named:+ on display ${named[0]}}: $(tail -n3 "$work/xvfb.log")" >&2; exit 1; }
  export DISPLAY=":$display"
}

# Writes the largest patch the editor can hold (the patch document
# benchmark's) to FILE; needs `bench_patch` set to that benchmark.
write_largest_patch() {
  PATCHBENCH_KEEP_FULL="$1" "$bench_patch" --benchmark_filter=BM_ApplyFullPatch \
    --benchmark_min_time=0.01 >/dev/null 2>&1
  [ -s "$1" ] || { echo "no patch file from $bench_patch" >&2; exit 1; }
}

# The clock in ms since 1970 (as `date +%s%3N`), read without a process.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

#   wait_until SECONDS WHAT PID COMMAND...: runs COMMAND every 2 ms until it
#   succeeds; ends the measurement when SECONDS pass first or the process PID
#   (none when empty) ends.
wait_until() {
  local limit=$1 what=$2 pid=$3
  shift 3
  local deadline=$((${EPOCHREALTIME/./} + limit * 1000000))
  until "$@"; do
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      echo "$what: the process ended first" >&2
      exit 1
    fi
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || { echo "$what: not within $limit s" >&2; exit 1; }
    sleep 0.002
  done
}

# start_virtual_screen SIZE with openbox managing its windows, once it does.
start_managed_screen() {
  start_virtual_screen "$1"
  openbox >/dev/null 2>&1 &
  local manager=$!
  stop_at_exit+=($manager)
  wait_until 20 "openbox managing the screen" "$manager" eval 'wmctrl -m >/dev/null 2>&1'
}

# Whether the file is there and not empty (a report renamed into place).
has_text() { [ -s "$1" ]; }

# The X id of the top-level window of process PID (through the window
# manager), none while it has none.
window_of() {
  wmctrl -lp 2>/dev/null | awk -v pid="$1" '$3 == pid {print $1; exit}'
}
has_window() {
  window=$(window_of "$1")
  [ -n "$window" ]
}
#   wait_for_window SECONDS PID: sets `window` to the process's window once
#   the window manager has it.
wait_for_window() {
  window=""
  wait_until "$1" "a window of process $2" "$2" has_window "$2"
}
