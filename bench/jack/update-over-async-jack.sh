#!/usr/bin/env bash
# Counts the whole dumps of an update image that finish over a JACK server in
# its default asynchronous mode (`jackd -d dummy`, no -S), where a client
# late for a cycle is reported to every client: Bootwren's update link sends
# the image to simsynthd --os-update RUNS times, first at rest, then beside
# as many busy loops as the machine has processors. Prints each dump's end,
# how many finished, the late cycles the server logged ("was not finished")
# and the load.
#
#   bench/jack/update-over-async-jack.sh [BENCH_PROGRAM] [RUNS] [BYTES]
#
# BENCH_PROGRAM defaults to the bench build's bench_updater (cmake --preset
# bench, target bench_updater), beside whose build folder simsynthd is
# looked for; RUNS defaults to 10 and BYTES (the payload) to 60,000. Needs
# jackd.
# BENCH_JACK_SERVER names its JACK server (one not running) instead of a
# name of its own.
set -euo pipefail
program=${1:-build/bench/bench/bench_updater}
runs=${2:-10}
bytes=${3:-60000}
simsynthd=$(dirname "$program")/../simulator/simsynthd
[ -x "$simsynthd" ] || simsynthd=$(find "$(dirname "$program")/.." -name simsynthd -type f -perm -u+x | head -1)
[ -x "$program" ] || { echo "no bench program $program" >&2; exit 2; }
[ -x "$simsynthd" ] || { echo "no simsynthd beside $program" >&2; exit 2; }
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/own-jackd.sh"
start_own_jackd "update-bench-$$" "$work/jackd.log" -d dummy
pids+=("$own_jackd_pid")
synth="ub$$"
"$simsynthd" --api jack --os-update --model pebix --version 3.0.0.0.0 --name "$synth" >"$work/simsynthd.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  timeout 5 jack_lsp 2>/dev/null | grep -q "$synth out" && break
  sleep 0.1
done
sleep 1

measure() {
  local before late
  before=$(grep -c "was not finished" "$work/jackd.log" || true)
  UPDATE_BENCH_SYNTH=$synth UPDATE_BENCH_DUMPS=$runs UPDATE_BENCH_BYTES=$bytes \
    "$program" --benchmark_filter=UpdateOverJack 2>&1 | grep -E "^dump [0-9]+:|ERROR" || true
  late=$(($(grep -c "was not finished" "$work/jackd.log" || true) - before))
  echo "$1: late cycles of clients logged by the server: $late; load: $(uptime | sed 's/.*load average: //')"
}

measure "at rest"
loops=()
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  loops+=($!)
  pids+=($!)
done
measure "under $(nproc) busy loops"
for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
