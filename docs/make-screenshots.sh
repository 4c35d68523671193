#!/bin/sh
# Makes the pictures of the README:
#   docs/index.png   the example family's index as a browser shows it:
#                    kinlist runs in a scratch copy of examples/family and
#                    headless Chromium takes the picture of the index.htm it
#                    wrote, with the same flags as the browser test;
#   docs/chart.png, docs/charts-index.png
#                    the chart of its newest page and the charts' index,
#                    written by a run with --charts, at 1280 by 800: the
#                    browser test of the charts takes the pictures;
#   docs/wall.png, docs/wall-tile.png
#                    the example family's wall (kinlist-charts/family.htm)
#                    whole, and its first tile as printed to PDF on A4
#                    landscape, drawn at 100 dots an inch by pdftoppm
#                    (Debian package poppler-utils): the browser test of the
#                    wall takes the pictures;
#   docs/window.png  kinlist's window at the end of a run started the way
#                    the desktop entry starts it ("kinlist -C FOLDER", no
#                    terminal), on an Xvfb display with a window manager for
#                    its frame: the desktop entry's test takes the picture;
#   docs/gramps.png  Gramps showing the example family in its pedigree view:
#                    kinlist --gedcom writes family.ged in a scratch copy,
#                    Gramps imports it from its command line into a tree of
#                    a scratch home, with Anna de Vries as the home person,
#                    then opens that tree on an Xvfb display, and the screen
#                    is taken once it has stopped changing.
#
# Usage: docs/make-screenshots.sh [BUILD_DIR]
#   BUILD_DIR holds the built programs and tests (default build/default, as
#   "cmake --workflow --preset test" leaves them). PICTURES names the
#   pictures to make (default: "index chart wall window gramps"; "chart"
#   and "wall" make two pictures each), CHROMIUM the browser
#   (default: chromium on PATH), WINDOW_MANAGER the window manager (default:
#   twm, Debian package twm, with the settings below; none if it is not
#   installed). The window's and Gramps's pictures are written uncompressed
#   and then compressed with optipng, where it is installed (Debian package
#   optipng). Gramps's picture needs gramps (Debian package gramps), and
#   the Python that runs it, with its GTK bindings, takes the picture.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
pictures=${PICTURES:-index chart wall window gramps}
[ -x "$build/kinlist" ] || {
  echo "make-screenshots.sh: no kinlist in $build; build it first" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kinlist-screenshots.XXXXXX")
server=
manager=
gramps_program=
clean_up() {
  [ -z "$gramps_program" ] || kill "$gramps_program" 2> /dev/null || true
  [ -z "$manager" ] || kill "$manager" 2> /dev/null || true
  [ -z "$server" ] || kill "$server" 2> /dev/null || true
  rm -rf "$work"
}
trap clean_up EXIT

# browser_picture FILE PICTURE HEIGHT: headless Chromium's picture of a
# file of the example family, after a run of kinlist --charts (whose
# index.htm is the same as a run without the option writes).
browser_picture() {
  chromium=${CHROMIUM:-chromium}
  command -v "$chromium" > /dev/null || {
    echo "make-screenshots.sh: $chromium not found; install Debian's chromium or set CHROMIUM" >&2
    exit 1
  }
  if [ ! -d "$work/family" ]; then
    cp -R "$root/examples/family" "$work/family"
    (cd "$work/family" && env -u COMSPEC -u DISPLAY "$build/kinlist" --charts > /dev/null)
    mkdir "$work/home"
  fi

  # Chromium refuses its sandbox to root.
  sandbox=
  [ "$(id -u)" -ne 0 ] || sandbox=--no-sandbox
  rm -rf "$work/profile"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    env -u DISPLAY -u WAYLAND_DISPLAY "$chromium" --headless --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" $sandbox --hide-scrollbars --window-size=1280,"$3" \
    --screenshot="$root/docs/$2" "file://$work/family/$1" 2> "$work/chromium.log" || {
    cat "$work/chromium.log" >&2
    exit 1
  }
  echo "docs/$2 written"
}

make_index_picture() { browser_picture index.htm index.png 1700; }

