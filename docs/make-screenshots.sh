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
#   docs/window.png  kinlist's window at the end of a run started the way
#                    the desktop entry starts it ("kinlist -C FOLDER", no
#                    terminal), on an Xvfb display with a window manager for
#                    its frame: the desktop entry's test takes the picture.
#
# Usage: docs/make-screenshots.sh [BUILD_DIR]
#   BUILD_DIR holds the built programs and tests (default build/default, as
#   "cmake --workflow --preset test" leaves them). PICTURES names the
#   pictures to make (default: "index chart window"; "chart" makes both
#   pictures of the charts), CHROMIUM the browser
#   (default: chromium on PATH), WINDOW_MANAGER the window manager (default:
#   twm, Debian package twm, with the settings below; none if it is not
#   installed). The window's picture is written uncompressed and then
#   compressed with optipng, where it is installed (Debian package optipng).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
pictures=${PICTURES:-index chart window}
[ -x "$build/kinlist" ] || {
  echo "make-screenshots.sh: no kinlist in $build; build it first" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kinlist-screenshots.XXXXXX")
server=
manager=
clean_up() {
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

make_window_picture() {
  command -v Xvfb > /dev/null || {
    echo "make-screenshots.sh: Xvfb not found; install Debian's xvfb" >&2
    exit 1
  }
  tests="$build/tests/kinlist_x11_tests"
  [ -x "$tests" ] || {
    echo "make-screenshots.sh: no $tests; build the tests first" >&2
    exit 1
  }
  # Xvfb writes the number of the display it took once it takes connections.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
  server=$!
  tries=0
  until [ -s "$work/display" ] || [ $tries -gt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  display=":$(head -n 1 "$work/display")"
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
    "$tests" --gtest_filter='DesktopEntryWindowTest.*' > "$work/test.log" 2>&1 || {
    cat "$work/test.log" >&2
    exit 1
  }
  if command -v optipng > /dev/null; then
    optipng -quiet -o2 -strip all "$root/docs/window.png"
  fi
  echo "docs/window.png written"
}

for picture in $pictures; do
  case $picture in
    index) make_index_picture ;;
    chart) make_chart_pictures ;;
    window) make_window_picture ;;
    *)
      echo "make-screenshots.sh: no picture '$picture' (index, chart or window)" >&2
      exit 1
      ;;
  esac
done
