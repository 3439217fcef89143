#!/usr/bin/env bash
# Runs one fuzz target at length: tools/fuzz.sh TARGET [SECONDS]
# TARGET is one of the targets declared in tests/fuzz/CMakeLists.txt (run
# without arguments to list them). The growing corpus is kept in
# build/fuzz/corpus/TARGET, findings are saved in
# build/fuzz/findings/TARGET/ (turn each into a regression case of the
# library's tests). Runs at low priority beside other builds.
set -euo pipefail
# Stacks with function names, where a symbolizer is installed.
if symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer); then
  export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}
fi
cd "$(dirname "$0")/.."
targets=$(sed -n 's/^torvan_fuzz_target(\([a-z_]*\).*/\1/p' tests/fuzz/CMakeLists.txt)
if [ $# -lt 1 ] || ! grep -qx -- "$1" <<<"$targets"; then
  echo "usage: tools/fuzz.sh TARGET [SECONDS]; TARGET is one of:" $targets >&2
  exit 2
fi
target=$1 seconds=${2:-600}
tools/setup.sh
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "${JOBS:-4}" --target "fuzz_$target" fuzz_seed_corpus
# Full paths: a target may change its working folder (command_line works in
# a folder of names it made), and the corpus must still be found there.
top=$PWD
corpus=$top/build/fuzz/corpus/$target findings=$top/build/fuzz/findings/$target
mkdir -p "$corpus" "$findings"
# The longest input: past the limit of the target's reader.
max_len=$(awk -v t="$target" '$1 == t { print $2 }' tests/fuzz/max-lengths.txt)
# -len_control=0: inputs of every length from the start, up to max_len.
# Inputs take milliseconds: the time limit only ends a hang, with room for a
# machine busy with other builds, while -report_slow_units prints (and
# keeps, as slow-unit-*) each input that takes a second or more, with its
# time.
options=(-max_total_time="$seconds" -timeout=60 -report_slow_units=1 -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len="$max_len"
         -len_control=0 -print_final_stats=1 -artifact_prefix="$findings/")
if [ -f "tests/fuzz/dict/$target.dict" ]; then options+=(-dict="$top/tests/fuzz/dict/$target.dict"); fi
seeds=()
for dir in "$top/tests/fuzz/corpus/$target" "$top/build/fuzz/fuzz-seeds/$target"; do
  if [ -d "$dir" ]; then seeds+=("$dir"); fi
done
# The target's scratch files go into a temporary folder of this run, removed
# however the target ends (a finding ends it at once, without its own tidying).
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch nice -n 10 "$top/build/fuzz/tests/fuzz/fuzz_$target" "${options[@]}" "$corpus" "${seeds[@]}"
