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
# The app opens a window when there is a display and the build has one; otherwise it runs offscreen
# or headless through the intro to the menu and prints what happened. Arguments are passed
# to the app: scripts/run.sh --scene upload opens the upload tool.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "run.sh: $*"; }

if [ -n "${TAROT_BUILD_DIR:-}" ]; then
  build=$TAROT_BUILD_DIR
else
  bash scripts/setup.sh
  cmake --preset release
  cmake --build --preset release -j "$(nproc)"
  build=build/release
fi
for program in tarot tarot-db tarot-card-server; do
  [ -x "$build/$program" ] || { say "$build/$program is missing; build it first"; exit 1; }
done

data=${TAROT_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Brontal/Tarot}
export TAROT_DATA_DIR=$data
mkdir -p "$data/upload"
server_root=$data/card-server
folder=$server_root/Brontal/zendri
source_db=assets/db/tarot_infos.tsv

# [seed] the server's two files, from the shipped database; kept until the database changes, so that
# uploads made with the upload scene stay.
source_sum=$(sha256sum "$source_db" | cut -d' ' -f1)
if [ ! -s "$folder/tarot_infos.txt" ] || [ "$(cat "$server_root/seeded_from" 2>/dev/null)" != "$source_sum" ]; then
  mkdir -p "$folder"
  "$build/tarot-db" encrypt <"$source_db" | tr -d '\n' >"$folder/tarot_infos.txt.new"
  mv "$folder/tarot_infos.txt.new" "$folder/tarot_infos.txt"
  date +%s | tr -d '\n' >"$folder/tarot_infos_updated_time.txt"
  echo "$source_sum" >"$server_root/seeded_from"
  say "card server folder seeded from $source_db: $folder"
fi
[ -e "$data/upload/tarot_infos.tsv" ] || cp "$source_db" "$data/upload/tarot_infos.tsv"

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

# [app] a window when there is a display; else offscreen, else headless. Exit code 2 is the app's
# "this build cannot run that way" (or a wrong argument), and moves on to the next way.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  say "running the app in a window"
  set +e
  "$build/tarot" "${app_args[@]}" "$@"
  code=$?
  set -e
  [ "$code" -ne 2 ] && exit "$code"
  say "no window in this build (exit code 2); running without one"
else
  say "no display (DISPLAY and WAYLAND_DISPLAY are empty): running without a window"
fi
output=$data/run.out
for mode in offscreen headless; do
  # From the intro its script goes on to the menu; a scene given with --scene just runs a while.
  script=scripts/run_$mode.tarot
  [[ " $* " == *" --scene "* ]] && script=scripts/run_scene.tarot
  set +e
  "$build/tarot" "--$mode" "${app_args[@]}" --script "$script" "$@" >"$output" 2>&1
  code=$?
  set -e
  [ "$code" -ne 2 ] && break
  say "--$mode is not available: $(grep -m1 -v '^usage' "$output")"
done
say "ran --$mode with $script (exit code $code); scene changes and state:"
grep -a -E '\[engine\] (scene|load_scene)|case [12]: |^Statics\.(tarot_datasets|cardinfo_data_url) |FAILED' "$output" || true
say "the whole output: $output"
exit "$code"
