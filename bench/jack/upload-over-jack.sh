#!/usr/bin/env bash
# Times the upload of a bank of 99 patches over JACK against its bound, on a
# JACK server of its own (the dummy driver at 48 kHz) at periods of 256 and
# of 128 frames: the editor's bank transfer against simsynthd, both sending
# at the MIDI wire rate, as the test FlashJack.ABankOf99UploadsWholeInTheProgramsLoop
# runs it (this script reads the line the test prints). The server hands
# MIDI on once a period, so each exchange (a request and its answer) may
# wait for it. Bounds:
#   256 frames: each exchange costs at most 1.2 periods beyond its wire time;
#   128 frames: the whole upload takes at most 1.05 x the wire time.
# The server logs XRuns (late cycles) with no client at all when the machine
# is busy, and a late cycle holds the MIDI the upload waits for: a figure
# taken meanwhile measures the machine's load as much as the upload. So
# before the runs of each period the server runs IDLE_SECONDS with no
# client, and its XRuns then are the machine's own rate; a run in which the
# server logged more than that rate over the run's time (one more allowed)
# was troubled, and its figure is shown but not judged.
# Prints each figure with "met", "not met" or "not judged" beside the
# server's trouble during the run as its log reports it (the XRuns of its
# late cycles, and the cycles a client did not finish in) and the idle
# rate, and the test's whole output for a run that failed; ends with 1 when
# a bound is not met in a run the server was not troubled in, or a run
# failed, and with 3 when a period had no such run to judge.
#
#   bench/jack/upload-over-jack.sh [TEST_PROGRAM] [RUNS] [IDLE_SECONDS]
#
# TEST_PROGRAM defaults to the test build's test_flash_jack (make test, or
# cmake --build build/test --target test_flash_jack), IDLE_SECONDS to 20.
# BENCH_JACK_SERVER names the JACK server (one not running) instead of a
# name of the script's own. Needs jackd.
set -euo pipefail
program=${1:-build/test/tests/test_flash_jack}
runs=${2:-3}
idle=${3:-20}
rate=48000
source "$(dirname "$0")/own-jackd.sh"
work=$(mktemp -d)
cleanup() {
  stop_own_jackd
  rm -rf "$work"
}
trap cleanup EXIT
[ -x "$program" ] || { echo "no test program $program" >&2; exit 2; }

start_jack() {
  start_own_jackd "upload-bench-$$-$1" "$work/jackd-$1.log" --no-realtime --sync --timeout 500 -d dummy -r "$rate" -p "$1"
}

#   count_since LOG LINES PATTERN: how many lines of LOG after its first
#   LINES match PATTERN.
count_since() {
  tail -n +"$(($2 + 1))" "$1" | grep -c "$3" || true
}
# The server's XRuns: the late cycles of its driver and of its clients.
xruns_since() {
  tail -n +"$(($2 + 1))" "$1" | grep -c 'Driver::Process XRun\|JackEngine::XRun' || true
}
failed=0
for period in 256 128; do
  start_jack "$period"
  log="$work/jackd-$period.log"
  logged=$(wc -l <"$log")
  sleep "$idle"
  idle_xruns=$(xruns_since "$log" "$logged")
  judged=0
  for run in $(seq "$runs"); do
    # The test's whole output is kept: a run that did not finish says why.
    output="$work/upload-$period-$run.log"
    status=0
    logged=$(wc -l <"$log")
    "$program" --gtest_filter=FlashJack.ABankOf99UploadsWholeInTheProgramsLoop >"$output" 2>&1 || status=$?
    line=$(grep '99-patch upload over JACK:' "$output" || true)
    if [ -z "$line" ] || [ "$status" != 0 ]; then
      echo "period $period, run $run: the upload did not finish (status $status); the test's output:" >&2
      cat "$output" >&2
      failed=1
      [ -n "$line" ] || continue
    fi
    # "...: S s for B bytes (wire W s) in N exchanges: R x the wire time; ..."
    read -r seconds wire exchanges <<<"$(sed -E 's/.*JACK: ([0-9.e+-]+) s for [0-9]+ bytes \(wire ([0-9.e+-]+) s\) in ([0-9]+) exchanges.*/\1 \2 \3/' <<<"$line")"
    verdict=$(awk -v s="$seconds" -v w="$wire" -v n="$exchanges" -v p="$period" -v r="$rate" 'BEGIN {
      if (p == 256) {
        per = (s - w) / n / (p / r)
        printf "%.3f periods beyond the wire time an exchange (bound 1.20): %s", per, per <= 1.2 ? "met" : "not met"
      } else {
        x = s / w
        printf "%.3f x the wire time (bound 1.05): %s", x, x <= 1.05 ? "met" : "not met"
      }
    }')
    driver=$(count_since "$log" "$logged" 'Driver::Process XRun')
    late=$(count_since "$log" "$logged" 'JackEngine::XRun')
    allowed=$(awk -v x="$idle_xruns" -v i="$idle" -v s="$seconds" 'BEGIN { a = x / i * s; print int(a) + (a > int(a)) + 1 }')
    trouble="the server's XRuns $driver, clients late $late (idle: $idle_xruns in $idle s, so at most $allowed in this run)"
    if [ $((driver + late)) -gt "$allowed" ]; then
      verdict="${verdict%: *}: not judged, the server was troubled"
    else
      judged=$((judged + 1))
      case $verdict in *"not met") failed=1 ;; esac
    fi
    echo "period $period frames, run $run: $seconds s for $exchanges exchanges, wire $wire s: $verdict; $trouble"
  done
  if [ "$judged" = 0 ]; then
    echo "period $period frames: no run the server was not troubled in; the bound was not judged" >&2
    [ "$failed" = 1 ] || failed=3
  fi
  stop_own_jackd
done
echo "load: $(uptime | sed 's/.*load average: //')"
exit "$failed"
