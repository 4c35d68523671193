#!/usr/bin/env bash
# What --charts costs: whole runs of "kinlist" and "kinlist --charts" over
# the made-up family of 601 pages, interleaved A B A B after a warm-up of
# each, every one timed until the last process of the run has ended (as in
# bench/run.sh). Each run with --charts replaces the folder that the run
# before it wrote, as a user's repeated runs do. Prints each pair, the two
# medians, the median of the extra time of the charts over the index run
# alone, the peak memory of both, and the size of the folder.
#
# Usage: bench/charts.sh [--runs N] [--build DIR] [--no-build]

set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$repo/build-bench
runs=15
configure=1

while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --no-build) configure=0; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "charts.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [ "$runs" -ge 10 ] 2>/dev/null; then
  echo "charts.sh: --runs takes a number of 10 or more" >&2
  exit 2
fi
build=$(mkdir -p "$build" && cd "$build" && pwd)

if [ "$configure" = 1 ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKINLIST_BENCH=ON > "$build/bench-configure.log" 2>&1 ||
    { cat "$build/bench-configure.log" >&2; exit 1; }
  cmake --build "$build" -j "$(nproc)" --target kinlist kinlist-cmd make-family time-tree \
    > "$build/bench-build.log" 2>&1 || { tail -40 "$build/bench-build.log" >&2; exit 1; }
fi

kinlist=$build/kinlist
time_tree=$build/bench/time-tree
for program in "$kinlist" "$build/kinlist-cmd" "$time_tree" "$build/bench/make-family"; do
  [ -x "$program" ] || { echo "charts.sh: $program is missing; build first" >&2; exit 1; }
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(uname -sr)"

# One family for the index runs, one for the runs with charts, both fresh.
work=$build/bench-charts
rm -rf "$work"
mkdir -p "$work"
"$build/bench/make-family" "$work/index-run" 1 601 > /dev/null
cp -a "$work/index-run" "$work/charts-run"

run_index() { "$time_tree" "$work/index-run" "$kinlist"; }
run_charts() { "$time_tree" "$work/charts-run" "$kinlist" --charts; }

check_clean() {
  local left
  left=$(cd "$1" && ls -d -- temp temp[0-9]* dir.bat dir2.bat dir3.bat .kinlist-charts-* 2> /dev/null | head -3 || true)
  if [ -n "$left" ]; then
    echo "charts.sh: $1 still holds $left after the run" >&2
    exit 1
  fi
}

# Warm-up: the files in the page cache, the programs loaded once, and the
# folder that the first timed run with --charts replaces.
run_index > /dev/null
check_clean "$work/index-run"
run_charts > /dev/null
check_clean "$work/charts-run"
cmp -s "$work/index-run/index.htm" "$work/charts-run/index.htm" ||
  { echo "charts.sh: the index of the run with --charts differs" >&2; exit 1; }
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
