# Shared by the benchmarks bench/run.sh, bench/charts.sh, bench/gedcom.sh,
# bench/people.sh and bench/compare.sh, which source it once they have set
# `usage` (the help text that --help prints) and the defaults of their own
# options: the options all take (--build DIR, --no-build, --jobs N,
# --help), the build of the programs, and the helpers they use. Messages
# start with the script's name.

me=${0##*/}
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$repo/build-bench
configure=1
jobs=$(nproc)

# bench_option ARGUMENT...: takes the options that every script knows from
# the front of the arguments and sets `taken` to how many words it used;
# --help prints `usage`, and any other argument ends the script with
# status 2.
bench_option() {
  case $1 in
    --build) build=$2; taken=2 ;;
    --no-build) configure=0; taken=1 ;;
    --jobs) jobs=$2; taken=2 ;;
    -h|--help) printf '%s\n' "$usage"; exit 0 ;;
    *) echo "$me: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
}

# bench_at_least OPTION VALUE LEAST: ends the script with status 2 unless
# VALUE is a number of LEAST or more.
bench_at_least() {
  if ! [ "$2" -ge "$3" ] 2>/dev/null; then
    echo "$me: $1 takes a number of $3 or more" >&2
    exit 2
  fi
}

# bench_build TARGET...: makes `build` an absolute path and, unless
# --no-build, configures it (Release, with the benchmarks) and builds the
# targets, the output kept in bench-configure.log and bench-build.log.
bench_build() {
  build=$(mkdir -p "$build" && cd "$build" && pwd)
  [ "$configure" = 1 ] || return 0
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKINLIST_BENCH=ON > "$build/bench-configure.log" 2>&1 ||
    { cat "$build/bench-configure.log" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" --target "$@" \
    > "$build/bench-build.log" 2>&1 || { tail -40 "$build/bench-build.log" >&2; exit 1; }
}

# bench_require PROGRAM...: ends the script unless every program is built.
bench_require() {
  local program
  for program in "$@"; do
    [ -x "$program" ] || { echo "$me: $program is missing; build first" >&2; exit 1; }
  done
}

bench_machine() {
  echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(uname -sr)"
}

# ratio A B: A / B to three places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# balanced_order ROUND NAME...: the names in the order of round ROUND (0,
# 1, ...) of a balanced Latin square: over as many rounds as there are
# names (twice as many for an odd number of them) each name comes first
# equally often and follows each other name equally often, so that what
# one run leaves to the system (the writing back of its files, a cache
# filled or emptied) falls on every other run alike.
balanced_order() {
  local round=$1 n j step
  shift
  n=$#
  local names=("$@") order=()
  for ((j = 0; j < n; j++)); do
    # The first row 0, 1, n-1, 2, n-2, ...; each further row adds one.
    if ((j % 2)); then step=$(((j + 1) / 2)); else step=$(((n - j / 2) % n)); fi
    order+=("${names[(step + round) % n]}")
  done
  if ((n % 2 && (round / n) % 2)); then
    for ((j = n - 1; j >= 0; j--)); do printf '%s ' "${order[j]}"; done
  else
    printf '%s ' "${order[@]}"
  fi
  echo
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# check_clean DIR: ends the script when a run left any of its working files
# in DIR (with --charts, its temporary folder too; with --gedcom, the hidden
# file that becomes family.ged).
check_clean() {
  local left
  left=$(cd "$1" && ls -d -- temp temp[0-9]* dir.bat dir2.bat dir3.bat .kinlist-charts-* .family.ged.kinlist-* 2> /dev/null | head -3 || true)
  if [ -n "$left" ]; then
    echo "$me: $1 still holds $left after the run" >&2
    exit 1
  fi
}