make_chart_pictures() {
  tests="$build/tests/kinlist_browser_tests"
  [ -x "$tests" ] || {
    echo "make-screenshots.sh: no $tests; build the tests first" >&2
    exit 1
  }
  KINLIST_SCREENSHOT_DIR="$root/docs" "$tests" \
    --gtest_filter='ChartsOnScreenAndPaper.ThePicturesOfAChartAndOfTheChartsIndex' \
    > "$work/charts.log" 2>&1 || {
    cat "$work/charts.log" >&2
    exit 1
  }
  # A test that Chromium's absence skips takes no picture.
  grep -q SKIPPED "$work/charts.log" && {
    cat "$work/charts.log" >&2
    exit 1
  }
  echo "docs/chart.png and docs/charts-index.png written"
}

make_wall_pictures() {
  tests="$build/tests/kinlist_browser_tests"
  [ -x "$tests" ] || {
    echo "make-screenshots.sh: no $tests; build the tests first" >&2
    exit 1
  }
  KINLIST_SCREENSHOT_DIR="$root/docs" "$tests" \
    --gtest_filter='WallInChromium.ThePicturesOfTheWallAndOfAPrintedTile' \
    > "$work/wall.log" 2>&1 || {
    cat "$work/wall.log" >&2
    exit 1
  }
  # A test that Chromium's or pdftoppm's absence skips takes no picture.
  grep -q SKIPPED "$work/wall.log" && {
    cat "$work/wall.log" >&2
    exit 1
  }
  echo "docs/wall.png and docs/wall-tile.png written"
}

