#!/usr/bin/env bash
# The paths that read the people, against their floors and as the family
# grows, timed by hand: the help text below, which --help prints, says how.

set -euo pipefail

usage=$(cat <<'END'
The paths that read the people (--charts, --gedcom, --check), run by hand:
  1. on the bench family (make-family, 601 pages, 10.9 MB) and on the
     text-heavy family (make-family --text-heavy, 601 pages, 10.9 MB, the
     narrative in the residence sections), in rounds of six runs: kinlist,
     kinlist --charts, kinlist --gedcom, kinlist --check, and their floor,
     cat of every page to /dev/null and a file of family.ged's size written
     (dd from /dev/zero). The rounds take the orders of a balanced Latin
     square, so that each run follows each other equally often. Prints the
     medians, the peak memory, and the medians of the rounds' ratios:
     --gedcom against cat and the write together, --check against cat,
     --charts against the plain run (and each against the plain run); and
     the peak memory of the plain run's own process (its batches run by the
     design floor's interpreter);
  2. the growth: families of small pages (make-family --small: a title
     with a life span, two parent links, one documents line) of 601, 5,000
     and 50,000 pages, in rounds of kinlist, --charts, --gedcom and
     --check: the medians, the time and the peak memory a page, and the
     time a page at each size against that at 5,000;
  3. broken links: kinlist --check over the 50,000 pages, whose links all
     lead to pages, and over the same pages with --broken-links N of their
     links naming no page, interleaved.
Every run is timed until its last process has ended (bench/time-tree), and
every directory is checked to hold no working file after it.

Usage: bench/people.sh [--rounds N] [--growth-rounds N] [--sizes "N..."]
                       [--broken-links N] [--no-growth] [--build DIR]
                       [--no-build] [--jobs N]
  --rounds N         rounds on each family of 601 pages (default 30, at
                     least 6; a multiple of 6 balances the orders)
  --growth-rounds N  rounds at each size of the growth and of the broken
                     links (default 8, at least 4; a multiple of 4 balances)
  --sizes "N..."     the sizes of the growth (default "601 5000 50000"); the
                     broken links are measured at the last
  --broken-links N   the broken links of the last point (default 1000)
  --no-growth        the two families of 601 pages only
  --jobs N           build with N jobs (default: every processor)
END
)
rounds=30
growth_rounds=8
sizes="601 5000 50000"
broken_links=1000
growth=1
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --growth-rounds) growth_rounds=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --broken-links) broken_links=$2; shift 2 ;;
    --no-growth) growth=0; shift ;;
    *) bench_option "$@"; shift "$taken" ;;
  esac
done
bench_at_least --rounds "$rounds" 6
bench_at_least --growth-rounds "$growth_rounds" 4
bench_at_least --broken-links "$broken_links" 1
for size in $sizes; do bench_at_least --sizes "$size" 1; done
bench_build kinlist kinlist-cmd make-family time-tree design-floor

kinlist=$build/kinlist
floor=$build/bench/design-floor
time_tree=$build/bench/time-tree
make_family=$build/bench/make-family
bench_require "$kinlist" "$build/kinlist-cmd" "$floor" "$time_tree" "$make_family"

bench_machine
started=$SECONDS

work=$build/bench-people
rm -rf "$work"
mkdir -p "$work"
# What the runs say on their standard error.
log=$work/runs.log

# make_copies NAME "OPTIONS" PAGES WHO...: the family that make-family
# OPTIONS writes of PAGES pages (seed 1), in one directory NAME-WHO for each
# contestant, all of the same bytes.
make_copies() {
  local name=$1 options=$2 size=$3 who
  shift 3
  # shellcheck disable=SC2086 # the options are words
  "$make_family" $options "$work/$name-$1" 1 "$size" > /dev/null
  for who in "${@:2}"; do cp -a "$work/$name-$1" "$work/$name-$who"; done
}

