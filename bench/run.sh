#!/usr/bin/env bash
# Benchmarks of kinlist, run by hand: the help text below, which --help
# prints, says which.

set -euo pipefail

usage=$(cat <<'END'
Benchmarks of kinlist, run by hand:
  1. the line reader and the page scan in memory against a memchr line
     split of the same bytes (Google Benchmark, in bytes per second);
  2. the system calls of one whole run over a made-up family of 601 pages
     (strace -f -c), per page;
  3. the phases of a run, each timed alone with hyperfine (when it is
     installed) for kinlist and for the design floor;
  4. whole runs of kinlist against three floors, interleaved in rounds in
     which each follows each of the others equally often: the design
     floor (bench/design_floor.c, the same work in plain C with the same
     three interpreter processes), the same without the lock, the whole
     index and the wait for the cleanup (design-floor --plain), and the
     shell floor (bench/floor.sh, standard tools). A run is timed until
     its last process has ended: for kinlist that is the interpreter of
     the cleanup batch, which kinlist waits for. The peak memory of
     kinlist on its own is taken from runs whose batches the plain-C
     interpreter carries out;
  5. the scaling: whole runs at 50, 200, 400 and 601 pages and at 1, 14
     and 64 MB, with the least-squares fit a + b * pages + c * MB.
The last line printed is the median of the round ratios kinlist / design
floor.

Usage: bench/run.sh [--rounds N] [--scaling-rounds N] [--build DIR]
                    [--no-build] [--whole-runs-only] [--no-scaling]
END
)
rounds=21
scaling_rounds=7
only_whole_runs=0
scaling=1
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --scaling-rounds) scaling_rounds=$2; shift 2 ;;
    --whole-runs-only) only_whole_runs=1; shift ;;
    --no-scaling) scaling=0; shift ;;
    *) bench_option "$@"; shift "$taken" ;;
  esac
done
bench_at_least --rounds "$rounds" 21
bench_at_least --scaling-rounds "$scaling_rounds" 3
bench_build kinlist kinlist-cmd make-family time-tree design-floor kinlist_micro_bench

kinlist=$build/kinlist
interpreter=$build/kinlist-cmd
floor=$build/bench/design-floor
time_tree=$build/bench/time-tree
make_family=$build/bench/make-family
bench_require "$kinlist" "$interpreter" "$floor" "$time_tree" "$make_family"

bench_machine

work=$build/bench-work
rm -rf "$work"
mkdir -p "$work"

# A family for each contestant, all of the same bytes: kinlist's, the
# design floor's and the shell floor's directory. The shell floor's
# numbered copies: slot s of the sorted list is copied to temp<s>, the first
# page to slot 601 - pages, as kinlist does; one cp -L makes them all
# through links made beforehand.
make_families() { # NAME PAGES [MEGABYTES]
  local name=$1 pages=$2 megabytes=${3:-}
  "$make_family" "$work/$name-kinlist" 1 "$pages" $megabytes > /dev/null
  cp -a "$work/$name-kinlist" "$work/$name-design"
  cp -a "$work/$name-kinlist" "$work/$name-plain"
  cp -a "$work/$name-kinlist" "$work/$name-shell"
  mkdir "$work/$name-links"
  local slot=$((601 - pages)) page
  while IFS= read -r page; do
    ln -s "$work/$name-shell/$page" "$work/$name-links/temp$slot"
    slot=$((slot + 1))
  done < <(cd "$work/$name-shell" && LC_ALL=C ls -- *.htm)
}

# One timed run: prints "ms peak-KB peak-KB-of-the-processes-left-behind
# processor-ms" (see time-tree).
run_one() { # WHO NAME
  local who=$1 name=$2 line
  case $who in
    kinlist) line=$("$time_tree" "$work/$name-kinlist" "$kinlist") ;;
    design) line=$("$time_tree" "$work/$name-design" "$floor") ;;
    plain) line=$("$time_tree" "$work/$name-plain" "$floor" --plain) ;;
    shell) line=$("$time_tree" "$work/$name-shell" sh "$repo/bench/floor.sh" "$work/$name-links" "$(cat "$work/$name-index-bytes")") ;;
    kinlist-alone) line=$(COMSPEC=$floor "$time_tree" "$work/$name-kinlist" "$kinlist") ;;
  esac
  check_clean "$work/$name-${who%-alone}"
  echo "$line"
}