# start_display SIZE: an Xvfb display of that size ("1024x768") in
# $display, its server in $server; the one before it, if any, is stopped.
start_display() {
  command -v Xvfb > /dev/null || {
    echo "make-screenshots.sh: Xvfb not found; install Debian's xvfb" >&2
    exit 1
  }
  [ -z "$server" ] || kill "$server" 2> /dev/null || true
  rm -f "$work/display"
  # Xvfb writes the number of the display it took once it takes connections.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3> "$work/display" 2> /dev/null &
  server=$!
  tries=0
  until [ -s "$work/display" ] || [ $tries -gt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  display=":$(head -n 1 "$work/display")"
}

make_window_picture() {
  tests="$build/tests/kinlist_x11_tests"
  [ -x "$tests" ] || {
    echo "make-screenshots.sh: no $tests; build the tests first" >&2
    exit 1
  }
  start_display 1024x768
  window_manager=${WINDOW_MANAGER:-twm}
  if [ "$window_manager" = twm ] && command -v twm > /dev/null; then
    # Fonts that every X server has, a place for the window without asking
    # the user for one, and the place the box at the end asks for.
    cat > "$work/twmrc" << 'SETTINGS'
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
RandomPlacement
UsePPosition "on"
NoGrabServer
BorderWidth 1
Color
{
  BorderColor "gray40"
  TitleBackground "#000080"
  TitleForeground "white"
}
SETTINGS
    DISPLAY=$display twm -f "$work/twmrc" > /dev/null 2>&1 &
    manager=$!
    sleep 1
  elif command -v "$window_manager" > /dev/null; then
    DISPLAY=$display "$window_manager" > /dev/null 2>&1 &
    manager=$!
    sleep 1
  else
    echo "make-screenshots.sh: no $window_manager, so the window has no frame" >&2
  fi
  KINLIST_TEST_DISPLAY=$display KINLIST_WINDOW_SCREENSHOT="$root/docs/window.png" \
    "$tests" --gtest_filter='DesktopEntryWindowTest.ItsExecLine*' > "$work/test.log" 2>&1 || {
    cat "$work/test.log" >&2
    exit 1
  }
  if command -v optipng > /dev/null; then
    optipng -quiet -o2 -strip all "$root/docs/window.png"
  fi
  echo "docs/window.png written"
}

make_gramps_picture() {
  command -v gramps > /dev/null || {
    echo "make-screenshots.sh: gramps not found; install Debian's gramps" >&2
    exit 1
  }
  # The Python that runs Gramps, which has Gramps's modules and GTK's.
  python=$(sed -n '1s/^#! *\([^ ]*\).*/\1/p' "$(command -v gramps)")
  family="$work/gramps-family"
  cp -R "$root/examples/family" "$family"
  (cd "$family" && env -u COMSPEC -u DISPLAY "$build/kinlist" --gedcom > /dev/null)
  # Anna de Vries's record, the person whose ancestors the picture shows.
  anna=$(awk '/^0 @.*@ INDI/ { id = substr($2, 2, length($2) - 2) }
              /^1 NAME Anna Grietje \/de Vries\// { print id }' "$family/family.ged")
  [ -n "$anna" ] || {
    echo "make-screenshots.sh: no Anna de Vries in family.ged" >&2
    exit 1
  }
  tree="Example family"
  # Gramps's settings and trees in a scratch home of their own.
  home_before=$HOME
  lang_before=${LANG:-}
  export HOME="$work/gramps-home" LANG=C.UTF-8
  mkdir "$HOME"
  # The full path of the file, so that Gramps keeps the full path of each
  # page it finds beside it.
  env -u DISPLAY gramps -q -C "$tree" -i "$family/family.ged" > "$work/gramps.log" 2>&1
  grep -q "No errors detected" "$work/gramps.log" || {
    cat "$work/gramps.log" >&2
    exit 1
  }
  env -u DISPLAY "$python" - "$tree" "$anna" > "$work/home-person.log" 2>&1 << 'PYTHON' || {
import sys
from gramps.gen.db import DbTxn
from gramps.gen.db.utils import open_database
db = open_database(sys.argv[1], force_unlock=True)
with DbTxn("home person", db):
    db.set_default_person_handle(db.get_person_from_gramps_id(sys.argv[2]).handle)
db.close()
PYTHON
    cat "$work/home-person.log" >&2
    exit 1
  }
  # The pedigree view alone, without its bars of gramplets.
  settings="$HOME/.gramps/gramps51"
  mkdir -p "$settings"
  for bar in sidebar bottombar; do
    printf '[Bar Options]\nvisible=False\n' > "$settings/Ancestry_pedigreeview_$bar.ini"
  done
  start_display 1280x1000
  DISPLAY=$display gramps --config=interface.ignore-gexiv2:True \
    --config=interface.ignore-pil:True --config=interface.ignore-osmgpsmap:True \
    --config=preferences.use-last-view:True --config=preferences.last-view:pedigreeview \
    --config=interface.main-window-horiz-position:0 \
    --config=interface.main-window-vert-position:0 \
    --config=interface.main-window-width:1280 --config=interface.main-window-height:1000 \
    -O "$tree" > "$work/gramps-gui.log" 2>&1 &
  gramps_program=$!
  # The pointer out of the way, then the screen once it has looked the same
  # for three seconds (Gramps takes some seconds to open the tree), within
  # two minutes.
  DISPLAY=$display "$python" - "$root/docs/gramps.png" > "$work/grab.log" 2>&1 << 'PYTHON' || {
import sys, time
import gi
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk
display = Gdk.Display.get_default()
root = Gdk.get_default_root_window()
width, height = root.get_width(), root.get_height()
display.get_default_seat().get_pointer().warp(display.get_default_screen(), width - 1, height - 1)
display.flush()
time.sleep(5)
last, same, deadline = None, 0, time.time() + 120
while same < 3 and time.time() < deadline:
    screen = Gdk.pixbuf_get_from_window(root, 0, 0, width, height)
    pixels = screen.get_pixels()
    same = same + 1 if pixels == last else 0
    last = pixels
    time.sleep(1)
if same < 3:
    sys.exit("the screen did not settle")
screen.savev(sys.argv[1], "png", [], [])
PYTHON
    cat "$work/grab.log" "$work/gramps-gui.log" >&2
    exit 1
  }
  kill "$gramps_program" 2> /dev/null || true
  gramps_program=
  HOME=$home_before
  LANG=$lang_before
  if command -v optipng > /dev/null; then
    optipng -quiet -o2 -strip all "$root/docs/gramps.png"
  fi
  echo "docs/gramps.png written"
}

for picture in $pictures; do
  case $picture in
    index) make_index_picture ;;
    chart) make_chart_pictures ;;
    wall) make_wall_pictures ;;
    window) make_window_picture ;;
    gramps) make_gramps_picture ;;
    *)
      echo "make-screenshots.sh: no picture '$picture' (index, chart, wall, window or gramps)" >&2
      exit 1
      ;;
  esac
done
