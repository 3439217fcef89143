#!/usr/bin/env bash
# Counts the instructions a patch window's apply takes, under callgrind,
# which counts only inside the apply (ApplyDumps of bench_editor): on a
# machine shared with other work the count holds where times drift.
#   apply: ApplyPatchToWindow's part, the largest patch's dumps applied to a
#   document shown in a window with its real panels, again and again in one
#   process; the instructions an apply (the average of the row's applies).
#   first apply: FirstApplyInFreshProcess's part, both full areas applied as
#   the first patch of a newly started editor process; its instructions.
#
#   bench/editor/apply-instructions.sh [BENCH_EDITOR]
#
# BENCH_EDITOR defaults to the bench build's (make bench). Needs valgrind.
set -euo pipefail
bench=${1:-build/bench/bench/bench_editor}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
[ -x "$bench" ] || { echo "no $bench (make bench builds it)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

#   counted NAME COMMAND...: runs COMMAND under callgrind, counting inside
#   ApplyDumps alone; prints the instructions counted.
counted() {
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" --toggle-collect='*ApplyDumps*' \
    "$@" >"$work/$name.log" 2>&1 || { echo "$name failed: $(cat "$work/$name.log")" >&2; exit 1; }
  awk '/^totals:/ {print $2}' "$work/$name.out"
}
total=$(BENCH_EDITOR_ROW=1 counted apply "$bench" --benchmark_filter='^ApplyPatchToWindow/')
applies=$(sed -n 's/^ApplyPatchToWindow\/iterations:\([0-9]*\).*/\1/p' "$work/apply.log" | head -n1)
[ -n "$applies" ] || { echo "the row did not run: $(cat "$work/apply.log")" >&2; exit 1; }
first=$(BENCH_EDITOR_FIRST_APPLY=127 counted first "$bench")
awk -v t="$total" -v n="$applies" -v f="$first" 'BEGIN {
  printf "apply: %.1f M instructions an apply (%d applies); first apply in a fresh process: %.1f M instructions\n",
         t / n / 1e6, n, f / 1e6
}'
