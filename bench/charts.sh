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

With --growth "N...": then, on families of small pages of each size
(make-family --small, 5,000 and 50,000 pages for "5000 50000"), rounds of
kinlist --charts and kinlist --gedcom, interleaved, after a warm-up of
each: the medians of the time and of the processor time (of the whole
tree of processes, the kernel's work for them included), the time and the
peak memory a page, the peak memory of --charts against that of --gedcom,
and the time a page at each size against that at the first. With --settled, each run starts once the
system has written every file to the disk (sync, not timed), as after a
pause of a minute: the folder that a run with --charts replaces is then on
the disk, where removing it costs what the file system takes to free its
blocks, not only in the page cache, as a folder written a moment before is.

Usage: bench/charts.sh [--runs N] [--growth "N..." [--growth-rounds N]
                       [--settled]] [--build DIR] [--no-build]
  --runs N           pairs on the family of 601 pages (default 15)
  --growth "N..."    the sizes of the growth (none unless given)
  --growth-rounds N  rounds at each size (default 5, at least 3)
  --settled          sync before each run of the growth
END
)
runs=15
growth=""
growth_rounds=5
settled=0
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --growth) growth=$2; shift 2 ;;
    --growth-rounds) growth_rounds=$2; shift 2 ;;
    --settled) settled=1; shift ;;
    *) bench_option "$@"; shift "$taken" ;;
  esac
done
bench_at_least --runs "$runs" 10
bench_at_least --growth-rounds "$growth_rounds" 3
for size in $growth; do bench_at_least --growth "$size" 1; done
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

[ -n "$growth" ] || exit 0
echo
echo "== growth: families of small pages, $growth_rounds rounds of --charts and --gedcom at each size$([ "$settled" = 1 ] && echo ', each run after a sync')"
# grow_run DIR OPTION: one timed run; prints "ms peak-KB processor-ms".
grow_run() {
  [ "$settled" = 1 ] && sync
  "$time_tree" "$1" "$kinlist" "$2" 2>> "$work/growth.log" | cut -d' ' -f1,2,4
  check_clean "$1"
}
: > "$work/growth"
for size in $growth; do
  rm -rf "$work"/small-*
  "$build/bench/make-family" --small "$work/small-charts" 1 "$size" > /dev/null
  cp -a "$work/small-charts" "$work/small-gedcom"
  grow_run "$work/small-charts" --charts > /dev/null
  grow_run "$work/small-gedcom" --gedcom > /dev/null
  times=$work/growth-$size
  for ((round = 0; round < growth_rounds; round++)); do
    if ((round % 2)); then
      gedcom=$(grow_run "$work/small-gedcom" --gedcom)
      charts=$(grow_run "$work/small-charts" --charts)
    else
      charts=$(grow_run "$work/small-charts" --charts)
      gedcom=$(grow_run "$work/small-gedcom" --gedcom)
    fi
    echo "$charts $gedcom" >> "$times"
  done
  folder=$(du -sb "$work/small-charts/kinlist-charts" | cut -f1)
  echo "$size $(cut -d' ' -f1 "$times" | median) $(cut -d' ' -f2 "$times" | sort -n | tail -1) $(cut -d' ' -f4 "$times" | median) $(cut -d' ' -f5 "$times" | sort -n | tail -1) $folder $(cut -d' ' -f3 "$times" | median) $(cut -d' ' -f6 "$times" | median)" >> "$work/growth"
  rm -rf "$work"/small-*
done
# Each round's figures stand in growth-SIZE. Columns of growth: pages,
# --charts ms and peak KB, --gedcom ms and peak KB, the folder's bytes, the
# processor time of --charts and of --gedcom (ms).
echo
echo "| pages | kinlist-charts | --charts | --gedcom | peak memory, --charts / --gedcom | --charts, a page against the first size: time, processor time, memory |"
echo "|---|---|---|---|---|---|"
awk '{
  if (NR == 1) { t0 = $2 / $1; c0 = $7 / $1; m0 = $3 / $1 }
  printf "| %d | %.0f MB | %.0f ms, %.1f us a page (processor %.1f); %.1f MB, %.2f KB a page | %.0f ms, %.1f us a page (processor %.1f); %.1f MB, %.2f KB a page | %.2f | %.2f, %.2f, %.2f |\n",
    $1, $6 / 1e6, $2, $2 * 1000 / $1, $7 * 1000 / $1, $3 / 1024, $3 / $1, $4, $4 * 1000 / $1, $8 * 1000 / $1, $5 / 1024, $5 / $1,
    $3 / $5, ($2 / $1) / t0, ($7 / $1) / c0, ($3 / $1) / m0
}' "$work/growth"