# Warm-up: the files in the page cache, the programs loaded once.
warm_up() { # NAME
  run_one kinlist "$1" > /dev/null
  stat -c %s "$work/$1-kinlist/index.htm" > "$work/$1-index-bytes"
  run_one design "$1" > /dev/null
  run_one plain "$1" > /dev/null
  run_one shell "$1" > /dev/null
}

# ROUNDS rounds of the four contestants; prints one line per round:
# kinlist, design floor, shell floor (ms), kinlist's peak KB, the processor
# ms of kinlist and of the design floor, and the plain design floor (ms). A
# run is slowed or sped up by what the run before it left to the system
# (the shell floor's many processes, the writing back of copies), so each
# contestant follows each of the other three equally often: the rounds take
# the three orders below in turn, and over three rounds every ordered pair
# of contestants comes one after the other exactly once. (Turning one order
# round, as "k d s", "d s k", "s k d", keeps the same run before each
# contestant: kinlist would always follow the shell floor.)
rounds_of() { # NAME ROUNDS
  local name=$1 count=$2 i k d s p k_rss k_cpu d_cpu order who a a_rss a_cpu
  for i in $(seq 1 "$count"); do
    case $((i % 3)) in
      1) order="kinlist design plain shell" ;;
      2) order="kinlist plain design shell" ;;
      0) order="design kinlist shell plain" ;;
    esac
    for who in $order; do
      read -r a a_rss _ a_cpu < <(run_one "$who" "$name")
      case $who in
        kinlist) k=$a; k_rss=$a_rss; k_cpu=$a_cpu ;;
        design) d=$a; d_cpu=$a_cpu ;;
        plain) p=$a ;;
        shell) s=$a ;;
      esac
    done
    echo "$k $d $s $k_rss $k_cpu $d_cpu $p"
  done
}

make_families main 601
warm_up main
dir=$work/main-kinlist
pages=$(cd "$dir" && ls -- *.htm | grep -vc '^index\.htm$')
index_bytes=$(cat "$work/main-index-bytes")
entries=$(awk '/^<HR>/ { rules++; next } rules == 1' "$dir/index.htm" | wc -l)
marks=$(grep -c 'lines info' "$dir/index.htm" || true)
page_bytes=$(cd "$dir" && stat -c %s -- *.htm | awk '{ total += $1 } END { print total - '"$index_bytes"' }')
echo "family: $pages pages of $page_bytes bytes in all; index.htm $index_bytes bytes"
# The design floor writes the same entries; only its chart cells are empty.
if ! cmp -s <(awk '/^<HR>/ { rules++; next } rules == 1' "$dir/index.htm") \
            <(awk '/^<HR>/ { rules++; next } rules == 1' "$work/main-design/index.htm"); then
  echo "$me: the design floor's index entries differ from kinlist's" >&2
  exit 1
