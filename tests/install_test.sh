#!/bin/sh
# Installs kinlist as a user gets it and runs the installed program, from a
# directory of its own, on a copy of the installed example family.
#
#   install_test.sh prefix CMAKE BUILD_DIR SOURCE_DIR
#       "cmake --install" into a temporary prefix, which is then moved, so
#       that the programs must find each other wherever the prefix is.
#   install_test.sh deb CPACK BUILD_DIR SOURCE_DIR
#       "cpack -G DEB"; checks the package's fields and file list, unpacks it
#       with dpkg-deb and runs the unpacked programs the same way. Exits 77,
#       which CTest counts as skipped, where the Debian tools are missing.
set -eu

mode=$1
tool=$2
build=$3
source=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/kinlist-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

examples="$source/examples/family"
expected_index="$source/tests/expected/family_index.htm"
# What every installation holds, relative to its prefix.
programs="bin/kinlist bin/kinlist-cmd"
man_pages="share/man/man1/kinlist.1.gz share/man/man1/kinlist-cmd.1.gz"
example_dir="share/doc/kinlist/examples"

# The files of the installation under PREFIX: the programs, the manual pages
# (whole, and without a complaint from groff where it is installed) and an
# exact copy of the example family, nothing more and nothing less.
check_installed_files() {
  prefix=$1
  for file in $programs; do
    [ -f "$prefix/$file" ] && [ -x "$prefix/$file" ] || fail "no program $file in $prefix"
  done
  for file in $man_pages; do
    [ -f "$prefix/$file" ] || fail "no manual page $file in $prefix"
    gzip -t "$prefix/$file" || fail "$file is no whole gzip file"
    if command -v groff > /dev/null; then
      complaints=$(gzip -dc "$prefix/$file" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1) || true
      [ -z "$complaints" ] || fail "groff complains about $file: $complaints"
    fi
  done
  [ -d "$prefix/$example_dir" ] || fail "no example family in $prefix/$example_dir"
  [ "$(ls "$prefix/$example_dir")" = "$(ls "$examples")" ] ||
    fail "the installed example family holds other files than examples/family"
  for page in "$examples"/*; do
    cmp "$page" "$prefix/$example_dir/${page##*/}" || fail "${page##*/} was not installed unchanged"
  done
}

# Runs PREFIX/bin/kinlist in a fresh copy of the installed example family,
# with no PATH (the interpreter is found beside kinlist, never on PATH), no
# COMSPEC and no X display. The index must be the reviewed one, and the run
# must leave the pages and nothing else behind.
run_installed_kinlist() {
  prefix=$1
  family="$work/family"
  rm -rf "$family"
  mkdir "$family"
  cp "$prefix/$example_dir"/* "$family/"

  "$prefix/bin/kinlist" --version | grep -q '^kinlist [0-9]' || fail "kinlist --version"
  "$prefix/bin/kinlist" --help > /dev/null || fail "kinlist --help"

  status=0
  (cd "$family" && exec env -u COMSPEC -u DISPLAY PATH=/nonexistent "$prefix/bin/kinlist") \
    > "$work/out" 2> "$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "the installed kinlist exited with status $status: $(cat "$work/err")"
  cmp "$family/index.htm" "$expected_index" ||
    fail "the installed kinlist wrote another index than tests/expected/family_index.htm"

  # The cleanup batch runs on for a moment after kinlist has ended.
  tries=0
  while [ -e "$family/dir3.bat" ] && [ $tries -lt 200 ]; do
    sleep 0.05
    tries=$((tries + 1))
  done
  left=$(cd "$family" && ls | grep -E '^(temp[0-9]*|dir[23]?\.bat)$' || true)
  [ -z "$left" ] || fail "working files left behind: $left"
  for page in "$examples"/*; do
    cmp "$page" "$family/${page##*/}" || fail "${page##*/} was changed by the run"
  done
}

case $mode in
  prefix)
    "$tool" --install "$build" --prefix "$work/staging" > "$work/install.log" 2>&1 ||
      fail "cmake --install: $(cat "$work/install.log")"
    mv "$work/staging" "$work/moved"
    check_installed_files "$work/moved"
    run_installed_kinlist "$work/moved"
    ;;
  deb)
    for needed in dpkg-deb dpkg-shlibdeps file; do
      if ! command -v "$needed" > /dev/null; then
        echo "SKIPPED: $needed is not installed; the Debian package needs dpkg-dev and file"
        exit 77
      fi
    done
    "$tool" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
      fail "cpack -G DEB: $(cat "$work/cpack.log")"
    set -- "$work/package"/*.deb
    [ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
    deb=$1
    echo "package: ${deb##*/}"

    field() { dpkg-deb --field "$deb" "$1"; }
    [ "$(field Package)" = kinlist ] || fail "Package: $(field Package)"
    [ "$(field Section)" = utils ] || fail "Section: $(field Section)"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    [ -n "$(field Description)" ] || fail "no Description"
    depends=$(field Depends)
    echo "Depends: $depends"
    for library in libc6 libstdc++6; do
      echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$library" ||
        fail "Depends lacks $library: $depends"
    done

    # The file list: path and mode of each entry, as dpkg would install it.
    dpkg-deb --contents "$deb" | awk '{ print $6, $1, $2 }' > "$work/contents"
    for file in $programs; do
      grep -Fqx "./usr/$file -rwxr-xr-x root/root" "$work/contents" ||
        fail "the package lacks /usr/$file as an executable of root's"
    done
    for file in $man_pages; do
      grep -Fqx "./usr/$file -rw-r--r-- root/root" "$work/contents" ||
        fail "the package lacks /usr/$file"
    done
    for page in "$examples"/*; do
      grep -Fqx "./usr/$example_dir/${page##*/} -rw-r--r-- root/root" "$work/contents" ||
        fail "the package lacks /usr/$example_dir/${page##*/}"
    done

    dpkg-deb --extract "$deb" "$work/root"
    check_installed_files "$work/root/usr"
    run_installed_kinlist "$work/root/usr"
    ;;
  *)
    fail "unknown mode $mode (prefix or deb)"
    ;;
esac
echo "passed"
