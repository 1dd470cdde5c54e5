#!/usr/bin/env bash
# scripts/run.sh on a build that exists, without a display, in a fresh data folder: twice, so that
# the first run seeds the server folder and downloads, and the second finds both in place.
#   run_sh_test.sh BUILD_DIR
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAILED: $*"; echo "--- output"; cat "$data/out"; exit 1; }

run() {
  # The offscreen GL driver keeps a few allocations until the process ends; LeakSanitizer would
  # report them as leaks of the app.
  env -u DISPLAY -u WAYLAND_DISPLAY -u TAROT_UPLOAD_PASSWORD TAROT_BUILD_DIR="$build" TAROT_DATA_DIR="$data" \
    TAROT_RUN_PORT=0 ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy bash "$source_dir/scripts/run.sh" >"$data/out" 2>&1 ||
    fail "run.sh exited with $?"
  listening=$(sed -n 's/^run.sh: card server listening on \([^ ]*\).*/\1/p' "$data/out")
  [ -n "$listening" ] || fail "no card server line"
  grep -q 'Statics.tarot_datasets = (44 records)' "$data/out" || fail "the app did not parse the database"
  grep -q 'load_scene("3_select")' "$data/out" || fail "the intro did not ask for the menu"
  grep -q 'scene "3_select" loaded (was "1_Intro")' "$data/out" || fail "the app did not reach the menu"
  grep -q '^run.sh: card server stopped$' "$data/out" || fail "the server was not stopped"
  if curl -s -o /dev/null -X POST "http://$listening/Brontal/zendri/tarot_infos_updated_time.txt"; then
    fail "the card server still answers on $listening"
  fi
}

run
grep -q 'card server folder seeded from assets/db/tarot_infos.tsv' "$data/out" || fail "the first run did not seed"
grep -q 'case 2: we download data' "$data/out" || fail "the first run did not download"
[ "$(stat -c %a "$data/upload_password")" = 600 ] || fail "the upload password file is not mode 0600"
[ -s "$data/upload/tarot_infos.tsv" ] || fail "no database in the upload folder"
"$build/tarot-db" decrypt <"$data/card-server/Brontal/zendri/tarot_infos.txt" | cmp -s - "$source_dir/assets/db/tarot_infos.tsv" ||
  fail "the server's text is not the shipped database under the shipped pass phrase"
password=$(cat "$data/upload_password")
if grep -qF "$password" "$data/out" "$data/log.txt" "$data/card-server.log"; then fail "the upload password was printed"; fi

run
if grep -q 'seeded' "$data/out"; then fail "the second run seeded again"; fi
grep -q 'case 1: we already have data' "$data/out" || fail "the second run did not use the cache"
[ "$(cat "$data/upload_password")" = "$password" ] || fail "the second run made a new password"
echo "run.sh: both runs as expected"
