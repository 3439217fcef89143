#!/usr/bin/env bash
# Times a running Patchora opening many files handed over by one second
# start: N copies of the largest patch it can hold (the patch document
# benchmark's, as in editor-memory.sh), each under a name of its own, given
# as `Patchora F1 ... FN` while the first copy runs on a 1280 x 1024 X
# desktop under openbox, without a MIDI server. For each N it prints the
# time from the second start until every window is open (the editor reads
# the files in order: once the last one has been read, a state report is
# asked for; the time it came, less what a second report takes, is when the
# opening ended), the resident memory then and its peak, and how long a
# state report asked for one second into the opening took to come (while
# the windows open the editor keeps answering; "-" when all were open
# before). Opening N windows should cost about N times one.
#
#   bench/desktop/many-handed-over.sh [PATCHORA] [COUNTS]
#
# PATCHORA defaults to the bench build's (make bench), COUNTS to
# "10 30 70 200". Needs Xvfb and openbox.
set -euo pipefail
editor=${1:-build/bench/editor/Patchora}
counts=${2:-10 30 70 200}
bench_patch=${BENCH_PATCH:-build/bench/bench/bench_patch}
. "$(dirname "$0")/virtual-screen.sh"

patch="$work/Largest.pch"
write_largest_patch "$patch"
start_managed_screen 1280x1024x24
export TORVAN_MIDI_API=none SDL_VIDEODRIVER=x11

now_ms() { date +%s%3N; }
field() { awk -v key="$1" '$1 == key {print $2}' "/proc/$2/status"; }
# The report's lines that name a patch window.
patch_windows() { grep -c '^window .* document ' "$1" || true; }
# Asks for a state report and waits for it (the editor renames it into
# place whole); prints the ms it took.
ask_report() {
  local pid=$1 state=$2 start
  rm -f "$state"
  start=$(now_ms)
  kill -USR1 "$pid"
  until [ -s "$state" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "Patchora ended" >&2; exit 1; }
    sleep 0.01
  done
  echo $(($(now_ms) - start))
}
# The file's last access, in ms.
read_at() { stat -c %.3X "$1" | tr -d .; }

for count in $counts; do
  folder="$work/n$count"
  mkdir -p "$folder/run" "$folder/config" "$folder/home" "$folder/files"
  chmod 700 "$folder/run"
  export XDG_RUNTIME_DIR="$folder/run" XDG_CONFIG_HOME="$folder/config" HOME="$folder/home"
  files=()
  for i in $(seq -w 1 "$count"); do
    cp "$patch" "$folder/files/Big$i.pch"
    files+=("$folder/files/Big$i.pch")
  done
  last=${files[-1]}
  made=$(read_at "$last")
  state="$folder/state"
  PATCHORA_STATE_REPORT="$state" "$editor" >"$folder/log" 2>&1 &
  pid=$!
  stop_at_exit+=($pid)
  until [ -s "$state" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "Patchora ended early: $(cat "$folder/log")" >&2; exit 1; }
    sleep 0.01
  done
  sleep 1
  start=$(now_ms)
  "$editor" "${files[@]}" >"$folder/second.log" 2>&1 || {
    echo "the second start did not hand over: $(cat "$folder/second.log")" >&2
    exit 1
  }
  while [ $(($(now_ms) - start)) -lt 1000 ]; do sleep 0.01; done
  answer=-
  [ "$(read_at "$last")" = "$made" ] && answer=$(echo "$(ask_report "$pid" "$state") / 1000" | bc -l)
  until [ "$(read_at "$last")" != "$made" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "Patchora ended" >&2; exit 1; }
    sleep 0.01
  done
  ask_report "$pid" "$state" >/dev/null
  came=$(($(now_ms) - start))
  report=$(ask_report "$pid" "$state")
  resident=$(field VmRSS: "$pid")
  peak=$(field VmHWM: "$pid")
  shown=$(patch_windows "$state")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [ "$answer" = - ] || answer=$(printf '%.1f s' "$answer")
  printf '%4d names: all open after %6.1f s (%d windows), a report asked at 1 s came after %s, ' \
    "$count" "$(echo "($came - $report) / 1000" | bc -l)" "$shown" "$answer"
  printf 'resident %.0f MB (peak %.0f MB)\n' "$(echo "$resident / 1024" | bc -l)" "$(echo "$peak / 1024" | bc -l)"
  [ "$shown" = "$count" ] || echo "  $count names handed over, $shown windows open" >&2
done
