#!/usr/bin/env bash
# Times a running Patchora opening many files handed over by one second
# start: N copies of the largest patch it can hold (the patch document
# benchmark's, as in editor-memory.sh), each under a name of its own, given
# as `Patchora F1 ... FN` while the first copy runs on a 1280 x 1024 X
# desktop under openbox, without a MIDI server. The editor opens the names
# in order, one an idle step. For each N it prints:
#   - the time from the second start until every window is open: until the
#     editor, having read the last file (seen through inotify, on any mount),
#     answers the window manager's ping, which it does once the step that
#     opened that file's window is over (answer-probe, built beside the
#     benchmarks);
#   - the processor time the editor used until then;
#   - its memory then, read before anything else is asked of it: its own
#     (the pages it made itself, as editor-memory.sh counts them), resident,
#     and the peak resident of its whole run;
#   - the steps between names: the time from the editor's reading of one
#     file to its reading of the next (the last one's to its answer after
#     it), each one idle step that opened a window and in which the editor
#     answered nothing, the longest of them the longest a click waited
#     (the first, the median and the longest); and how long a ping waits
#     for its answer with all open. The steps should stay the same from the
#     first window to the last, and opening N windows cost about N times
#     one.
# Then the editor's state report (asked for only now: it is built whole in
# memory) must show N patch windows; otherwise the run failed.
# Every wait is bounded: the opening by 60 s and 3 s a name.
#
#   bench/desktop/many-handed-over.sh [PATCHORA] [COUNTS]
#
# PATCHORA defaults to the bench build's (make bench), COUNTS to
# "10 30 70 200". Needs Xvfb, openbox and wmctrl.
# BENCH_DISPLAY=N runs it on the X display :N (one free, else the run ends)
# instead of one the server finds free.
set -euo pipefail
editor=${1:-build/bench/editor/Patchora}
counts=${2:-10 30 70 200}
bench_patch=${BENCH_PATCH:-build/bench/bench/bench_patch}
probe=${BENCH_TOOLS:-build/bench/bench}/answer-probe
. "$(dirname "$0")/virtual-screen.sh"
[ -x "$probe" ] || { echo "no $probe (make bench builds it)" >&2; exit 2; }

patch="$work/Largest.pch"
write_largest_patch "$patch"
start_managed_screen 1280x1024x24
export TORVAN_MIDI_API=none SDL_VIDEODRIVER=x11

field() { awk -v key="$1" '$1 == key {print $2}' "$2"; }
# The processor time the process has used, in clock ticks (user and system):
# on a machine busy with other work it tells what the opening costs, which
# the time on the clock does not.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The report's lines that name a patch window.
patch_windows() { grep -c '^window .* document ' "$1" || true; }
# Asks for a state report and waits for it (the editor renames it into
# place whole).
ask_report() {
  rm -f "$2"
  kill -USR1 "$1"
  wait_until 600 "the state report" "$1" has_text "$2"
}
# How long the editor takes to answer a ping now, in ms.
answer() { "$probe" ping 120000 "$window"; }
ms_to_s() { awk -v ms="$1" 'BEGIN { printf "%.2f", ms / 1000 }'; }

failed=0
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
  state="$folder/state"
  PATCHORA_STATE_REPORT="$state" "$editor" >"$folder/log" 2>&1 &
  pid=$!
  stop_at_exit+=($pid)
  # Started: its first idle step has written a report (after the splash),
  # and its main window is up.
  wait_until 60 "Patchora's start" "$pid" has_text "$state"
  wait_for_window 60 "$pid"
  sleep 1
  limit=$((60 + 3 * count))
  # Each name's read, then the editor's answer after the last.
  "$probe" read $((limit * 1000)) "$window" "${files[@]}" >"$folder/opened" 2>"$folder/opened.log" &
  watcher=$!
  wait_until 10 "the watch on the last file" "$watcher" grep -q watching "$folder/opened"
  ticks=$(cpu_ticks "$pid")
  start=$(now_ms)
  "$editor" "${files[@]}" >"$folder/second.log" 2>&1 || {
    echo "the second start did not hand over: $(cat "$folder/second.log")" >&2
    exit 1
  }
  wait "$watcher" || { echo "$count names: $(cat "$folder/opened.log")" >&2; exit 1; }
  came=$(($(awk '$1 == "answered" {print $2}' "$folder/opened") - start))
  # The moments of the reads and of the last answer, in order: each step
  # is the time from one to the next.
  steps=($(awk '$1 == "read" || $1 == "answered" {print $2}' "$folder/opened" | sort -n |
    awk 'NR > 1 {print $1 - previous} {previous = $1}'))
  used=$(($(cpu_ticks "$pid") - ticks))
  own=$(($(field Anonymous: "/proc/$pid/smaps_rollup") + $(field Swap: "/proc/$pid/smaps_rollup")))
  resident=$(field VmRSS: "/proc/$pid/status")
  peak=$(field VmHWM: "/proc/$pid/status")
  idle=$(answer)
  ask_report "$pid" "$state"
  shown=$(patch_windows "$state")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  stepped=-
  if [ ${#steps[@]} -gt 0 ]; then
    sorted=($(printf '%s\n' "${steps[@]}" | sort -n))
    stepped="$(ms_to_s "${steps[0]}") s first, $(ms_to_s "${sorted[$((${#sorted[@]} / 2))]}") s median, "
    stepped+="$(ms_to_s "${sorted[-1]}") s longest of ${#steps[@]}"
  fi
  printf '%4d names: all open after %s s (the editor used %.1f s of processor time), ' \
    "$count" "$(ms_to_s "$came")" "$(awk -v t="$used" -v hz="$(getconf CLK_TCK)" 'BEGIN { print t / hz }')"
  printf 'steps between names %s (a ping answered after %s s with all open), ' "$stepped" "$(ms_to_s "$idle")"
  printf 'own memory %.0f MB, resident %.0f MB (peak %.0f MB)\n' "$(awk -v k="$own" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$resident" 'BEGIN { print k / 1024 }')" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
  if [ "$shown" != "$count" ]; then
    echo "  $count names handed over, $shown patch windows open" >&2
    failed=1
  fi
done
exit "$failed"