# run_one NAME WHO: one timed run in NAME-WHO; prints "ms peak-KB" (see
# time-tree), or fails when the run did. A check with warnings ends with
# status 1, which time-tree reports after its line. The floors read the
# names in `pages` and write a file of `ged_bytes` bytes.
pages=()
ged_bytes=0
run_one() {
  local dir=$work/$1-$2 line
  case $2 in
    plain) line=$("$time_tree" "$dir" "$kinlist" 2>> "$log") ;;
    own) line=$(COMSPEC=$floor "$time_tree" "$dir" "$kinlist" 2>> "$log") ;;
    charts) line=$("$time_tree" "$dir" "$kinlist" --charts 2>> "$log") ;;
    gedcom) line=$("$time_tree" "$dir" "$kinlist" --gedcom 2>> "$log") ;;
    check | broken) line=$("$time_tree" "$dir" "$kinlist" --check 2> /dev/null || [ $? = 1 ]) ;;
    cat) line=$("$time_tree" "$dir" cat -- "${pages[@]}" 2>> "$log") ;;
    write) line=$("$time_tree" "$dir" dd if=/dev/zero of=family.ged bs=1M count="$ged_bytes" iflag=count_bytes status=none 2>> "$log") ;;
  esac || { echo "$me: the run $2 in $dir failed (see $log)" >&2; return 1; }
  cut -d' ' -f1,2 <<< "$line"
}

# rounds_of NAME COUNT WHO...: COUNT rounds of the contestants in the
# orders of balanced_order; one line a round, "ms peak-KB" of each
# contestant in the order given.
rounds_of() {
  local name=$1 count=$2 round who
  shift 2
  local -A result
  for ((round = 0; round < count; round++)); do
    for who in $(balanced_order "$round" "$@"); do
      result[$who]=$(run_one "$name" "$who")
      check_clean "$work/$name-$who"
    done
    for who in "$@"; do printf '%s ' "${result[$who]}"; done
    echo
  done
}

# column FILE N: the median of column N of FILE.
column() { cut -d' ' -f"$2" "$1" | median; }
# round_ratios FILE A B [C]: the median over the rounds of column A over
# column B (plus column C).
round_ratios() {
  awk -v a="$2" -v b="$3" -v c="${4:-0}" '{ print $a / ($b + (c ? $c : 0)) }' "$1" | median
}
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
peak() { cut -d' ' -f"$2" "$1" | sort -n | tail -1; }

