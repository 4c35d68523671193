#!/usr/bin/env bash
# Runs every fuzz target for a bounded time; fails when one finds an input
# that breaks its invariant (or crashes, leaks, hangs for 10 s or more).
#
#   fuzz/run-all.sh SECONDS [BUILD_DIR]
#
# BUILD_DIR (default build/fuzz) is a build configured with
#   -DCMAKE_CXX_COMPILER=clang++ -DKINLIST_FUZZ=ON
# The seeds in fuzz/corpus/TARGET are only read. What a target finds beyond
# them is kept in BUILD_DIR/fuzz-work/TARGET for the next run, its log in
# BUILD_DIR/fuzz-work/TARGET.log, and an input that fails in
# BUILD_DIR/fuzz-work/findings/. Replay one with BUILD_DIR/fuzz/fuzz_TARGET FILE.
set -uo pipefail

seconds=${1:?usage: fuzz/run-all.sh SECONDS [BUILD_DIR]}
build=${2:-build/fuzz}
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t targets < "$here/targets.txt"
# Room for files that cross the 2048-byte buffer several times, and for
# a directory of a few dozen pages.
declare -A longest=([line_reader]=8192 [page_scan]=8192 [page_pass]=32768 [check]=32768)

work=$build/fuzz-work
mkdir -p "$work/findings"
failed=0
printf '%-12s %12s  %s\n' target executions result
for target in "${targets[@]}"; do
  program=$build/fuzz/fuzz_$target
  if [[ ! -x $program ]]; then
    echo "no $program: build $build with -DKINLIST_FUZZ=ON first" >&2
    exit 2
  fi
  mkdir -p "$work/$target"
  log=$work/$target.log
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$work/findings/$target-")
  [[ -n ${longest[$target]:-} ]] && options+=(-max_len="${longest[$target]}")
  if "$program" "${options[@]}" "$work/$target" "$here/corpus/$target" >"$log" 2>&1; then
    result=ok
  else
    result="FINDING, see $log"
    failed=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  printf '%-12s %12s  %s\n' "$target" "${executions:-?}" "$result"
  if [[ $result != ok ]]; then
    grep -E 'invariant broken|ERROR:|SUMMARY:|Test unit written' "$log" | head -n 10 >&2
  fi
done
exit "$failed"
