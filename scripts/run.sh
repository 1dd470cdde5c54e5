#!/usr/bin/env bash
# Runs Tarot on this machine against a local card server:
#   1. installs what is needed and builds the release preset (TAROT_BUILD_DIR=DIR uses a build
#      that exists instead, and skips both);
#   2. seeds a card server folder in the data folder from assets/db, enciphered with the shipped
#      pass phrase (again whenever assets/db/tarot_infos.tsv changes), and an upload folder with a
#      copy of it for the upload tool scene;
#   3. makes an upload password for that server (data folder, file mode 0600) unless
#      TAROT_UPLOAD_PASSWORD is set, so that uploads from the upload scene work;
#   4. starts tarot-card-server on 127.0.0.1:8787 (TAROT_RUN_PORT=N another port, 0 a free one),
#      runs the app, and stops the server when the app ends.
# With a display the app opens its window. Without one it plays a whole reading offscreen
# (scripts/reading.tarot: the intro, the menu, a category, two shuffles, a pick, the result, the
# heart), saves a screenshot of each stage in out/ of the folder run.sh was started from, and ends
# with the reading: "reading: NAME (upright|reversed) · CATEGORY" and its meaning.
# The terminal gets one line per stage; the app's whole output goes to run.out and its debug log to
# log.txt, both in the data folder. --verbose shows the whole output on the terminal as well. Other
# arguments go to the app: scripts/run.sh --scene upload opens the upload tool.
set -euo pipefail
start_dir=$PWD
cd "$(dirname "$0")/.."
say() { echo "run.sh: $*"; }
verbose=false
args=()
for a in "$@"; do
  if [ "$a" = --verbose ]; then verbose=true; else args+=("$a"); fi
done
set -- "${args[@]+"${args[@]}"}"

data=${TAROT_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Brontal/Tarot}
export TAROT_DATA_DIR=$data
mkdir -p "$data/upload"

if [ -n "${TAROT_BUILD_DIR:-}" ]; then
  build=$TAROT_BUILD_DIR
else
  say "installing what is needed and building the release preset (log: $data/build.log)"
  if ! { bash scripts/setup.sh && cmake --preset release && cmake --build --preset release -j "$(nproc)"; } \
      >"$data/build.log" 2>&1; then
    tail -n 30 "$data/build.log"
    say "the build failed; the whole log: $data/build.log"
    exit 1
  fi
  $verbose && cat "$data/build.log"
  build=build/release
fi
for program in tarot tarot-db tarot-card-server; do
  [ -x "$build/$program" ] || { say "$build/$program is missing; build it first"; exit 1; }
done
server_root=$data/card-server

# [seed] the server's two files, from the shipped database; kept until the database changes, so that
# uploads made with the upload scene stay.
seeded=$(bash scripts/seed_cards.sh "$build/tarot-db" "$server_root")
[ -z "$seeded" ] || say "$seeded"
[ -e "$data/upload/tarot_infos.tsv" ] || cp assets/db/tarot_infos.tsv "$data/upload/tarot_infos.tsv"

# [password] the upload password of the local server
password_args=()
if [ -z "${TAROT_UPLOAD_PASSWORD:-}" ]; then
  password_file=$data/upload_password
  if [ ! -s "$password_file" ]; then
    (umask 077 && head -c 18 /dev/urandom | base64 | tr -d '/+=\n' >"$password_file")
    say "made an upload password for the local card server: $password_file"
  fi
  chmod 600 "$password_file"
  password_args=(--password-file "$password_file")
  TAROT_UPLOAD_PASSWORD=$(cat "$password_file")
  export TAROT_UPLOAD_PASSWORD
fi

# [server] started in the background, stopped when this script ends however it ends
port=${TAROT_RUN_PORT:-8787}
server_out=$data/card-server.out
"$build/tarot-card-server" --root "$server_root" --listen "127.0.0.1:$port" "${password_args[@]}" \
  >"$server_out" 2>"$data/card-server.log" &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  say "card server stopped"
}
trap stop_server EXIT
for _ in $(seq 100); do
  grep -q '^listening on ' "$server_out" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.05
