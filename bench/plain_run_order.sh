#!/usr/bin/env bash
# Writes cmake/plain_run_order.txt, the functions that a plain run of
# kinlist carries out, which the link lays out in one stretch: the help text
# below, which --help prints, says how.

set -euo pipefail

usage=$(cat <<'END'
The functions of a plain run, for the layout of kinlist's code:
  runs kinlist twice on the bench family (make-family, 601 pages) under
  valgrind's callgrind, once without an index.htm and once with the one the
  first run wrote, its batches carried out by the design floor's small
  interpreter, and writes the symbol names of every function of kinlist
  that the runs carried out, sorted, one a line, into
  cmake/plain_run_order.txt, which the link of kinlist and kinlist-cmd
  takes (cmake/start_up.cmake). It does so for the builds whose compilers
  inline and name functions differently: the Release build of the
  benchmarks (--build DIR, build-bench by default), a build of the default
  preset's type, RelWithDebInfo, the one that is installed and packaged
  (DIR-default), and where clang++ is installed the same built by Clang,
  as the clang preset builds it (DIR-clang). Run it again when the code of a plain run has
  changed: a function it does not name only stands among the rest, and one
  that it names and the program no longer has is passed over, so a stale
  list costs memory (see the README's "The memory of a plain run"), never
  a build. With --check it writes nothing and says how far the list is
  from the functions that the runs carried out. Needs valgrind, and lld
  for the build.

Usage: bench/plain_run_order.sh [--check] [--build DIR] [--no-build] [--jobs N]
END
)
check=0
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

while [ $# -gt 0 ]; do
  case $1 in
    --check) check=1; shift ;;
    *) bench_option "$@"; shift "$taken" ;;
  esac
done
command -v valgrind > /dev/null || { echo "$me: valgrind is needed" >&2; exit 1; }
bench_build kinlist make-family design-floor
# build_kinlist DIR CMAKE-OPTION...: kinlist of the default preset's type
# in DIR, unless --no-build, the output kept in DIR.log.
build_kinlist() {
  local dir=$1
  shift
  [ "$configure" = 1 ] || return 0
  { cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINLIST_TESTS=OFF "$@" &&
    cmake --build "$dir" -j "$jobs" --target kinlist; } > "$dir.log" 2>&1 ||
    { tail -40 "$dir.log" >&2; exit 1; }
}
default_build=$build-default
clang_build=$build-clang
build_kinlist "$default_build"
if command -v clang++ > /dev/null; then
  build_kinlist "$clang_build" -DCMAKE_CXX_COMPILER=clang++
fi
bench_require "$build/kinlist" "$default_build/kinlist" "$build/bench/make-family" \
  "$build/bench/design-floor"

work=$build/bench-order
rm -rf "$work"
mkdir -p "$work"
"$build/bench/make-family" "$work/source" 1 601 > /dev/null
# profile NAME PROGRAM: the two runs of PROGRAM, their profiles kept as
# NAME-1.callgrind and NAME-2.callgrind.
profile() {
  local run
  rm -rf "$work/family"
  cp -a "$work/source" "$work/family"
  for run in 1 2; do
    (cd "$work/family" && env -u DISPLAY COMSPEC="$build/bench/design-floor" \
      valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$1-$run.callgrind" \
      "$2" > /dev/null 2> "$work/$1-$run.log")
  done
}
profile release "$build/kinlist"
profile default "$default_build/kinlist"
if [ -x "$clang_build/kinlist" ]; then
  # Valgrind cannot read the debugging information of Clang 14, Debian 12's
  # (DWARF 5): the copy it runs keeps the symbols only.
  mkdir -p "$work/clang"
  objcopy --strip-debug "$clang_build/kinlist" "$work/clang/kinlist"
  profile clang "$work/clang/kinlist"
fi

# Callgrind names an object (ob=, cob=) and a function (fn=, cfn=) by a
# number in brackets, followed by its name the first time only; a function
# that follows "ob=" of kinlist is one of kinlist's. A name of a recursive
# call carries "'2" and on; an address stands for a function without a name.
# The numbers are those of each file.
awk '
  FNR == 1 { delete objects; delete functions; in_program = 0 }
  match($0, /^(c?ob|c?fn)=\([0-9]+\)/) {
    kind = substr($0, 1, index($0, "=") - 1)
    id = substr($0, RSTART, RLENGTH); sub(/^[a-z]*=/, "", id)
    name = substr($0, RLENGTH + 2)
    if (kind ~ /ob$/) {
      if (name != "") objects[id] = name
      if (kind == "ob") in_program = objects[id] ~ /\/kinlist$/
    } else {
      if (name != "") functions[id] = name
      if (kind == "fn" && in_program) {
        symbol = functions[id]; sub(/'\''[0-9]+$/, "", symbol)
        if (symbol !~ /^0x/ && symbol != "(below main)") print symbol
      }
    }
  }' "$work"/*.callgrind | LC_ALL=C sort -u > "$work/plain_run_order.txt"

list=$repo/cmake/plain_run_order.txt
if [ "$check" = 1 ]; then
  missing=$(LC_ALL=C comm -23 "$work/plain_run_order.txt" <(LC_ALL=C sort -u "$list") | wc -l)
  gone=$(LC_ALL=C comm -13 "$work/plain_run_order.txt" <(LC_ALL=C sort -u "$list") | wc -l)
  echo "$me: the runs carried out $(wc -l < "$work/plain_run_order.txt") functions;" \
    "cmake/plain_run_order.txt lacks $missing of them and names $gone others"
else
  cp "$work/plain_run_order.txt" "$list"
  echo "$me: $(wc -l < "$list") functions in cmake/plain_run_order.txt"
fi
