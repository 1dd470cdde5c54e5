#!/usr/bin/env bash
# The programs as installed by `cmake --install` into a temporary folder, and the installed files.
# Usage: packaging_test.sh CASE BUILD_DIR SOURCE_DIR
#   installed_programs_find_their_assets   share/tarot beside bin/ (even moved elsewhere), else
#                                          TAROT_ASSETS first; a build folder's programs its link
#   installed_programs_run                 tarot, tarot-db and tarot-card-server from the installation
#   man_pages_render_every_option          no groff warnings; every option of --help in its page
#   systemd_unit_verifies_and_is_sandboxed systemd-analyze verify and security (77: no systemd-analyze)
set -euo pipefail
case=$1 build=$2 source=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
install_to() {  # install_to PREFIX
  cmake --install "$build" --prefix "$1" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
}
# The assets folder that PROGRAM uses, as the app names it when its first scene is missing.
assets_of() {  # assets_of ENV-ARGS... PROGRAM
  (cd / && env "$@" --headless --scene no_such_scene --data-dir "$tmp/data" 2>&1 || true) |
    sed -n 's/.*no scene file assets\/scenes\/no_such_scene.json (assets folder: \(.*\))$/\1/p'
}
expect_assets() {  # expect_assets WANTED ENV-ARGS... PROGRAM
  local wanted=$1 got
  shift
  got=$(assets_of "$@")
  [ "$got" = "$wanted" ] || fail "${*: -1}: assets folder \"$got\", expected \"$wanted\""
  echo "${*: -1} ($*): $got"
}

case $case in
installed_programs_find_their_assets)
  install_to "$tmp/usr"
  expect_assets "$tmp/usr/share/tarot" -u TAROT_ASSETS "$tmp/usr/bin/tarot"
  expect_assets "$source/assets" TAROT_ASSETS="$source/assets" "$tmp/usr/bin/tarot"
  mv "$tmp/usr" "$tmp/moved"
  expect_assets "$tmp/moved/share/tarot" -u TAROT_ASSETS "$tmp/moved/bin/tarot"
  expect_assets "$build/assets" -u TAROT_ASSETS "$build/tarot"
  rm -r "$tmp/moved/share/tarot"
  out=$(cd / && env -u TAROT_ASSETS "$tmp/moved/bin/tarot" --headless --data-dir "$tmp/data" 2>&1) && fail "ran without assets"
  grep -q "assets folder: neither $tmp/moved/share/tarot (installed) nor $tmp/moved/bin/assets" <<<"$out" ||
    fail "without assets: $out"
  echo "without assets: $(grep -o 'assets folder: .*' <<<"$out")"
  ;;
installed_programs_run)
  install_to "$tmp/usr"
  for f in bin/tarot bin/tarot-db bin/tarot-card-server share/tarot/settings.default.json \
           share/tarot/scenes/3_select.json share/tarot/db/tarot_infos.tsv \
           share/applications/com.brontal.Tarot.desktop share/metainfo/com.brontal.Tarot.metainfo.xml \
           share/icons/hicolor/scalable/apps/com.brontal.Tarot.svg share/icons/hicolor/512x512/apps/com.brontal.Tarot.png \
           share/man/man6/tarot.6.gz share/man/man1/tarot-db.1.gz share/man/man1/tarot-card-server.1.gz \
           share/doc/tarot/copyright share/doc/tarot/changelog.gz share/doc/tarot-card-server/copyright \
           share/doc/tarot-card-server/changelog.gz lib/systemd/system/tarot-card-server.service; do
    [ -e "$tmp/usr/$f" ] || fail "not installed: $f"
  done
  # A reading from the installed database, and the installed app through the test scene.
  reading=$(cd / && env -u TAROT_ASSETS "$tmp/usr/bin/tarot-db" reading --seed 7 --category DAY) ||
    fail "tarot-db reading: $reading"
  [ -n "$reading" ] || fail "tarot-db reading printed nothing"
  echo "tarot-db reading: $(head -n 1 <<<"$reading")"
  printf 'wait 0.5\nexpect scene test\nquit\n' >"$tmp/run.tarot"
  out=$(cd / && env -u TAROT_ASSETS "$tmp/usr/bin/tarot" --headless --scene test --script "$tmp/run.tarot" \
        --data-dir "$tmp/data" 2>&1) || fail "tarot --headless --scene test: $out"
  echo "tarot: $(grep -c . <<<"$out") lines, ends: $(tail -n 1 <<<"$out")"
  mkdir -p "$tmp/root"
  "$tmp/usr/bin/tarot-card-server" --root "$tmp/root" --listen 127.0.0.1:0 >"$tmp/server.out" 2>&1 &
  server=$!
  for _ in $(seq 200); do grep -q '^listening on ' "$tmp/server.out" && break; sleep 0.05; done
  kill "$server"
  wait "$server" || true
  grep -q '^listening on 127.0.0.1:' "$tmp/server.out" || fail "tarot-card-server: $(cat "$tmp/server.out")"
  echo "tarot-card-server: $(head -n 1 "$tmp/server.out")"
  ;;
man_pages_render_every_option)
  man=$build/packaging/man
  for page in man6/tarot.6 man1/tarot-db.1 man1/tarot-card-server.1; do
    program=$(basename "$page" | cut -d. -f1)
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$man/$page.gz" 2>&1 >"$tmp/page.txt")
    [ -z "$warnings" ] || fail "$page: $warnings"
    for section in NAME SYNOPSIS DESCRIPTION; do
      grep -q "^$section" "$tmp/page.txt" || fail "$page: no $section"
    done
    help=$("$build/$program" --help)
    [ "$program" = tarot-db ] && for c in $(sed -n 's/^  \([a-z]*\) .*/\1/p' <<<"$help"); do
      help+=$'\n'$("$build/tarot-db" "$c" --help)
    done
    options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    for o in $options; do
      grep -q -- "$o" "$tmp/page.txt" || fail "$page: no $o"
    done
    echo "$page: $(wc -l <"$tmp/page.txt") lines, $(wc -w <<<"$options") options"
  done
  ;;
systemd_unit_verifies_and_is_sandboxed)
  command -v systemd-analyze >/dev/null || { echo "no systemd-analyze: skipped"; exit 77; }
  # The unit as installed, its program and man page taken from the build folder.
  sed "s|/usr/bin/tarot-card-server|$build/tarot-card-server|" "$source/deploy/tarot-card-server.service" \
    >"$tmp/tarot-card-server.service"
  MANPATH=$build/packaging/man systemd-analyze verify "$tmp/tarot-card-server.service" || fail "systemd-analyze verify"
  for setting in DynamicUser=yes ProtectSystem=strict StateDirectory=tarot-card-server; do
    grep -qx "$setting" "$tmp/tarot-card-server.service" || fail "no $setting"
  done
  # Exposure from 0 (sandboxed) to 10 (not at all), given to --threshold tenfold; up to 2 is "OK".
  systemd-analyze security --offline=yes --threshold=20 "$tmp/tarot-card-server.service" >"$tmp/security.txt" ||
    { cat "$tmp/security.txt"; fail "exposure above 2"; }
  grep -o 'Overall exposure level.*' "$tmp/security.txt"
  ;;
*) fail "unknown case $case" ;;
esac
echo "ok: $case"
