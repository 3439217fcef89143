#!/usr/bin/env bash
# Starts the real Patchora (port 1 stored in its preferences, enabled, on
# simsynthd's ports) and the real simsynthd together, as a person starting
# both at once does, and counts the runs in which the editor finds the
# synthesizer: each program first in turn, the second started DELAYS ms
# after the first, on a JACK server of the script's own in its synchronous
# mode (jackd -S) and in its asynchronous one, with BUSY busy loops beside
# them. A run counts as found when the editor's state report (SIGUSR1,
# PATCHORA_STATE_REPORT) shows port 1 linked to the simulator within LIMIT
# seconds of the second start. Prints each case as "found / runs" with the
# slowest link (and each run as it ends), and keeps the logs of every run not found (both programs',
# the server's, which runs with -v, the connections and the server's
# wake-up signals each program maps) in KEEP when given.
#
#   bench/jack/start-order.sh [--server NAME] [--display :N] [--runs N]
#       [--delays "0 50 100"] [--modes "sync async"] [--orders "editor synth"]
#       [--busy N] [--limit SECONDS] [--build FOLDER] [--keep FOLDER]
#
# NAME is the JACK server's name (start-order-PID by default; each mode's
# server is started and stopped under it in turn); DISPLAY an X display to
# use (by default an Xvfb of the script's own); FOLDER a build folder with
# editor/Patchora and simulator/simsynthd (build/test by default; a release
# build: cmake --preset release && cmake --build build/release). RUNS
# defaults to 30, BUSY to 8, LIMIT to 10. Needs jackd, jack_lsp and Xvfb.
# Every process it started is stopped at its exit.
set -euo pipefail
server=start-order-$$
display=""
runs=30
delays="0 50 100"
modes="sync async"
orders="editor synth"
busy=8
limit=10
build=build/test
keep=""
while [ $# -gt 0 ]; do
  case $1 in
  --server) server=$2 ;;
  --display) display=$2 ;;
  --runs) runs=$2 ;;
  --delays) delays=$2 ;;
  --modes) modes=$2 ;;
  --orders) orders=$2 ;;
  --busy) busy=$2 ;;
  --limit) limit=$2 ;;
  --build) build=$2 ;;
  --keep) keep=$2 ;;
  *) echo "unknown option $1 (see the head of $0)" >&2; exit 2 ;;
  esac
  shift 2
done
editor=$build/editor/Patchora
synth=$build/simulator/simsynthd
[ -x "$editor" ] || { echo "no Patchora at $editor" >&2; exit 2; }
[ -x "$synth" ] || { echo "no simsynthd at $synth" >&2; exit 2; }
editor=$(realpath "$editor")
synth=$(realpath "$synth")

source "$(dirname "$0")/own-jackd.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}" $own_jackd_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export JACK_DEFAULT_SERVER=$server JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1
export TORVAN_MIDI_API=jack SDL_VIDEODRIVER=x11
# A sanitized build keeps the desktop libraries' allocations to its end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

