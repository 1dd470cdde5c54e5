#!/usr/bin/env bash
# Checks the Debian packages end to end, as a newcomer gets them: only on a throwaway bare Debian 12
# (a fresh chroot or machine, as root), since it installs packages and deletes the tree it was
# started in. From the root of a clean clone:
#   bash packaging/fresh-machine-check.sh
# It builds the packages (scripts/package.sh), shows that the build installed no test dependency,
# deletes the clone, installs the packages with apt-get, seeds a card server folder as
# scripts/run.sh does, starts the installed tarot-card-server by hand, plays a whole reading
# (scripts/reading.tarot) with the installed tarot --offscreen, and runs tarot-db --help, man tarot,
# desktop-file-validate, appstreamcli validate and lintian. Exits with tarot's exit code.
set -eu
step() { printf '\n===== %s\n' "$*"; }
tree=$PWD
work=/root/package-check
mkdir -p "$work/debs" "$work/data"
step "bash scripts/package.sh"
bash scripts/package.sh 2>&1 | grep -v '^\[ *[0-9]*%\]' | tail -n 8
step "test, benchmark and fuzzer dependencies installed by the package build"
dpkg-query -W -f='${Package}\n' | grep -E 'gtest|gmock|benchmark|httplib|libav(codec|format|util)-dev|clang|ffmpeg' ||
  echo "(none: no GoogleTest, Google Benchmark, cpp-httplib, FFmpeg -dev package or clang)"
cp build/package/*.deb "$work/debs/" && cp scripts/reading.tarot "$work/"
step "delete the clone ($tree)"
cd / && rm -rf "$tree"
step "apt-get install ./tarot_*.deb ./tarot-card-server_*.deb"
cd "$work/debs"
DEBIAN_FRONTEND=noninteractive apt-get install -y ./tarot_*.deb ./tarot-card-server_*.deb >"$work/apt.log" 2>&1 ||
  { tail -n 20 "$work/apt.log"; exit 1; }
grep -E '^Setting up tarot' "$work/apt.log"
dpkg -s tarot tarot-card-server | grep -E '^(Package|Version|Depends)'
step "seed a card server folder as scripts/run.sh does; start the installed tarot-card-server by hand"
folder=$work/card-server/Brontal/zendri
mkdir -p "$folder"
tarot-db encrypt </usr/share/tarot/db/tarot_infos.tsv | tr -d '\n' >"$folder/tarot_infos.txt"
date +%s | tr -d '\n' >"$folder/tarot_infos_updated_time.txt"
(umask 077 && head -c 18 /dev/urandom | base64 | tr -d '/+=\n' >"$work/upload_password")
tarot-card-server --root "$work/card-server" --listen 127.0.0.1:8787 --password-file "$work/upload_password" \
  >"$work/server.out" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do grep -q '^listening on ' "$work/server.out" && break; sleep 0.05; done
cat "$work/server.out"
step "tarot --offscreen --script reading.tarot (from /tmp, TAROT_ASSETS unset)"
cd /tmp
code=0
env -u TAROT_ASSETS tarot --offscreen --script "$work/reading.tarot" --data-dir "$work/data" >"$work/run.out" 2>&1 || code=$?
grep -E 'scene ".*" loaded|> screenshot|like_json = |FAILED|stopped:' "$work/run.out" | cut -c1-160
grep -E 'label_result .*text=' "$work/run.out" | sed 's/.*text=/meaning: /' | cut -c1-300
echo "tarot exit code $code; screenshots: $(ls "$work/data/shots" 2>/dev/null | tr '\n' ' ')"
kill "$server"
wait "$server" || true
step "tarot-db --help"
tarot-db --help
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends man-db desktop-file-utils appstream lintian \
  >>"$work/apt.log" 2>&1
step "man tarot"
MANWIDTH=100 man -P cat tarot
step "desktop-file-validate /usr/share/applications/com.brontal.Tarot.desktop"
desktop-file-validate /usr/share/applications/com.brontal.Tarot.desktop && echo "passed"
step "appstreamcli validate --no-net /usr/share/metainfo/com.brontal.Tarot.metainfo.xml"
appstreamcli validate --no-net /usr/share/metainfo/com.brontal.Tarot.metainfo.xml
step "appstreamcli validate (also fetches the screenshots)"
appstreamcli validate /usr/share/metainfo/com.brontal.Tarot.metainfo.xml || echo "exit code $?"
step "lintian --display-info --display-experimental --pedantic"
lintian --display-info --display-experimental --pedantic "$work"/debs/*.deb 2>&1 | grep -v 'running with root' | sort -u
echo "lintian exit code ${PIPESTATUS[0]}"
exit "$code"