fi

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
    for who in kinlist design; do
      if [ $who = kinlist ]; then program=$kinlist; else program=$floor; fi
      (cd "$work/main-$who" && strace -f -c -o "$work/strace-$who.txt" "$program" > /dev/null)
      # strace -f waits for the cleanup batch as well, since it traces it.
      check_clean "$work/main-$who"
      total=$(awk '$NF == "total" { print $(NF-2) }' "$work/strace-$who.txt")
      top=$(awk 'NR > 2 && $1 !~ /^-/ && $NF != "total" { print $NF, $4 }' "$work/strace-$who.txt" |
            sort -k2,2nr | head -8 | awk '{ printf "%s%s %s", sep, $1, $2; sep = ", " }')
      printf '%-8s %6d calls, %.1f per page; most: %s\n' "$who" "$total" "$(echo "$total $pages" | awk '{ print $1 / $2 }')" "$top"
    done
    # The same run once more, one trace per process, to tell kinlist's own
    # calls from those of the three batches.
    mkdir -p "$work/traces"
    (cd "$dir" && strace -ff -o "$work/traces/run" "$kinlist" > /dev/null)
    check_clean "$dir"
    for trace in "$work"/traces/run.*; do
      calls=$(grep -c -v -E '^(\+\+\+|---)' "$trace")
      what=$(grep -m1 -o '"/c", "[^"]*"' "$trace" | sed 's/.*, "//; s/"$//' || true)
      printf '  %-9s %6d calls, %.1f per page\n' "${what:-kinlist}" "$calls" "$(echo "$calls $pages" | awk '{ print $1 / $2 }')"
    done | sort -k1,1
  else
    echo "(strace is not installed)"
  fi

  echo
  echo "== phases, each alone (hyperfine, mean of 200 runs; ms)"
  if command -v hyperfine > /dev/null; then
    phases=$work/phases
    rm -rf "$phases"
    mkdir -p "$phases"
    # A directory with the run's three batches as kinlist wrote them.
    cp -a "$work/main-kinlist" "$phases/family"
    printf 'dir *.htm > temp\r\n' > "$phases/family/dir.bat"
    slot=$((601 - pages))
    : > "$phases/family/dir2.bat"
    : > "$phases/family/dir3.bat"
    while IFS= read -r page; do
      printf 'copy %s temp%d\r\n' "$page" "$slot" >> "$phases/family/dir2.bat"
      printf 'del temp%d\r\n' "$slot" >> "$phases/family/dir3.bat"
      slot=$((slot + 1))
    done < <(cd "$phases/family" && LC_ALL=C ls -- *.htm | grep -v '^index\.htm$')
    printf 'del temp\r\n' >> "$phases/family/dir3.bat"
    : > "$phases/empty.bat"
    mean_ms() { # hyperfine ARGUMENTS...: the mean in ms
      hyperfine -N --style none --warmup 20 --runs 200 --export-json "$phases/h.json" "$@" > /dev/null 2>&1
      awk -F: '/"mean"/ { gsub(/[ ,]/, "", $2); printf "%.2f", $2 * 1000; exit }' "$phases/h.json"
    }
    printf '%-44s %8s %8s\n' phase kinlist floor
    printf '%-44s %8s %8s\n' "start of the run program (--version, /c empty)" \
      "$(mean_ms "$kinlist --version")" "$(mean_ms "$floor /c $phases/empty.bat")"
    printf '%-44s %8s %8s\n' "start of the interpreter (/c empty)" \
      "$(mean_ms "$interpreter /c $phases/empty.bat")" "$(mean_ms "$floor /c $phases/empty.bat")"
    hyper_in() { # PROGRAM BATCH PREPARE
      (cd "$phases/family" && mean_ms --prepare "$3" "$1 /c $2")
    }
    printf '%-44s %8s %8s\n' "listing batch (dir.bat)" \
      "$(hyper_in "$interpreter" dir.bat true)" "$(hyper_in "$floor" dir.bat true)"
    printf '%-44s %8s %8s\n' "copy batch (dir2.bat), every target absent" \
      "$(hyper_in "$interpreter" dir2.bat 'sh -c "rm -f temp[0-9]*"')" \
      "$(hyper_in "$floor" dir2.bat 'sh -c "rm -f temp[0-9]*"')"
    printf '%-44s %8s %8s\n' "cleanup batch (dir3.bat, without del dir*.bat)" \
      "$(hyper_in "$interpreter" dir3.bat "$interpreter /c dir2.bat")" \
      "$(hyper_in "$floor" dir3.bat "$floor /c dir2.bat")"
    rm -rf "$phases"
  else
    echo "(hyperfine is not installed)"
  fi
fi

echo
echo "== whole runs, $rounds rounds of four, interleaved (ms until the last process of the run has ended)"
printf '%5s %9s %9s %9s %9s %9s %9s %9s %9s\n' round kinlist design plain shell 'k/design' 'k/plain' 'k/shell' 'peak KB'
: > "$work/times"
round=0
while read -r k d s k_rss k_cpu d_cpu p; do
  round=$((round + 1))
  printf '%5d %9.1f %9.1f %9.1f %9.1f %9s %9s %9s %9d\n' "$round" "$k" "$d" "$p" "$s" "$(ratio "$k" "$d")" "$(ratio "$k" "$p")" "$(ratio "$k" "$s")" "$k_rss"
  echo "$k $d $s $k_rss $(ratio "$k" "$d") $(ratio "$k" "$s") $(ratio "$k_cpu" "$d_cpu") $p $(ratio "$k" "$p")" >> "$work/times"
done < <(rounds_of main "$rounds")

