#!/usr/bin/env bash
# What --charts costs, timed by hand: the help text below, which --help
# prints, says how.

set -euo pipefail

usage=$(cat <<'END'
What --charts costs: whole runs of "kinlist" and "kinlist --charts" over
the made-up family of 601 pages, interleaved A B A B after a warm-up of
each, every one timed until the last process of the run has ended (as in
bench/run.sh). Each run with --charts replaces the folder that the run
before it wrote, as a user's repeated runs do. Prints each pair, the two
medians, the median of the extra time of the charts over the index run
alone, the peak memory of both, and the size of the folder.

Usage: bench/charts.sh [--runs N] [--build DIR] [--no-build]
END
)
runs=15
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    *) bench_option "$@"; shift "$taken" ;;
  esac
done
bench_at_least --runs "$runs" 10
bench_build kinlist kinlist-cmd make-family time-tree

kinlist=$build/kinlist
time_tree=$build/bench/time-tree
bench_require "$kinlist" "$build/kinlist-cmd" "$time_tree" "$build/bench/make-family"

bench_machine

# One family for the index runs, one for the runs with charts, both fresh.
work=$build/bench-charts
rm -rf "$work"
mkdir -p "$work"
"$build/bench/make-family" "$work/index-run" 1 601 > /dev/null
cp -a "$work/index-run" "$work/charts-run"

run_index() { "$time_tree" "$work/index-run" "$kinlist"; }
run_charts() { "$time_tree" "$work/charts-run" "$kinlist" --charts; }

# Warm-up: the files in the page cache, the programs loaded once, and the
# folder that the first timed run with --charts replaces.
run_index > /dev/null
check_clean "$work/index-run"
run_charts > /dev/null
check_clean "$work/charts-run"
cmp -s "$work/index-run/index.htm" "$work/charts-run/index.htm" ||
  { echo "$me: the index of the run with --charts differs" >&2; exit 1; }
charts=$(ls "$work/charts-run/kinlist-charts" | wc -l)
folder_bytes=$(du -sb "$work/charts-run/kinlist-charts" | cut -f1)
echo "family: $(cd "$work/index-run" && ls -- *.htm | wc -l) files named *.htm; kinlist-charts: $charts files, $folder_bytes bytes"

echo
echo "== whole runs, $runs each, interleaved (ms until the last process of the run has ended)"
printf '%4s %10s %10s %10s %10s %10s\n' run index charts extra 'peak KB' 'charts KB'
: > "$work/times"
for i in $(seq 1 "$runs"); do
  read -r a a_rss _ < <(run_index)
  check_clean "$work/index-run"
  read -r b b_rss _ < <(run_charts)
  check_clean "$work/charts-run"
  extra=$(echo "$a $b" | awk '{ printf "%.3f", ($2 - $1) / $1 }')
  printf '%4d %10.1f %10.1f %10s %10d %10d\n' "$i" "$a" "$b" "$extra" "$a_rss" "$b_rss"
  echo "$a $b $extra $a_rss $b_rss" >> "$work/times"
done

echo "median kinlist:           $(cut -d' ' -f1 "$work/times" | median) ms"
echo "median kinlist --charts:  $(cut -d' ' -f2 "$work/times" | median) ms"
echo "peak memory:              kinlist $(cut -d' ' -f4 "$work/times" | sort -n | tail -1) KB, kinlist --charts $(cut -d' ' -f5 "$work/times" | sort -n | tail -1) KB at most"
echo "median extra time of the charts, as a share of the index run: $(cut -d' ' -f3 "$work/times" | median)"
