#!/usr/bin/env bash
# What --gedcom costs, timed by hand: the help text below, which --help
# prints, says how.

set -euo pipefail

usage=$(cat <<'END'
What --gedcom costs beside --check: "kinlist --check" and "kinlist
--gedcom" over the same made-up family, interleaved A B A B after a
warm-up of each, every run timed until its last process has ended (as in
bench/run.sh), at 601 pages (the family of bench/run.sh) and at each
further size of --sizes. Each export replaces the family.ged of the one
before it, as a user's repeated exports do. Prints each pair at 601 pages,
then for every size the two medians, the median of the export's time as a
share of the check's, the peak memory of both and the size of family.ged,
and the least-squares line ms = a + b x pages of each over the sizes.

Usage: bench/gedcom.sh [--runs N] [--sizes "N..."] [--build DIR] [--no-build]
  --runs N       pairs at each size (default 15, at least 5)
  --sizes "N..." the family sizes besides 601 (default "1500 3000 5000")
END
)
runs=15
sizes="1500 3000 5000"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    *) bench_option "$@"; shift "$taken" ;;
  esac
done
bench_at_least --runs "$runs" 5
for size in $sizes; do bench_at_least --sizes "$size" 1; done
# Neither --check nor --gedcom runs a batch: no interpreter is needed.
bench_build kinlist make-family time-tree

kinlist=$build/kinlist
time_tree=$build/bench/time-tree
bench_require "$kinlist" "$time_tree" "$build/bench/make-family"

bench_machine

work=$build/bench-gedcom
rm -rf "$work"
mkdir -p "$work"
: > "$work/medians"

# measure PAGES: times both over a fresh family of that many pages and adds
# a line "PAGES CHECK_MS GEDCOM_MS" to the medians.
measure() {
  local pages=$1 family=$work/family-$1 times=$work/times-$1 i check check_rss gedcom gedcom_rss
  "$build/bench/make-family" "$family" 1 "$pages" > /dev/null
  # Warm-up: the files in the page cache, the programs loaded once, and the
  # family.ged that the first timed export replaces. The check of a made-up
  # family has warnings, so its status is 1.
  local summary
  summary=$(cd "$family" && { "$kinlist" --check || [ $? = 1 ]; } | tail -n 1)
  "$time_tree" "$family" "$kinlist" --gedcom > /dev/null
  [ -s "$family/family.ged" ] || { echo "$me: no family.ged in $family" >&2; exit 1; }
  local people families bytes
  people=$(grep -c '^0 @.*@ INDI' "$family/family.ged" || true)
  families=$(grep -c '^0 @.*@ FAM' "$family/family.ged" || true)
  bytes=$(stat -c %s "$family/family.ged")
  echo
  echo "== $pages pages, $(du -sb --exclude=family.ged "$family" | cut -f1) bytes: family.ged $bytes bytes, $people people, $families families; the check: $summary"
  [ "$pages" != 601 ] || printf '%4s %10s %10s %10s %10s %10s\n' run check gedcom share 'check KB' 'gedcom KB'
  : > "$times"
  for i in $(seq 1 "$runs"); do
    read -r check check_rss _ < <("$time_tree" "$family" "$kinlist" --check 2> /dev/null)
    read -r gedcom gedcom_rss _ < <("$time_tree" "$family" "$kinlist" --gedcom)
    check_clean "$family"
    local share
    share=$(echo "$check $gedcom" | awk '{ printf "%.3f", $2 / $1 }')
    [ "$pages" != 601 ] ||
      printf '%4d %10.1f %10.1f %10s %10d %10d\n' "$i" "$check" "$gedcom" "$share" "$check_rss" "$gedcom_rss"
    echo "$check $gedcom $share $check_rss $gedcom_rss" >> "$times"
  done
  local check_median gedcom_median
  check_median=$(cut -d' ' -f1 "$times" | median)
  gedcom_median=$(cut -d' ' -f2 "$times" | median)
  echo "median kinlist --check:   $check_median ms"
  echo "median kinlist --gedcom:  $gedcom_median ms"
  echo "median export / check:    $(cut -d' ' -f3 "$times" | median)"
  echo "peak memory:              --check $(cut -d' ' -f4 "$times" | sort -n | tail -1) KB, --gedcom $(cut -d' ' -f5 "$times" | sort -n | tail -1) KB at most"
  echo "$pages $check_median $gedcom_median" >> "$work/medians"
  rm -rf "$family"
}

for pages in 601 $sizes; do measure "$pages"; done

# The least-squares line through the medians of each: a + b x pages, where
# there are two sizes or more to draw it through.
echo
echo "== growth with the number of pages (least squares over the medians)"
awk 'NR == 1 { first = $1 } $1 != first { sizes = 2 }
     { n++; x += $1; xx += $1 * $1; for (c = 2; c <= 3; c++) { y[c] += $c; xy[c] += $1 * $c } }
     END {
       if (sizes < 2) { print "(one size only: no line to draw)"; exit }
       split("--check --gedcom", name)
       for (c = 2; c <= 3; c++) {
         b = (n * xy[c] - x * y[c]) / (n * xx - x * x); a = (y[c] - b * x) / n
         printf "kinlist %-9s %.1f ms + %.1f us a page\n", name[c - 1] ":", a, b * 1000
       }
     }' "$work/medians"
awk '{ printf "%5d pages: --check %.1f ms, --gedcom %.1f ms (%.1f us a page)\n", $1, $2, $3, $3 * 1000 / $1 }' "$work/medians"