if [ -z "$display" ]; then
  exec 3<>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    display=$(head -n1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.05
  done
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  display=":$display"
fi
export DISPLAY=$display

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

start_jackd() {
  local sync=()
  [ "$1" = sync ] && sync=(--sync)
  start_own_jackd "$server" "$work/jackd.log" -v --no-realtime "${sync[@]}" -d dummy -r 48000 -p 256
  server=$JACK_DEFAULT_SERVER
}

# Ends a process: SIGTERM, then SIGKILL after 15 s (a JACK client killed
# holds a synchronous server's cycles for a while, so it is the last resort).
stop_process() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Waits until no port of simsynthd's is on the server, so that the next one
# gets the same names.
wait_synth_gone() {
  for _ in $(seq 200); do
    timeout 5 jack_lsp 2>/dev/null | grep -q "simsynth" || return 0
    sleep 0.05
  done
}

# The names simsynthd's ports take on the server, as the editor stores them.
learn_port_names() {
  "$synth" --api jack >"$work/learn.log" 2>&1 &
  local pid=$!
  pids+=($pid)
  for _ in $(seq 200); do
    synth_out=$(timeout 5 jack_lsp 2>/dev/null | grep "simsynth out$" || true)
    synth_in=$(timeout 5 jack_lsp 2>/dev/null | grep "simsynth in$" || true)
    [ -n "$synth_out" ] && [ -n "$synth_in" ] && break
    sleep 0.05
  done
  stop_process "$pid"
  wait_synth_gone
  [ -n "$synth_out" ] || { echo "simsynthd's ports did not appear: $(cat "$work/learn.log")" >&2; exit 1; }
}

# Patchora's preferences with port 1 on simsynthd's ports, enabled, as the
# editor writes them.
write_preferences() {
  local folder="$1/Torvan/Vesk Kandrel Editor"
  mkdir -p "$folder"
  printf 'Version 11 \r\n[MIDI]\r\n1 0 0 0 \r\n%s\r\n\r\n\r\n\r\n%s\r\n\r\n\r\n\r\n[/MIDI]\r\n' \
    "$synth_out" "$synth_in" >"$folder/TorvanKandrelEditor Preferences"
}

# Whether the editor reports port 1 linked to the simulator. It writes its
# first report unasked once it has started; before that a SIGUSR1 would end
# it.
linked() {
  local state=$1 pid=$2
  [ -s "$state" ] || return 1
  grep -q "^port 0 Simulator" "$state" && return 0
  rm -f "$state"
  kill -USR1 "$pid" 2>/dev/null || return 1
  for _ in $(seq 50); do
    [ -s "$state" ] && break
    sleep 0.02
  done
  grep -q "^port 0 Simulator" "$state" 2>/dev/null
}

# One run: sets `found` (0 or 1) and `took` (ms from the second start to the
# link).
run_once() {
  local order=$1 delay=$2 run=$3 dir="$work/run"
  rm -rf "$dir"
  mkdir -p "$dir/config" "$dir/run" "$dir/home"
  chmod 700 "$dir/run"
  write_preferences "$dir/config"
  local editor_pid synth_pid second
  start_editor() {
    XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" \
      PATCHORA_STATE_REPORT="$dir/state" "$editor" >"$dir/patchora.log" 2>&1 &
    editor_pid=$!
    pids+=($editor_pid)
  }
  start_synth() {
    "$synth" --api jack --log "$dir/simsynthd-received.log" >"$dir/simsynthd.log" 2>&1 &
    synth_pid=$!
    pids+=($synth_pid)
  }
  local jack_from
  jack_from=$(wc -l <"$work/jackd.log")
  if [ "$order" = editor ]; then start_editor; else start_synth; fi
  sleep "$(printf '0.%03d' "$delay")"
  if [ "$order" = editor ]; then start_synth; else start_editor; fi
  second=$(now_ms)
  found=0
  took=0
  while [ $(($(now_ms) - second)) -lt $((limit * 1000)) ]; do
    if linked "$dir/state" "$editor_pid"; then
      found=1
      took=$(($(now_ms) - second))
      break
    fi
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$found" = 0 ] && [ -n "$keep" ]; then
    local kept="$keep/$mode-$order-first-${delay}ms-run$run"
    mkdir -p "$kept"
    cp "$dir"/*.log "$kept/" 2>/dev/null || true
    cp "$dir/state" "$kept/state.txt" 2>/dev/null || true
    tail -n +"$((jack_from + 1))" "$work/jackd.log" >"$kept/jackd.log"
    timeout 5 jack_lsp -c >"$kept/connections.txt" 2>&1 || true
    # The server's wake-up signals each program maps: one marked "(deleted)"
    # belongs to a client that closed.
    grep jack_sem "/proc/$editor_pid/maps" >"$kept/patchora-wakeups.txt" 2>&1 || true
    grep jack_sem "/proc/$synth_pid/maps" >"$kept/simsynthd-wakeups.txt" 2>&1 || true
  fi
  stop_process "$editor_pid"
  stop_process "$synth_pid"
  wait_synth_gone
}

for mode in $modes; do
  start_jackd "$mode"
  learn_port_names
  loops=()
  for _ in $(seq "$busy"); do
    (while :; do :; done) &
    loops+=($!)
    pids+=($!)
  done
  for order in $orders; do
    for delay in $delays; do
      found_runs=0
      slowest=0
      for run in $(seq "$runs"); do
        run_once "$order" "$delay" "$run"
        echo "  $mode, $order first, ${delay} ms: run $run $([ "$found" = 1 ] && echo "found in $took ms" || echo "NOT found")"
        found_runs=$((found_runs + found))
        [ "$took" -gt "$slowest" ] && slowest=$took
      done
      echo "$mode server, $order first, the other ${delay} ms later, $busy busy loops:" \
        "found $found_runs / $runs within $limit s, slowest $slowest ms; load $(cut -d' ' -f1-3 /proc/loadavg)"
    done
  done
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_own_jackd
done