# Peak memory: kinlist's own, from runs whose batches the plain-C
# interpreter carries out (wait4 counts the batches that kinlist waits for
# into its peak); the interpreter's own, from kinlist-cmd started by itself
# on a listing, a copy and a cleanup batch of the family, as kinlist would.
alone_rss=$(for i in 1 2 3 4 5; do run_one kinlist-alone main | cut -d' ' -f2; done | sort -n | tail -1)
interpreter_peak() { # NAME
  local dir=$work/$1-kinlist
  printf 'dir *.htm > temp\r\n' > "$dir/dir.bat"
  (cd "$dir" && ls -- *.htm | grep -v '^index\.htm$' |
    awk '{ printf "copy %s temp%d\r\n", $0, NR - 1 }') > "$dir/dir2.bat"
  printf 'del temp*\r\ndel dir.bat\r\ndel dir2.bat\r\ndel dir3.bat\r\n' > "$dir/dir3.bat"
  for batch in dir.bat dir2.bat dir3.bat; do
    "$time_tree" "$dir" "$interpreter" /c "$batch" | cut -d' ' -f2
  done
  check_clean "$dir"
}
cleanup_rss=$(for i in 1 2 3; do interpreter_peak main; done | sort -n | tail -1)

if [ "$scaling" = 1 ]; then
  echo
  echo "== scaling: medians of $scaling_rounds interleaved rounds (ms)"
  printf '%6s %8s %9s %9s %7s\n' pages MB kinlist design ratio
  : > "$work/scaling"
  for point in "50" "200" "400" "601" "601 1" "601 14" "601 64"; do
    set -- $point
    name=p$1-${2:-default}
    make_families "$name" "$1" ${2:-}
    warm_up "$name"
    mb=$(cd "$work/$name-kinlist" && stat -c %s -- *.htm | awk '{ t += $1 } END { printf "%.2f", (t - '"$(cat "$work/$name-index-bytes")"') / 1e6 }')
    rounds_of "$name" "$scaling_rounds" > "$work/$name-times"
    k=$(cut -d' ' -f1 "$work/$name-times" | median)
    d=$(cut -d' ' -f2 "$work/$name-times" | median)
    printf '%6d %8s %9.1f %9.1f %7s\n' "$1" "$mb" "$k" "$d" "$(ratio "$k" "$d")"
    echo "$1 $mb $k $d" >> "$work/scaling"
    rm -rf "$work/$name"-*
  done
  # Least squares of ms = a + b * pages + c * MB, from the normal
  # equations, solved by Cramer's rule.
  fit() { # COLUMN
    awk -v col="$1" '{ p = $1; m = $2; y = $col
             n++; sp += p; sm += m; spp += p * p; smm += m * m; spm += p * m
             sy += y; spy += p * y; smy += m * y }
         function det(a, b, c, d, e, f, g, h, i) { return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g) }
         END {
           D = det(n, sp, sm, sp, spp, spm, sm, spm, smm)
           a = det(sy, sp, sm, spy, spp, spm, smy, spm, smm) / D
           b = det(n, sy, sm, sp, spy, spm, sm, smy, smm) / D
           c = det(n, sp, sy, sp, spp, spy, sm, spm, smy) / D
           printf "%.1f ms + %.0f us per page + %.2f ms per MB", a, b * 1000, c
         }' "$work/scaling"
  }
  echo "fit kinlist: $(fit 3)"
  echo "fit design:  $(fit 4)"
fi

echo
echo "index: $entries entries for $pages pages, $marks info marks"
echo "median kinlist:      $(cut -d' ' -f1 "$work/times" | median) ms"
echo "median design floor: $(cut -d' ' -f2 "$work/times" | median) ms"
echo "median plain floor:  $(cut -d' ' -f8 "$work/times" | median) ms (the design floor without the lock, the whole index and the wait for the cleanup)"
echo "median shell floor:  $(cut -d' ' -f3 "$work/times" | median) ms"
echo "peak memory:         kinlist $alone_rss KB on its own, $(cut -d' ' -f4 "$work/times" | sort -n | tail -1) KB with the batches it waits for; kinlist-cmd $cleanup_rss KB"
echo "median ratio of processor time kinlist / design floor: $(cut -d' ' -f7 "$work/times" | median)"
echo "median ratio kinlist / shell floor: $(cut -d' ' -f6 "$work/times" | median)"
echo "median ratio kinlist / plain floor: $(cut -d' ' -f9 "$work/times" | median)"
echo "median ratio kinlist / design floor: $(cut -d' ' -f5 "$work/times" | median)"
