#!/usr/bin/env bash
# The web build's groundwork in headless Chromium (software WebGL 2, a phone's viewport):
#   libraries   tests/web/lib_check.c built for the browser with the web library cache and for the
#               desktop with Debian's libraries; both print the same lines, every check passing.
#   bare_start  bench/bare_web_start.c reports its first frame on WebGL 2, the canvas filling the
#               viewport at the device pixel ratio and cleared to its colour.
#   app         builds the app for the browser (the web preset, into build/web): the other app tests'
#               fixture.
#   reading     scripts/reading.tarot played by the app in the page (?script=, ?seed=), served with
#               the card files by a real card server on 127.0.0.1 (--web-root: one origin, the
#               page's files compressed), and by the desktop app offscreen with the same seed
#               against the same server: both end with the same line "reading: NAME
#               (upright|reversed) · CATEGORY", and the page's console has no error or warning.
#   bad_input   a ?script that does not load (404) and a ?settings file that is not JSON: one error
#               on the console each, naming it, and no run; a card server that is down: the download
#               screen and its retry, as on the desktop (the same script passes on both).
# Exits 77 (skipped) while the web library cache is not built (bash scripts/web_libs.sh). Works in a
# temporary folder of its own.
# usage: tests/web/web_test.sh libraries|bare_start|app
#        tests/web/web_test.sh reading|bad_input TAROT TAROT_DB TAROT_CARD_SERVER   (the desktop's programs)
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
server_pid=""
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "web_test: $*"; exit 1; }

# Configures and builds the programs of tests/web for the browser, or for the desktop with "native".
build() {
  local where=$1 target=$2
  shift 2
  cmake -S "$here" -B "$work/$where" -DCMAKE_BUILD_TYPE=Release "$@" >"$work/$where.log" 2>&1 &&
    cmake --build "$work/$where" --target "$target" -j 4 >>"$work/$where.log" 2>&1 ||
    { cat "$work/$where.log"; fail "the $where build of $target failed"; }
}

# Fails when a console ($1) has errors or warnings. SDL2's Web Audio output uses the
# ScriptProcessorNode, which Chromium calls deprecated.
no_console_faults() {
  if grep -E '^console\.(error|warn)' "$1" | grep -v 'The ScriptProcessorNode is deprecated'; then
    fail "the page wrote errors or warnings on the console"
  fi
}

# Opens a page of a build folder ($work/web unless ROOT is set); its console in $work/NAME.console.
#   open_page NAME PAGE[?QUERY] ARGUMENTS...
open_page() {
  local name=$1 page=$2
  shift 2
  node "$here/run_page.mjs" --root "$work/web" --page "$page" "$@" >"$work/$name.console" 2>&1 ||
    { cat "$work/$name.console"; fail "$page did not end as expected"; }
  cat "$work/$name.console"
  no_console_faults "$work/$name.console"
}

# The page's console lines of one kind ($2: error, warn, log) in a console file ($1).
console_lines() { sed -n "s/^console\.$2: //p" "$1"; }

# Fails unless the console file ($1) has exactly one error, and it matches the pattern ($2), besides
# the browser's own line for a request the run expects to fail ("Failed to load resource").
one_console_error() {
  local errors
  errors=$(console_lines "$1" error | grep -v '^Failed to load resource: ' || true)
  [ "$(grep -c '^tarot: ' <<<"$errors")" = 1 ] && [ "$(grep -c . <<<"$errors")" -le 3 ] &&
    grep -qE "$2" <<<"$errors" || { cat "$1"; fail "not one console error matching /$2/"; }
  if console_lines "$1" log | grep -q '\[engine\]'; then cat "$1"; fail "the app started after the error"; fi
}

# Seeds a card server folder ($work/cards) from the shipped database, as scripts/run.sh does, and
# starts the server on a port of the system's choosing, with the other arguments; sets card_server
# (its address).
start_card_server() {
  local tarot_db=$1 server=$2
  shift 2
  (cd "$root" && bash scripts/seed_cards.sh "$tarot_db" "$work/cards") >/dev/null
  "$server" --root "$work/cards" --listen 127.0.0.1:0 "$@" >"$work/server.out" 2>"$work/server.log" &
  server_pid=$!
  for _ in $(seq 200); do grep -q '^listening on ' "$work/server.out" && break; sleep 0.05; done
  card_server=$(sed -n 's/^listening on //p' "$work/server.out")
  [ -n "$card_server" ] || fail "the card server did not start: $(cat "$work/server.log")"
}

