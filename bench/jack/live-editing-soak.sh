#!/usr/bin/env bash
# The live-editing soak on real JACK: a JACK server of its own in its default
# asynchronous mode (`jackd -d dummy`, no -S), BUSY busy loops beside it, and
# the program live-editing-soak, which starts simsynthd on a bad cable
# (--lossy LOSSY) and Patchora under Xvfb and openbox, edits slot A's patch
# window by real X input for MINUTES minutes, waits until no edit waits for
# the synthesizer, and prints every difference between the window's patch and
# the synthesizer's slot, the longest wait of the queue while contact held
# and what one lost message cost. Ends with the program's status: 0 when the
# window and the slot agree, 1 when they differ, 2 when the run failed.
#
#   bench/jack/live-editing-soak.sh [MINUTES] [LOSSY] [BUSY] [SEED] [KEEP_FOLDER]
#
# MINUTES defaults to 3, LOSSY to the medium cable 0.03,0.01,11 (the harsh
# one is 0.1,0.05,3), BUSY to 0, SEED (of the edits) to 1; KEEP_FOLDER, when
# given, keeps the logs of simsynthd, Patchora and jackd and both patches.
# The program is built in the test tree with the benchmarks on:
#   cmake --preset test -DTORVAN_BENCH=ON && cmake --build build/test --target live-editing-soak
# SOAK_PROGRAM names another build of it. Needs jackd, Xvfb, openbox,
# xdotool and wmctrl.
# BENCH_JACK_SERVER names its JACK server (one not running) instead of a
# name of its own.
set -euo pipefail
minutes=${1:-3}
lossy=${2:-0.03,0.01,11}
busy=${3:-0}
seed=${4:-1}
keep=${5:-}
program=${SOAK_PROGRAM:-build/test/bench/live-editing-soak}
[ -x "$program" ] || { echo "no soak program $program" >&2; exit 2; }
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$work/jackd.log" "$keep/" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export JACK_NO_START_SERVER=1
source "$(dirname "$0")/own-jackd.sh"
start_own_jackd "live-soak-$$" "$work/jackd.log" --no-realtime -d dummy -r 48000 -p 256
pids+=("$own_jackd_pid")

for _ in $(seq "$busy"); do
  yes >/dev/null &
  pids+=($!)
done

echo "JACK: dummy driver, 48 kHz, 256 frames, asynchronous; $busy busy loops"
status=0
"$program" "$minutes" "$seed" "$lossy" ${keep:+"$keep"} || status=$?
echo "late cycles the server logged: $(grep -c 'was not finished' "$work/jackd.log" || true)"
echo "load: $(uptime | sed 's/.*load average: //')"
exit "$status"