done
listening=$(sed -n 's/^listening on //p' "$server_out")
if [ -z "$listening" ]; then
  say "the card server did not start:"
  cat "$data/card-server.log" >&2
  exit 1
fi
say "card server listening on $listening (log: $data/card-server.log)"

app_args=()
if [ "${listening##*:}" != 8787 ]; then  # the shipped server_base_address is http://127.0.0.1:8787
  echo "{\"server_base_address\": \"http://$listening\"}" >"$data/run-settings.json"
  app_args+=(--settings "$data/run-settings.json")
fi
# [app] the app's whole output goes to run.out; the terminal gets one line per stage (per screen in
# a window, per screenshot in the reading), or everything with --verbose.
output=$data/run.out
screen_name() {
  case "$1" in
    1_Intro) echo intro ;; 2_download) echo "download screen" ;; 3_select) echo menu ;;
    4_cardPlay) echo "card play" ;; 5_result) echo result ;; upload) echo "upload tool" ;; *) echo "$1" ;;
  esac
}
stages() {  # stages screens|shots
  local line scene shot
  while IFS= read -r line; do
    if $verbose; then
      printf '%s\n' "$line"
      continue
    fi
    case "$line" in
      *'[engine] scene "'*'" loaded'*)
        scene=${line#*\[engine\] scene \"}
        [ "$1" = screens ] && say "screen: $(screen_name "${scene%%\"*}")" ;;
      *'> screenshot shots/'*)
        shot=${line##*shots/}
        say "stage ${shot%%_*}: $(echo "${shot%.png}" | cut -d_ -f2- | tr _ ' ') (out/$shot)" ;;
      *FAILED*|*'stopped: '*) printf '%s\n' "$line" ;;
    esac
  done
}
play() {  # play screens|shots ARGS...: runs the app with its output through stages; the app's exit code
  local kind=$1
  shift
  set +e
  "$build/tarot" "$@" 2>&1 | tee "$output" | stages "$kind"
  local code=${PIPESTATUS[0]}
  set -e
  return "$code"
}

# A window when there is a display. Exit code 2 is the app's "this build cannot run that way" (or a
# wrong argument), and moves on to the reading without a window.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  say "running the app in a window (its whole output: $output, debug log: $data/log.txt)"
  code=0
  play screens "${app_args[@]}" "$@" || code=$?
  [ "$code" -ne 2 ] && exit "$code"
  say "no window in this build (exit code 2); running without one"
else
  say "no display (DISPLAY and WAYLAND_DISPLAY are empty): running without a window"
fi

# A whole reading offscreen, else headless (no screenshots then); a scene given with --scene just
# runs a while.
script=scripts/reading.tarot
reading=true
lines=shots
if [[ " $* " == *" --scene "* ]]; then
  script=scripts/run_scene.tarot
  reading=false
  lines=screens
fi
$reading && say "playing a whole reading offscreen ($script); each stage's screenshot goes to $start_dir/out/"
rm -rf "$data/shots"
code=0
play "$lines" --offscreen "${app_args[@]}" --script "$script" "$@" || code=$?
if [ "$code" -eq 2 ]; then
  say "--offscreen is not available: $(grep -m1 -v '^usage' "$output"); running headless"
  grep -v '^screenshot ' "$script" >"$data/run-headless.tarot"
  code=0
  play screens --headless "${app_args[@]}" --script "$data/run-headless.tarot" "$@" || code=$?
fi
if [ -d "$data/shots" ]; then
  mkdir -p "$start_dir/out"
  cp "$data/shots/"*.png "$start_dir/out/"
fi
if ! $reading; then
  say "ran $script in the scene given (exit code $code); the whole output: $output"
  exit "$code"
fi
python3 scripts/reading_line.py "$output" || code=1
say "the whole output: $output; the debug log: $data/log.txt"
exit "$code"
