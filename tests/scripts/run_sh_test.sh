#!/usr/bin/env bash
# scripts/run.sh on a build that exists, without a display, in a fresh data folder, started from
# another folder: twice, so that the first run seeds the server folder and downloads, and the second
# (with --verbose) finds both in place. Each plays a whole reading offscreen.
#   run_sh_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir "$data/elsewhere"
fail() { echo "FAILED: $*"; echo "--- output"; cat "$data/out"; exit 1; }

run() {
  # The offscreen GL driver keeps a few allocations until the process ends; LeakSanitizer would
  # report them as leaks of the app.
  (cd "$data/elsewhere" &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u TAROT_UPLOAD_PASSWORD TAROT_BUILD_DIR="$build" TAROT_DATA_DIR="$data/app" \
      TAROT_RUN_PORT=0 ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy bash "$source_dir/scripts/run.sh" "$@") \
    >"$data/out" 2>&1 || fail "run.sh exited with $?"
  listening=$(sed -n 's/^run.sh: card server listening on \([^ ]*\).*/\1/p' "$data/out")
  [ -n "$listening" ] || fail "no card server line"
  grep -q '^run.sh: card server stopped$' "$data/out" || fail "the server was not stopped"
  if curl -s -o /dev/null -X POST "http://$listening/Brontal/zendri/tarot_infos_updated_time.txt"; then
    fail "the card server still answers on $listening"
  fi
  # The reading: its line, then its meaning.
  reading=$(grep -n -E '^reading: .+ \((upright|reversed)\) · (사랑\(커플\)|사랑\(싱글\)|직업/돈|오늘의 운세|이달의 운세)$' "$data/out") ||
    fail "no reading line"
  meaning=$(sed -n "$(( ${reading%%:*} + 1 ))p" "$data/out")
  [ -n "$meaning" ] && [ "$meaning" != "데이터 없음 !" ] || fail "no meaning after the reading line"
  for stage in 01_intro 02_menu 03_category 04_deal 05_first_shuffle 06_second_shuffle 07_pick 08_spin \
               09_result 10_heart; do
    [ -s "$data/elsewhere/out/$stage.png" ] || fail "no screenshot out/$stage.png in the folder run.sh was started from"
  done
  grep -q '////////////////////' "$data/app/log.txt" || fail "the debug log lacks the database check"
}

run --size 180x320  # a small screen: the same reading, quicker to draw
grep -q 'card server folder seeded from assets/db/tarot_infos.tsv' "$data/out" || fail "the first run did not seed"
grep -q '^run.sh: stage 05: first shuffle (out/05_first_shuffle.png)$' "$data/out" || fail "no line for a stage"
[ "$(grep -c '^run.sh: stage ' "$data/out")" = 10 ] || fail "not one line for each of the ten stages"
if grep -q -E '^\[t=|////////////////////' "$data/out"; then fail "debug lines on the terminal without --verbose"; fi
grep -q 'case 2: we download data' "$data/app/log.txt" || fail "the first run did not download"
[ "$(stat -c %a "$data/app/upload_password")" = 600 ] || fail "the upload password file is not mode 0600"
[ -s "$data/app/upload/tarot_infos.tsv" ] || fail "no database in the upload folder"
"$build/tarot-db" decrypt <"$data/app/card-server/Brontal/zendri/tarot_infos.txt" | cmp -s - "$source_dir/assets/db/tarot_infos.tsv" ||
  fail "the server's text is not the shipped database under the shipped pass phrase"
password=$(cat "$data/app/upload_password")
if grep -qF "$password" "$data/out" "$data/app/log.txt" "$data/app/card-server.log"; then fail "the upload password was printed"; fi

run --verbose --size 180x320
if grep -q 'seeded' "$data/out"; then fail "the second run seeded again"; fi
grep -q 'case 1: we already have data' "$data/out" || fail "the second run did not use the cache (or --verbose hid it)"
grep -q '^\[t=' "$data/out" || fail "--verbose did not show the whole output"
[ "$(cat "$data/app/upload_password")" = "$password" ] || fail "the second run made a new password"
echo "run.sh: both runs as expected"
