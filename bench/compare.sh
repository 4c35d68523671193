#!/usr/bin/env bash
# The outputs of two builds of kinlist, byte for byte, run by hand: the help
# text below, which --help prints, says how.

set -euo pipefail

usage=$(cat <<'END'
Compares the outputs of two builds of kinlist byte for byte, so that a
change that is to keep them (a speed-up) can show that it did. BEFORE and
AFTER are build directories that each hold kinlist and kinlist-cmd. On
each family, each build in turn runs in the same fresh copy of it (the same
path, so that what the outputs say of it is the same): kinlist, kinlist
--charts twice (the second replaces the folder of the first), kinlist
--gedcom, kinlist --check. Compared: index.htm, every file of
kinlist-charts after each of the two runs with --charts, family.ged, the
check's findings, and what every run wrote on its standard output and
error with its exit status. Prints "same" or what differs for each, and
ends with status 1 when anything differs.

The families: example (examples/family), bench (make-family, 601 pages),
text-heavy (make-family --text-heavy), small (make-family --small
--broken-links 1000, 50,000 pages, whose --check names the 49,399 pages
beyond the index's 601 in one finding). make-family comes from this
checkout's build.

A build of an earlier commit, for BEFORE:
  git worktree add ../kinlist-before COMMIT
  cmake -S ../kinlist-before -B ../kinlist-before/build -DCMAKE_BUILD_TYPE=Release
  cmake --build ../kinlist-before/build -j4 --target kinlist kinlist-cmd

Usage: bench/compare.sh [--families "NAME..."] [--build DIR] [--no-build]
                        [--jobs N] BEFORE AFTER
  --families "NAME..."  the families to compare on (default: all four)
END
)
families="example bench text-heavy small"
builds=()
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case $1 in
    --families) families=$2; shift 2 ;;
    -*) bench_option "$@"; shift "$taken" ;;
    *) builds+=("$1"); shift ;;
  esac
done
if [ "${#builds[@]}" != 2 ]; then
  echo "$me: give the two build directories, BEFORE and AFTER (see --help)" >&2
  exit 2
fi
for family in $families; do
  case $family in
    example | bench | text-heavy | small) ;;
    *) echo "$me: no family $family (see --help)" >&2; exit 2 ;;
  esac
done
for side in 0 1; do
  builds[side]=$(cd "${builds[side]}" 2> /dev/null && pwd) ||
    { echo "$me: no build directory ${builds[side]}" >&2; exit 2; }
  bench_require "${builds[side]}/kinlist" "${builds[side]}/kinlist-cmd"
done
bench_build make-family
make_family=$build/bench/make-family
bench_require "$make_family"

work=$build/bench-compare
rm -rf "$work"
mkdir -p "$work"

# make_source FAMILY: the family's pages, once, for both builds.
make_source() {
  local source=$work/source-$1
  case $1 in
    example) cp -a "$repo/examples/family" "$source" ;;
    bench) "$make_family" "$source" 1 601 > /dev/null ;;
    text-heavy) "$make_family" --text-heavy "$source" 1 601 > /dev/null ;;
    small) "$make_family" --small --broken-links 1000 "$source" 1 50000 > /dev/null ;;
  esac
}

# outputs_of BUILD FAMILY SIDE: the runs of BUILD in a fresh copy of the
# family, their outputs kept in SIDE/FAMILY.
outputs_of() {
  local program=$1/kinlist family=$2 out=$work/$3/$2 dir=$work/run
  rm -rf "$dir"
  cp -a "$work/source-$family" "$dir"
  mkdir -p "$out"
  # run NAME ARGUMENTS...: one run, its standard output, error and status
  # kept as NAME.out, NAME.err and NAME.status.
  run() {
    local name=$1 status=0
    shift
    (cd "$dir" && env -u DISPLAY -u COMSPEC "$program" "$@" < /dev/null > "$out/$name.out" 2> "$out/$name.err") ||
      status=$?
    echo "$status" > "$out/$name.status"
  }
  run plain
  cp "$dir/index.htm" "$out/index.htm"
  run charts --charts
  cp -a "$dir/kinlist-charts" "$out/charts-first"
  run charts-again --charts
  cp -a "$dir/kinlist-charts" "$out/charts-again"
  cp "$dir/index.htm" "$out/index-of-charts.htm"
  run gedcom --gedcom
  cp "$dir/family.ged" "$out/family.ged"
  run check --check
  rm -rf "$dir"
}

# differences PATH: "same", or what differs between the two sides at PATH.
differences() {
  local before=$work/before/$1 after=$work/after/$1
  if [ -d "$before" ] || [ -d "$after" ]; then
    local listed
    listed=$(diff -rq "$before" "$after" 2> /dev/null || true)
    if [ -z "$listed" ]; then
      echo "same ($(ls "$before" | wc -l) files)"
    else
      echo "differs in $(wc -l <<< "$listed") files:"
      sed "s|$work/||g" <<< "$listed" | head -10 | sed 's/^/    /'
    fi
  elif cmp -s "$before" "$after"; then
    echo "same ($(stat -c %s "$before") bytes)"
  else
    echo "differs: $(cmp "$before" "$after" 2>&1 | sed "s|$work/||g" | head -1)"
    if [ "$(wc -l < "$before")" -lt 1000000 ]; then
      echo "    $(diff "$before" "$after" | grep -c '^[<>]' || true) lines differ; the first of them:"
      diff "$before" "$after" | head -12 | cut -c1-200 | sed 's/^/    /' || true
    fi
  fi
}

echo "before: ${builds[0]}"
echo "after:  ${builds[1]}"
same=1
for family in $families; do
  make_source "$family"
  outputs_of "${builds[0]}" "$family" before
  outputs_of "${builds[1]}" "$family" after
  echo
  echo "== $family: $(cd "$work/source-$family" && ls -- *.htm | wc -l) pages"
  family_same=1
  for output in index.htm charts-first charts-again index-of-charts.htm family.ged \
                check.out check.err check.status \
                plain.out plain.err plain.status charts.out charts.err charts.status \
                charts-again.out charts-again.err charts-again.status \
                gedcom.out gedcom.err gedcom.status; do
    result=$(differences "$family/$output")
    printf '%-20s %s\n' "$output" "$result"
    case $result in same*) ;; *) family_same=0 ;; esac
  done
  rm -rf "$work/source-$family"
  if [ "$family_same" = 1 ]; then
    rm -rf "$work/before/$family" "$work/after/$family"
  else
    same=0
    echo "(the outputs are kept in $work/before/$family and $work/after/$family)"
  fi
done
echo
if [ "$same" = 1 ]; then
  echo "every output is the same"
else
  echo "some outputs differ"
  exit 1
fi
