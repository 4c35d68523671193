#!/usr/bin/env bash
# Benchmarks of kinlist, run by hand:
#   1. the line reader and the page scan in memory against a memchr line
#      split of the same bytes (Google Benchmark, in bytes per second);
#   2. the system calls of one whole run over a made-up family of 601 pages
#      (strace -f -c), per page;
#   3. whole runs of kinlist against the floor of the same work done by
#      standard tools (bench/floor.sh), interleaved A B A B after a warm-up,
#      with the peak memory of kinlist. A run is timed until its last
#      process has ended: for kinlist that is the interpreter of the cleanup
#      batch, which runs on after kinlist itself has exited, so a time is
#      taken only once dir3.bat and every working copy are gone.
# The last line printed is the median of the ratios kinlist / floor.
#
# Usage: bench/run.sh [--runs N] [--build DIR] [--no-build] [--whole-runs-only]

set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$repo/build-bench
runs=15
configure=1
only_whole_runs=0

while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --no-build) configure=0; shift ;;
    --whole-runs-only) only_whole_runs=1; shift ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [ "$runs" -ge 10 ] 2>/dev/null; then
  echo "run.sh: --runs takes a number of 10 or more" >&2
  exit 2
fi
build=$(mkdir -p "$build" && cd "$build" && pwd)