# The two families of 601 pages.
families_table() { # NAME "MAKE-FAMILY-OPTIONS"
  local name=$1
  make_copies "$name" "$2" 601 plain own charts gedcom check cat write
  local dir=$work/$name-plain
  mapfile -t pages < <(cd "$dir" && LC_ALL=C ls -- *.htm)
  # Warm-up: the files in the page cache, the programs loaded once, the
  # folder and the family.ged that the first timed runs replace.
  local who summary
  for who in plain charts gedcom check; do run_one "$name" "$who" > /dev/null; done
  ged_bytes=$(stat -c %s "$work/$name-gedcom/family.ged")
  run_one "$name" cat > /dev/null
  run_one "$name" write > /dev/null
  summary=$(cd "$work/$name-check" && { "$kinlist" --check || [ $? = 1 ]; } | tail -n 1)
  echo
  echo "== the $name family: ${#pages[@]} pages, $(cat -- "${pages[@]/#/$dir/}" | wc -c) bytes; index.htm $(stat -c %s "$dir/index.htm") bytes; family.ged $ged_bytes bytes; kinlist-charts $(ls "$work/$name-charts/kinlist-charts" | wc -l) files, $(du -sb "$work/$name-charts/kinlist-charts" | cut -f1) bytes; the check: $summary"
  local times=$work/$name-times
  rounds_of "$name" "$rounds" plain charts gedcom check cat write > "$times"
  # Columns: 1 2 plain, 3 4 charts, 5 6 gedcom, 7 8 check, 9 10 cat, 11 12 write.
  local own_kb
  own_kb=$(for i in 1 2 3 4 5; do run_one "$name" own | cut -d' ' -f2; check_clean "$work/$name-own"; done | sort -n | tail -1)
  echo "$rounds rounds; medians (ms), peak memory at most (MB), medians of the rounds' ratios:"
  echo
  echo "| run | median | peak memory | against its floor | against a plain run |"
  echo "|---|---|---|---|---|"
  echo "| kinlist | $(column "$times" 1) ms | $(mb "$(peak "$times" 2)") MB ($(mb "$own_kb") MB its own process) | | 1 |"
  echo "| kinlist --charts | $(column "$times" 3) ms | $(mb "$(peak "$times" 4)") MB | $(round_ratios "$times" 3 1) of the plain run | $(round_ratios "$times" 3 1) |"
  echo "| kinlist --gedcom | $(column "$times" 5) ms | $(mb "$(peak "$times" 6)") MB | $(round_ratios "$times" 5 9 11) of cat and the write | $(round_ratios "$times" 5 1) |"
  echo "| kinlist --check | $(column "$times" 7) ms | $(mb "$(peak "$times" 8)") MB | $(round_ratios "$times" 7 9) of cat | $(round_ratios "$times" 7 1) |"
  echo "| cat of every page | $(column "$times" 9) ms | | | |"
  echo "| a file of family.ged's size written | $(column "$times" 11) ms | | | |"
  rm -rf "$work/$name"-*
}

families_table bench ""
families_table text-heavy --text-heavy

if [ "$growth" = 1 ]; then
  echo
  echo "== growth: families of small pages, $growth_rounds rounds at each size"
  : > "$work/growth"
  for size in $sizes; do
    make_copies "small-$size" --small "$size" plain charts gedcom check
    for who in plain charts gedcom check; do run_one "small-$size" "$who" > /dev/null; done
    rounds_of "small-$size" "$growth_rounds" plain charts gedcom check > "$work/small-$size-times"
    echo "$size $(for c in 1 3 5 7; do printf '%s %s ' "$(column "$work/small-$size-times" "$c")" "$(peak "$work/small-$size-times" $((c + 1)))"; done)" >> "$work/growth"
    echo "$size pages: done after $((SECONDS - started)) s"
    if [ "$size" = "${sizes##* }" ]; then
      # The last size again, with broken links, against the same pages
      # without them.
      mv "$work/small-$size-check" "$work/last-check"
      make_copies last "--small --broken-links $broken_links" "$size" broken
      run_one last broken > /dev/null
      findings=$(cd "$work/last-broken" && { "$kinlist" --check || [ $? = 1 ]; } | grep -c 'nearest page name' || true)
      rounds_of last "$growth_rounds" check broken > "$work/last-times"
    fi
    rm -rf "$work/small-$size"-*
  done
  # Columns of growth: pages, then ms and peak KB of the plain run, --charts,
  # --gedcom and --check.
  echo
  awk '{ pages[NR] = $1; for (c = 2; c <= 9; c++) v[NR, c] = $c }
       END {
         for (i = 1; i <= NR; i++) if (pages[i] == 5000) base = i
         head = "| run |"; rule = "|---|"
         for (i = 1; i <= NR; i++) { head = head sprintf(" %d pages |", pages[i]); rule = rule "---|" }
         if (base) { head = head " a page, against 5,000 pages: time, memory |"; rule = rule "---|" }
         print head; print rule
         split("kinlist,kinlist --charts,kinlist --gedcom,kinlist --check", name, ",")
         for (c = 2; c <= 8; c += 2) {
           line = "| " name[c / 2] " |"
           for (i = 1; i <= NR; i++)
             line = line sprintf(" %.0f ms, %.1f us a page; %.1f MB, %.2f KB a page |", v[i, c], v[i, c] * 1000 / pages[i], v[i, c + 1] / 1024, v[i, c + 1] / pages[i])
           if (base) {
             line = line " "
             for (i = 1; i <= NR; i++) {
               if (i == base) continue
               line = line sprintf("%s%d: %.2f, %.2f", sep, pages[i], (v[i, c] / pages[i]) / (v[base, c] / pages[base]), (v[i, c + 1] / pages[i]) / (v[base, c + 1] / pages[base]))
               sep = "; "
             }
             line = line " |"; sep = ""
           }
           print line
         }
       }' "$work/growth"
  echo
  echo "== broken links: kinlist --check over ${sizes##* } pages, $growth_rounds rounds"
  echo "without broken links: $(column "$work/last-times" 1) ms, $(mb "$(peak "$work/last-times" 2)") MB"
  echo "with $broken_links broken links ($findings findings of the nearest page name): $(column "$work/last-times" 3) ms, $(mb "$(peak "$work/last-times" 4)") MB; median of the rounds' ratios $(round_ratios "$work/last-times" 3 1)"
  rm -rf "$work/last"-*
fi

echo
echo "the bench took $((SECONDS - started)) s"
