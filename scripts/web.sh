#!/usr/bin/env bash
# Builds Tarot for the browser and serves it:
#   1. installs what is needed (scripts/setup.sh --web: Emscripten, Chromium, Node and npm);
#   2. builds every library the app links with Emscripten from Debian's source packages, into a
#      cache outside the tree reused by later builds (scripts/web_libs.sh);
#   3. configures the web preset and builds the app into build/web: the page as it is served is
#      build/web/site/ (index.html, page.js, tarot.js, tarot.wasm, tarot.data);
#   4. unless --build-only: builds the desktop's card server too, seeds its folder from assets/db as
#      scripts/run.sh does, and starts it serving the page beside the card files, from one origin;
#      ends by printing the address to open, "web.sh: open http://127.0.0.1:8790/".
# usage: scripts/web.sh [--build-only] [--listen ADDR:PORT]
#   --listen 0.0.0.0:8790 lets a phone on the same network open it (default 127.0.0.1:8790)
# environment: TAROT_WEB_JOBS (parallel compiles, 6 by default), TAROT_WEB_CACHE (scripts/web_libs.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "web.sh: $*"; }
fail() { echo "web.sh: $*" >&2; exit 1; }

build_only=false
listen=127.0.0.1:8790
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=true ;;
    --listen)
      [ $# -ge 2 ] || fail "--listen needs ADDR:PORT"
      listen=$2
      shift
      ;;
    *) fail "usage: scripts/web.sh [--build-only] [--listen ADDR:PORT]" ;;
  esac
  shift
done
jobs=${TAROT_WEB_JOBS:-6}
logs=build/web-logs
mkdir -p "$logs"

# Runs a step with its output in $logs/NAME.log; on a failure shows its end and stops.
step() {
  local name=$1 start=$SECONDS
  shift
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -n 30 "$logs/$name.log" >&2
    fail "$name failed; the whole log: $logs/$name.log"
  fi
  say "$name: done in $((SECONDS - start)) s (log: $logs/$name.log)"
}

step setup bash scripts/setup.sh --web
step libraries env TAROT_WEB_JOBS="$jobs" bash scripts/web_libs.sh
step configure cmake --preset web
step build cmake --build --preset web -j "$jobs"
site=build/web/site
for file in index.html page.js tarot.js tarot.wasm tarot.data; do
  [ -s "$site/$file" ] || fail "the build made no $site/$file"
done
say "the page: $site/ ($(du -sh "$site" | cut -f1); tarot.wasm $(stat -c %s "$site/tarot.wasm") bytes)"
$build_only && exit 0

# The card server of the desktop (release preset: the server and the tool that seeds its folder),
# serving the page beside the card files.
step server-build sh -c 'cmake --preset release && cmake --build --preset release -j "$1" --target tarot-card-server tarot-db' \
  sh "$jobs"
data=${TAROT_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Brontal/Tarot}
server_root=$data/web-card-server
mkdir -p "$server_root"
seeded=$(bash scripts/seed_cards.sh build/release/tarot-db "$server_root")
[ -z "$seeded" ] || say "$seeded"
server_out=$data/web-card-server.out
build/release/tarot-card-server --root "$server_root" --listen "$listen" --web-root "$site" \
  >"$server_out" 2>"$data/web-card-server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; say "card server stopped"' EXIT
for _ in $(seq 100); do
  grep -q '^listening on ' "$server_out" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
listening=$(sed -n 's/^listening on //p' "$server_out")
[ -n "$listening" ] || { cat "$data/web-card-server.log" >&2; fail "the card server did not start"; }
say "card server with the page listening on $listening (log: $data/web-card-server.log); Ctrl-C stops it"
case "$listening" in
  0.0.0.0:* | '[::]':* | ::*) say "open http://127.0.0.1:${listening##*:}/ here, or this machine's address from a phone" ;;
  *) say "open http://$listening/" ;;
esac
wait "$server_pid"
