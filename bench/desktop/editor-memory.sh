#!/usr/bin/env bash
# Measures Patchora's memory on a 1280 x 1024 X desktop without a MIDI
# server, with the largest patch it can hold (two areas of 127 modules of
# the widest type, 255 cables each, every map full: the patch document
# benchmark's, saved as the editor saves it) in its maximised window. First
# its own memory: the pages it made itself (Anonymous of smaps_rollup: its
# heap, stacks and the copies it wrote of mapped files) and any of them
# swapped out, which no other program has and the kernel cannot drop,
# counted whether or not another process maps them too, so the same
# whoever else runs this program or its libraries; then its resident
# memory. The pages it maps from files (RssFile: its program and libraries,
# which the kernel takes back when it needs them) are shown, with no goal.
# Goals: own memory at most 8 MB, resident at most 30 MB, both by the median
# of the runs. (start-to-usable.sh times the start.)
# Memory is read once the window manager shows the main window maximised
# and a second has passed; then the editor's state report (asked for only
# now: it is built in memory) must show the patch window open and filling
# the patch area, else the run fails. Every wait is bounded.
#
#   bench/desktop/editor-memory.sh [PATCHORA] [RUNS]
#
# PATCHORA defaults to the release build's (make build-release); the patch
# comes from bench_patch (make bench). Needs Xvfb, openbox and wmctrl.
# BENCH_DISPLAY=N runs it on the X display :N (one free, else the run ends)
# instead of one the server finds free.
set -euo pipefail
editor=${1:-build/release/editor/Patchora}
runs=${2:-5}
bench_patch=${BENCH_PATCH:-build/bench/bench/bench_patch}
. "$(dirname "$0")/virtual-screen.sh"

patch="$work/Largest.pch"
write_largest_patch "$patch"
start_managed_screen 1280x1024x24

# Without a MIDI server: the devices of no MIDI system are listed.
export TORVAN_MIDI_API=none SDL_VIDEODRIVER=x11
field() { awk -v key="$1" '$1 == key {print $2}' "$2"; }
# Starts Patchora with the arguments given; sets pid and state (its report)
# once it has reported (after its splash screen's minimum time).
start_editor() {
  local name=$1
  shift
  export XDG_RUNTIME_DIR="$work/run$name" XDG_CONFIG_HOME="$work/config$name" HOME="$work/home$name"
  mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  state="$work/state$name"
  PATCHORA_STATE_REPORT="$state" "$editor" "$@" >"$work/log$name" 2>&1 &
  pid=$!
  stop_at_exit+=($pid)
  wait_until 60 "Patchora's start (its log: $work/log$name)" "$pid" has_text "$state"
}
stop_editor() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
# Whether the window manager shows the window, maximised both ways.
shown_maximised() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_MAXIMIZED_VERT' &&
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ'
}
# Whether the report shows one patch window, visible and active, covering
# the patch area.
fills_area() {
  awk '$1 == "area" { l = $2; t = $3; r = $4; b = $5 }
       $1 == "window" && $9 == "document" { ++n; w = $3 <= l && $4 <= t && $5 >= r && $6 >= b && $7 && $8 }
       END { exit !(n == 1 && w && r > l) }' "$1"
}
for run in $(seq "$runs"); do
  start_editor "full$run" "$patch"
  # The frame fills the screen, the patch window the frame.
  wait_for_window 60 "$pid"
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  wait_until 20 "the main window maximised" "$pid" shown_maximised "$window"
  sleep 1
  own=$(field Anonymous: "/proc/$pid/smaps_rollup")
  swapped=$(field Swap: "/proc/$pid/smaps_rollup")
  files=$(field RssFile: "/proc/$pid/status")
  resident=$(field VmRSS: "/proc/$pid/status")
  [ "$run" = 1 ] && [ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT"
  rm -f "$state"
  kill -USR1 "$pid"
  wait_until 60 "the state report" "$pid" has_text "$state"
  fills_area "$state" || { echo "run $run: the patch window did not fill the patch area: $(cat "$state")" >&2; exit 1; }
  stop_editor
  echo "$run $((own + ${swapped:-0})) $resident $files" >>"$work/runs"
done
# Read after the loop, not through a pipe: the loop runs in this shell, so
# the exit trap knows every editor it started.
awk '
  function median(v, n,   i, j, t) {
    for (i = 2; i <= n; ++i)
      for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  {
    printf "run %d: own memory %.1f MB, resident memory %.1f MB (mapped from files %.1f MB)\n",
           $1, $2 / 1024, $3 / 1024, $4 / 1024
    d[++n] = $2; r[n] = $3; c[n] = $4
    if (n == 1 || $2 < dmin) dmin = $2
    if (n == 1 || $3 < rmin) rmin = $3
    if (n == 1 || $4 < cmin) cmin = $4
  }
  END {
    if (n == 0) exit 1
    dmed = median(d, n); rmed = median(r, n); cmed = median(c, n)
    printf "own memory %.1f / %.1f MB min / median (goal 8 MB): %s\n",
           dmin / 1024, dmed / 1024, (dmed <= 8 * 1024 ? "met" : "MISSED")
    printf "resident memory %.1f / %.1f MB min / median (goal 30 MB): %s\n",
           rmin / 1024, rmed / 1024, (rmed <= 30 * 1024 ? "met" : "MISSED")
    printf "mapped from files %.1f / %.1f MB min / median (no goal)\n", cmin / 1024, cmed / 1024
    exit (dmed <= 8 * 1024 && rmed <= 30 * 1024) ? 0 : 2
  }' "$work/runs"
