#!/usr/bin/env bash
# Times a running Patchora opening many files handed over by one second
# start: N copies of the largest patch it can hold (the patch document
# benchmark's, as in editor-memory.sh), each under a name of its own, given
# as `Patchora F1 ... FN` while the first copy runs on a 1280 x 1024 X
# desktop under openbox, without a MIDI server. For each N it prints the
# time from the second start until every window is open (the editor reads
# the files in order: once the last one has been read, a state report is
# asked for; the time it came, less what a second report takes, is when the
# opening ended), the processor time the editor used until it read the
# last file, the resident memory then and its peak, and how long the
# editor took to answer while the windows opened: every two seconds a bare
# second start hands over, and the time a next one waits until the editor
# has taken it is the editor's answer (its answer with all open is given
# too). The answer should stay the same from the first window to the last,
# and opening N windows cost about N times one.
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
# The processor time the process has used, in clock ticks (user and system):
# on a machine busy with other work it tells what the opening costs, which
# the time on the clock does not.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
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
# A bare second start hands over, and the time the next one takes, in ms:
# it waits until the editor has taken the one before.
probe_answer() {
  local start
  "$editor" >/dev/null 2>&1 || true
  start=$(now_ms)
  "$editor" >/dev/null 2>&1 || true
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
  ticks=$(cpu_ticks "$pid")
  start=$(now_ms)
  "$editor" "${files[@]}" >"$folder/second.log" 2>&1 || {
    echo "the second start did not hand over: $(cat "$folder/second.log")" >&2
    exit 1
  }
  while [ $(($(now_ms) - start)) -lt 1000 ]; do sleep 0.01; done
  answers=()
  while [ "$(read_at "$last")" = "$made" ]; do
    answers+=("$(probe_answer)")
    sleep 2
  done
  used=$(($(cpu_ticks "$pid") - ticks))
  ask_report "$pid" "$state" >/dev/null
  came=$(($(now_ms) - start))
  report=$(ask_report "$pid" "$state")
  resident=$(field VmRSS: "$pid")
  peak=$(field VmHWM: "$pid")
  shown=$(patch_windows "$state")
  idle=$(probe_answer)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  answer=-
  if [ ${#answers[@]} -gt 0 ]; then
    sorted=($(printf '%s\n' "${answers[@]}" | sort -n))
    answer=$(printf '%.2f s first, %.2f s median, %.2f s longest of %d' \
      "$(echo "${answers[0]} / 1000" | bc -l)" "$(echo "${sorted[$((${#sorted[@]} / 2))]} / 1000" | bc -l)" \
      "$(echo "${sorted[-1]} / 1000" | bc -l)" "${#answers[@]}")
  fi
  printf '%4d names: all open after %6.1f s (%d windows; the editor used %.1f s of processor time), ' \
    "$count" "$(echo "($came - $report) / 1000" | bc -l)" "$shown" "$(echo "$used / $(getconf CLK_TCK)" | bc -l)"
  printf 'the editor answered after %s (%.2f s with all open), ' "$answer" "$(echo "$idle / 1000" | bc -l)"
  printf 'resident %.0f MB (peak %.0f MB)\n' "$(echo "$resident / 1024" | bc -l)" "$(echo "$peak / 1024" | bc -l)"
  [ "$shown" = "$count" ] || echo "  $count names handed over, $shown windows open" >&2
done
