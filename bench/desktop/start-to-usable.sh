#!/usr/bin/env bash
# Times Patchora's start to a usable main window beside a bare SDL2
# program's first frame, each from a newly started process, paired run by
# run on one Xvfb without a window manager and without a MIDI server
# (start-probe, built beside the benchmarks, watches the screen):
#   Patchora: from its start to its menus and toolbar painted as a learned
#   start shows them, one click on the File title, and that menu shown as
#   learned (the first pixels and the painted menus and toolbar are printed
#   on the way);
#   the bare program (bare-sdl-window): from its start to the first pixels
#   other than black it shows, the least an SDL2 window takes.
# Prints each pair with its ratio, the min and median of each figure, and
# the median of the pairs' ratios: Patchora's usable window over the bare
# first frame.
# First it learns Patchora's settled main window and File menu once (through
# the state report the editor writes for its tests), and checks that the
# probe times the filled frame: the bare program pausing before it fills
# must show at least that pause.
#
#   bench/desktop/start-to-usable.sh [PATCHORA] [RUNS]
#
# PATCHORA defaults to the bench build's; the bare program and the probe are
# built beside the benchmarks (make bench). Needs Xvfb.
# BENCH_DISPLAY=N runs it on the X display :N (one free, else the run ends)
# instead of one the server finds free.
set -euo pipefail
editor=${1:-build/bench/editor/Patchora}
runs=${2:-11}
tools=${BENCH_TOOLS:-build/bench/bench}
. "$(dirname "$0")/virtual-screen.sh"
# A program just written may still have pages the disk has not taken.
sync -- "$editor" "$tools/bare-sdl-window" "$tools/start-probe"
start_virtual_screen 1280x1024x24

export TORVAN_MIDI_API=none SDL_VIDEODRIVER=x11
# Each start in folders of its own (NAME and the run): no running copy, no
# preferences.
#   probe NAME MODE ARGUMENTS...
probe() {
  local folder="$work/$1$run"
  mkdir -p "$folder/run" "$folder/config" "$folder/home"
  chmod 700 "$folder/run"
  shift
  XDG_RUNTIME_DIR="$folder/run" XDG_CONFIG_HOME="$folder/config" HOME="$folder/home" \
    "$tools/start-probe" "$@"
}
run=0
reference="$work/reference"
# One start of each first, not counted: the programs' files are read from
# the disk once. Patchora's shows what its usable window looks like.
PATCHORA_STATE_REPORT="$work/learned-state" probe learned learn 30000 "$work/learned-state" "$reference" "$editor"
probe warm first-frame 10000 "$tools/bare-sdl-window" >/dev/null
pause=200
paused=$(probe paused first-frame 10000 "$tools/bare-sdl-window" 640 480 "$pause")
echo "bare SDL2 window pausing $pause ms before it fills: $paused ms"
awk -v p="$paused" -v pause="$pause" 'BEGIN { exit !(p >= pause) }' || {
  echo "the probe counted a frame before the fill" >&2
  exit 1
}
: >"$work/pairs"
for run in $(seq "$runs"); do
  # Turn about, so neither always starts on a server the other just left.
  if [ $((run % 2)) = 1 ]; then
    e=$(probe editor usable 30000 "$reference" "$editor")
    b=$(probe bare first-frame 10000 "$tools/bare-sdl-window")
  else
    b=$(probe bare first-frame 10000 "$tools/bare-sdl-window")
    e=$(probe editor usable 30000 "$reference" "$editor")
  fi
  read -r first painted usable <<<"$e"
  echo "$first $painted $usable $b" >>"$work/pairs"
  awk -v f="$first" -v p="$painted" -v u="$usable" -v b="$b" -v run="$run" 'BEGIN {
    printf "run %d: Patchora first pixels %s ms, menus and toolbar %s ms, usable %s ms; bare SDL2 window %s ms; ratio %.2f\n",
           run, f, p, u, b, u / b
  }'
done
awk '
  function median(v, n,   i, j, t) {
    for (i = 2; i <= n; ++i)
      for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  function least(v, n,   i, m) { m = v[1]; for (i = 2; i <= n; ++i) if (v[i] < m) m = v[i]; return m }
  { f[NR] = $1; p[NR] = $2; u[NR] = $3; b[NR] = $4; r[NR] = $3 / $4 }
  END {
    n = NR
    printf "min / median: Patchora first pixels %.1f / %.1f ms, menus and toolbar %.1f / %.1f ms, usable %.1f / %.1f ms; bare SDL2 window %.1f / %.1f ms\n",
           least(f, n), median(f, n), least(p, n), median(p, n), least(u, n), median(u, n), least(b, n), median(b, n)
    printf "usable main window over the bare first frame: median of the pairs %.2f (min %.2f)\n", median(r, n), least(r, n)
  }' "$work/pairs"
echo "load: $(uptime | sed 's/.*load average: //')"
