#!/bin/sh
# Makes docs/index.png, the picture of the README: the example family's
# index as a browser shows it. kinlist runs in a scratch copy of
# examples/family and headless Chromium takes the picture of the index.htm
# it wrote, with the same flags as the browser test.
#
# Usage: docs/make-screenshots.sh [BUILD_DIR]
#   BUILD_DIR holds the built kinlist and kinlist-cmd (default build/default,
#   as "cmake --workflow --preset example" leaves them). CHROMIUM names the
#   browser (default: chromium on PATH).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
chromium=${CHROMIUM:-chromium}
command -v "$chromium" > /dev/null || {
  echo "make-screenshots.sh: $chromium not found; install Debian's chromium or set CHROMIUM" >&2
  exit 1
}
[ -x "$build/kinlist" ] || {
  echo "make-screenshots.sh: no kinlist in $build; build it first" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kinlist-screenshots.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$root/examples/family" "$work/family"
(cd "$work/family" && env -u COMSPEC -u DISPLAY "$build/kinlist" > /dev/null)

# Chromium refuses its sandbox to root.
sandbox=
[ "$(id -u)" -ne 0 ] || sandbox=--no-sandbox
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  env -u DISPLAY -u WAYLAND_DISPLAY "$chromium" --headless --disable-gpu --disable-quic \
  --no-first-run --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" $sandbox --hide-scrollbars --window-size=1280,1700 \
  --screenshot="$root/docs/index.png" "file://$work/family/index.htm" 2> "$work/chromium.log" || {
  cat "$work/chromium.log" >&2
  exit 1
}
echo "docs/index.png written"