if [ "$configure" = 1 ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKINLIST_BENCH=ON > "$build/bench-configure.log" 2>&1 ||
    { cat "$build/bench-configure.log" >&2; exit 1; }
  cmake --build "$build" -j "$(nproc)" --target kinlist kinlist-cmd make-family time-tree kinlist_micro_bench \
    > "$build/bench-build.log" 2>&1 || { tail -40 "$build/bench-build.log" >&2; exit 1; }
fi

kinlist=$build/kinlist
time_tree=$build/bench/time-tree
for program in "$kinlist" "$build/kinlist-cmd" "$time_tree" "$build/bench/make-family"; do
  [ -x "$program" ] || { echo "run.sh: $program is missing; build first" >&2; exit 1; }
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(uname -sr)"

# The made-up family: one copy for kinlist, one for the floor, both fresh.
work=$build/bench-work
rm -rf "$work"
mkdir -p "$work"
"$build/bench/make-family" "$work/kinlist-run" 1 601 > /dev/null
cp -a "$work/kinlist-run" "$work/floor-run"
pages=$(cd "$work/kinlist-run" && ls -- *.htm | wc -l)

# The floor's numbered copies: slot s of the sorted list is copied to temp<s>,
# the first page to slot 601 - pages, as kinlist does.
mkdir "$work/links"
slot=$((601 - pages))
while IFS= read -r page; do
  ln -s "$work/floor-run/$page" "$work/links/temp$slot"
  slot=$((slot + 1))
done < <(cd "$work/floor-run" && LC_ALL=C ls -- *.htm)

run_kinlist() { "$time_tree" "$work/kinlist-run" "$kinlist"; }
run_floor() { "$time_tree" "$work/floor-run" sh "$repo/bench/floor.sh" "$work/links" "$index_bytes"; }

check_clean() {
  local left
  left=$(cd "$1" && ls -- temp temp[0-9]* dir.bat dir2.bat dir3.bat 2> /dev/null | head -3 || true)
  if [ -n "$left" ]; then
    echo "run.sh: $1 still holds $left after the run" >&2
    exit 1
  fi
}

# Warm-up: the files in the page cache, the programs loaded once.
run_kinlist > /dev/null
check_clean "$work/kinlist-run"
index_bytes=$(stat -c %s "$work/kinlist-run/index.htm")
run_floor > /dev/null
check_clean "$work/floor-run"
# The entries stand between the first two rules of the index.
entries=$(awk '/^<HR>/ { rules++; next } rules == 1' "$work/kinlist-run/index.htm" | wc -l)
marks=$(grep -c 'lines info' "$work/kinlist-run/index.htm" || true)
page_bytes=$(cd "$work/kinlist-run" && stat -c %s -- *.htm | awk '{ total += $1 } END { print total - '"$index_bytes"' }')
echo "family: $pages pages of $page_bytes bytes in all; index.htm $index_bytes bytes"

if [ "$only_whole_runs" = 0 ]; then
  echo
  echo "== line reader and page scan in memory, over the family's pages joined (median of 5)"
  "$build/bench/kinlist_micro_bench" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_format=csv 2> /dev/null |
    awk -F, '/_median"/ {
               name = $1; gsub(/"|_median/, "", name)
               order[++n] = name; rate[name] = $6 / 1e6
             }
             END {
               floor = rate["BM_MemchrLineSplit"]
               for (i = 1; i <= n; i++) {
                 printf "%-20s %7.0f MB/s  %.2f of the memchr floor\n", order[i], rate[order[i]], rate[order[i]] / floor
               }
             }'

  echo
  echo "== system calls of one whole run (strace -f -c)"
  if command -v strace > /dev/null; then
    for who in kinlist floor; do
      if [ $who = kinlist ]; then
        (cd "$work/kinlist-run" && strace -f -c -o "$work/strace-$who.txt" "$kinlist" > /dev/null)
      else
        (cd "$work/floor-run" && strace -f -c -o "$work/strace-$who.txt" sh "$repo/bench/floor.sh" "$work/links" "$index_bytes")
      fi
      # strace -f waits for the cleanup batch as well, since it traces it.
      check_clean "$work/$who-run"
      total=$(awk '$NF == "total" { print $(NF-2) }' "$work/strace-$who.txt")
      top=$(awk 'NR > 2 && $1 !~ /^-/ && $NF != "total" { print $NF, $4 }' "$work/strace-$who.txt" |
            sort -k2,2nr | head -8 | awk '{ printf "%s%s %s", sep, $1, $2; sep = ", " }')
      printf '%-8s %6d calls, %.1f per page; most: %s\n' "$who" "$total" "$(echo "$total $pages" | awk '{ print $1 / $2 }')" "$top"
    done
    # The same run once more, one trace per process, to tell kinlist's own
    # calls from those of the three batches.
    mkdir -p "$work/traces"
    (cd "$work/kinlist-run" && strace -ff -o "$work/traces/run" "$kinlist" > /dev/null)
    check_clean "$work/kinlist-run"
    for trace in "$work"/traces/run.*; do
      calls=$(grep -c -v -E '^(\+\+\+|---)' "$trace")
      what=$(grep -m1 -o '"/c", "[^"]*"' "$trace" | sed 's/.*, "//; s/"$//' || true)
      printf '  %-9s %6d calls, %.1f per page\n' "${what:-kinlist}" "$calls" "$(echo "$calls $pages" | awk '{ print $1 / $2 }')"
    done | sort -k1,1
  else
    echo "(strace is not installed)"
  fi
fi

echo
echo "== whole runs, $runs each, interleaved (ms until the last process of the run has ended)"
printf '%4s %10s %10s %7s %12s\n' run kinlist floor ratio 'peak KB'
: > "$work/times"
for i in $(seq 1 "$runs"); do
  read -r a a_rss cleanup_rss < <(run_kinlist)
  check_clean "$work/kinlist-run"
  read -r b _ _ < <(run_floor)
  check_clean "$work/floor-run"
  ratio=$(echo "$a $b" | awk '{ printf "%.3f", $1 / $2 }')
  printf '%4d %10.1f %10.1f %7s %12d\n' "$i" "$a" "$b" "$ratio" "$a_rss"
  echo "$a $b $ratio $a_rss $cleanup_rss" >> "$work/times"
done

echo "index: $entries entries for $pages pages, $marks info marks"
echo "median kinlist:   $(cut -d' ' -f1 "$work/times" | median) ms"
echo "median floor:     $(cut -d' ' -f2 "$work/times" | median) ms"
# The peak of kinlist as wait4 reports it also covers the two batches that
# kinlist waited for; the cleanup batch is reported on its own.
echo "peak memory:      kinlist $(cut -d' ' -f4 "$work/times" | sort -n | tail -1) KB at most (with the listing and copy batches), cleanup batch $(cut -d' ' -f5 "$work/times" | sort -n | tail -1) KB"
echo "median ratio kinlist / floor: $(cut -d' ' -f3 "$work/times" | median)"
