#!/usr/bin/env bash
# The web build's groundwork in headless Chromium (software WebGL 2, a phone's viewport):
#   libraries   tests/web/lib_check.c built for the browser with the web library cache and for the
#               desktop with Debian's libraries; both print the same lines, every check passing.
#   bare_start  bench/bare_web_start.c reports its first frame on WebGL 2, the canvas filling the
#               viewport at the device pixel ratio and cleared to its colour.
# Exits 77 (skipped) while the web library cache is not built (bash scripts/web_libs.sh). Works in a
# temporary folder of its own.
# usage: tests/web/web_test.sh libraries|bare_start
set -euo pipefail
mode=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if ! bash "$root/scripts/web_libs.sh" --is-built; then
  echo "web_test: skipped: the web libraries are not built in $(bash "$root/scripts/web_libs.sh" --prefix)" \
    "(bash scripts/web_libs.sh)"
  exit 77
fi
for tool in emcc chromium node; do
  command -v "$tool" >/dev/null || { echo "web_test: $tool is missing: run bash scripts/setup.sh --web"; exit 1; }
done
# Skipped, as without the library cache, when setup could not install puppeteer-core from npm.
[ -d "$here/node_modules/puppeteer-core" ] || { echo "web_test: puppeteer-core is missing (bash scripts/setup.sh --web installs it): skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "web_test: $*"; exit 1; }

# Configures and builds the programs of tests/web for the browser, or for the desktop with "native".
build() {
  local where=$1 target=$2
  shift 2
  cmake -S "$here" -B "$work/$where" -DCMAKE_BUILD_TYPE=Release "$@" >"$work/$where.log" 2>&1 &&
    cmake --build "$work/$where" --target "$target" -j 4 >>"$work/$where.log" 2>&1 ||
    { cat "$work/$where.log"; fail "the $where build of $target failed"; }
}

# Opens a page of the browser build; its console in $work/PAGE.console.
open_page() {
  local page=$1
  shift
  node "$here/run_page.mjs" --root "$work/web" --page "$page.html" "$@" >"$work/$page.console" 2>&1 ||
    { cat "$work/$page.console"; fail "$page.html did not end as expected"; }
  cat "$work/$page.console"
  # SDL2's Web Audio output uses the ScriptProcessorNode, which Chromium calls deprecated.
  if grep -E '^console\.(error|warn)' "$work/$page.console" | grep -v 'The ScriptProcessorNode is deprecated'; then
    fail "$page.html wrote errors or warnings on the console"
  fi
}

browser=(--toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
case "$mode" in
  libraries)
    build web lib_check "${browser[@]}"
    build native lib_check
    mkdir "$work/run"
    (cd "$work/run" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$work/native/lib_check") >"$work/native.out" ||
      { cat "$work/native.out"; fail "the desktop lib_check failed"; }
    open_page lib_check --until '^lib_check: ' --screenshot "$work/lib_check.png"
    grep -v '^info:' "$work/native.out" >"$work/native.lines"
    sed -n 's/^console\.log: //p' "$work/lib_check.console" | grep -v '^info:' >"$work/web.lines"
    diff -u --label desktop --label browser "$work/native.lines" "$work/web.lines" ||
      fail "the browser's answers differ from the desktop's"
    grep -qx 'crypto: TripleDES of "hello" under the shipped pass phrase: PMhAXqp1VUE=' "$work/web.lines" ||
      fail "TripleDES of \"hello\" is not PMhAXqp1VUE="
    grep -q '^lib_check: all [0-9]* checks passed$' "$work/web.lines" || fail "a check failed"
    ;;
  bare_start)
    build web bare_web_start "${browser[@]}"
    # The clear colour, (0.04, 0.06, 0.16), at the centre and in a corner of the 1170 x 2532 canvas.
    open_page bare_web_start --until '^first frame at ' --pixel 585,1266 --pixel 1169,2531
    grep -q '^console\.log: bare_web_start: OpenGL ES 3\.0 (WebGL 2\.0.*), 1170 x 2532 pixels$' \
      "$work/bare_web_start.console" || fail "no OpenGL ES 3.0 context on WebGL 2 filling the viewport"
    [ "$(grep -c '^pixel [0-9,]*: 10 15 41 255$' "$work/bare_web_start.console")" = 2 ] ||
      fail "the first frame is not the clear colour"
    ;;
  *) fail "usage: tests/web/web_test.sh libraries|bare_start" ;;
esac
echo "web_test: $mode passed"