browser=(--toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
case "$mode" in
  libraries)
    build web lib_check "${browser[@]}"
    build native lib_check
    mkdir "$work/run"
    (cd "$work/run" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$work/native/lib_check") >"$work/native.out" ||
      { cat "$work/native.out"; fail "the desktop lib_check failed"; }
    open_page lib_check lib_check.html --until '^lib_check: ' --screenshot "$work/lib_check.png"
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
    open_page bare_web_start bare_web_start.html --until '^first frame at ' --pixel 585,1266 --pixel 1169,2531
    grep -q '^console\.log: bare_web_start: OpenGL ES 3\.0 (WebGL 2\.0.*), 1170 x 2532 pixels$' \
      "$work/bare_web_start.console" || fail "no OpenGL ES 3.0 context on WebGL 2 filling the viewport"
    [ "$(grep -c '^pixel [0-9,]*: 10 15 41 255$' "$work/bare_web_start.console")" = 2 ] ||
      fail "the first frame is not the clear colour"
    ;;
  app)
    (cd "$root" && cmake --preset web >"$work/app.log" 2>&1 && cmake --build --preset web -j 4 >>"$work/app.log" 2>&1) ||
      { tail -n 40 "$work/app.log"; fail "the web preset's build of the app failed"; }
    for file in index.html page.js tarot.js tarot.wasm tarot.data; do
      [ -s "$root/build/web/site/$file" ] || fail "the build made no build/web/site/$file"
    done
    echo "web_test: build/web/site/tarot.wasm is $(stat -c %s "$root/build/web/site/tarot.wasm") bytes"
    ;;
  reading)
    tarot=$2 tarot_db=$3 server=$4 seed=20240611
    # The page and the script in one folder, which the card server serves beside the card files.
    cp -r "$root/build/web/site" "$work/site"
    cp "$root/scripts/reading.tarot" "$work/site/"
    start_card_server "$tarot_db" "$server" --web-root "$work/site"
    open_page page "index.html?script=reading.tarot&seed=$seed" --origin "http://$card_server" \
      --until '^tarot: the run ended with exit code' --timeout 540 >/dev/null
    grep -q 'GET /tarot.wasm 200 .* (gzip)$' "$work/server.log" || fail "the card server did not send tarot.wasm compressed"
    grep -q '^console.log: tarot: the run ended with exit code 0$' "$work/page.console" ||
      { cat "$work/page.console"; fail "the page's run did not end with exit code 0"; }
    # The desktop's run: offscreen at the page's pixel size, the same seed, the same server.
    echo "{\"server_base_address\": \"http://$card_server\"}" >"$work/desktop-settings.json"
    mkdir "$work/desktop"
    (cd "$work/desktop" && SDL_AUDIODRIVER=dummy "$tarot" --offscreen --size 1170x2532 --seed "$seed" \
      --script "$root/scripts/reading.tarot" --data-dir "$work/desktop/data" \
      --settings "$work/desktop-settings.json") >"$work/desktop.out" 2>&1 ||
      { tail -n 30 "$work/desktop.out"; fail "the desktop's run failed"; }
    python3 "$root/scripts/reading_line.py" "$work/page.console" "console.log: " >"$work/page.reading" ||
      { cat "$work/page.console"; fail "the page's run did not reach the heart on the result screen"; }
    python3 "$root/scripts/reading_line.py" "$work/desktop.out" >"$work/desktop.reading" ||
      fail "the desktop's run did not reach the heart on the result screen"
    echo "web_test: in the page: $(head -n 1 "$work/page.reading")"
    echo "web_test: on the desktop: $(head -n 1 "$work/desktop.reading")"
    grep -qE '^reading: .+ \((upright|reversed)\) · .+$' "$work/page.reading" || fail "no reading line"
    diff -u --label desktop --label page "$work/desktop.reading" "$work/page.reading" ||
      fail "the page's reading differs from the desktop's with the same seed"
    ;;
  bad_input)
    tarot=$2 tarot_db=$3 server=$4
    mkdir "$work/site"
    ln -s "$root"/build/web/site/* "$work/site/"
    echo '{"server_base_address": ' >"$work/site/broken.json"
    node "$here/run_page.mjs" --root "$work/site" --page "index.html?script=missing.tarot" --until '^tarot: ' \
      --linger 3 --allow-failed '/missing\.tarot$' >"$work/missing.console" 2>&1 ||
      { cat "$work/missing.console"; fail "the page with a missing script did not say so"; }
    one_console_error "$work/missing.console" '^tarot: \?script=missing\.tarot does not load: HTTP 404'
    node "$here/run_page.mjs" --root "$work/site" --page "index.html?settings=broken.json" --until '^tarot: ' \
      --linger 3 >"$work/broken.console" 2>&1 ||
      { cat "$work/broken.console"; fail "the page with a broken settings file did not say so"; }
    one_console_error "$work/broken.console" '^tarot: override settings file "/automation/broken\.json": not valid JSON'
    # A card server that is down: a port that was free a moment ago.
    start_card_server "$tarot_db" "$server"
    kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
    server_pid=""
    echo "{\"server_base_address\": \"http://$card_server\"}" >"$work/site/down.json"
    printf '%s\n' 'wait 1' 'tap SceneManager_IntroScene.skipBtn' 'until scene 2_download 30' 'wait 1' \
      'expect text /ui/retry/panel/message contains 다시' 'tap /ui/retry/panel/btn_reload' 'wait 2' \
      'expect scene 2_download' 'expect text /ui/retry/panel/message contains 다시' >"$work/site/down.tarot"
    node "$here/run_page.mjs" --root "$work/site" --page "index.html?script=down.tarot&settings=down.json" \
      --until '^tarot: the run ended' --timeout 120 --allow-failed "^http://$card_server/" >"$work/down.console" 2>&1 ||
      { cat "$work/down.console"; fail "the page with the card server down did not end its run"; }
    grep -q '^console.log: tarot: the run ended with exit code 0$' "$work/down.console" ||
      { cat "$work/down.console"; fail "the page's run with the card server down failed"; }
    grep -q "POST http://$card_server/Brontal/zendri/tarot_infos_updated_time.txt: no connection" "$work/down.console" ||
      { cat "$work/down.console"; fail "no error line naming the address and the failure"; }
    (cd "$work" && SDL_AUDIODRIVER=dummy "$tarot" --headless --script "$work/site/down.tarot" \
      --settings "$work/site/down.json" --data-dir "$work/desktop-data") >"$work/desktop.out" 2>&1 ||
      { cat "$work/desktop.out"; fail "the same script with the card server down fails on the desktop"; }
    echo "web_test: the download screen and its retry in the page, as on the desktop"
    ;;
  *) fail "usage: tests/web/web_test.sh libraries|bare_start|app|reading|bad_input" ;;
esac
echo "web_test: $mode passed"
