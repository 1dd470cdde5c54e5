#!/usr/bin/env bash
# Installs every Debian package Tarot needs to build, test, run and regenerate its art.
# Idempotent: when everything is present it only checks and returns.
# usage: scripts/setup.sh [--art] [--web]   (test.sh asks for --web: its browser tests need it)
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev fonts-nanum
  libgl-dev libopengl-dev libegl-dev libgles-dev libgl1-mesa-dri
  libcurl4-openssl-dev libcpp-httplib-dev libmicrohttpd-dev nlohmann-json3-dev libsqlite3-dev libssl-dev openssl
  libvpx-dev  # the intro clip's VP9 decoder
  libavcodec-dev libavformat-dev libavutil-dev  # only the tests: they encode their clips with FFmpeg
  libespeak-ng-dev espeak-ng-data
  xvfb xauth python3 python3-xlib nginx-light curl apache2-utils
  clang-16 libclang-rt-16-dev  # the fuzz preset: libFuzzer (clang-14 cannot compile std::source_location)
)
web=0
for option in "$@"; do
  case "$option" in
    # The tools that regenerate art/ outputs (textures, sounds, intro video).
    --art) packages+=(librsvg2-bin sox libsox-fmt-base ffmpeg) ;;
    # The web build and its browser tests: Emscripten, tclsh (SQLite's amalgamation, made from its
    # source package by scripts/web_libs.sh), Chromium, Node and npm (a Node already on the PATH is kept,
    # with its own npm), and the tests' npm packages.
    --web)
      web=1
      packages+=(emscripten tcl chromium)
      command -v node >/dev/null || packages+=(nodejs)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    *)
      echo "usage: scripts/setup.sh [--art] [--web]" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' npm packages (puppeteer-core, which drives Debian's chromium and downloads no
# browser), as pinned by the lock file; installed again only when the lock file changes.
if [ "$web" = 1 ]; then
  tests_web=$(cd "$(dirname "$0")/../tests/web" && pwd)
  lock=$(sha256sum <"$tests_web/package-lock.json")
  if [ "$(cat "$tests_web/node_modules/.installed-lock" 2>/dev/null)" != "$lock" ]; then
    echo "setup: installing the npm packages of tests/web"
    (cd "$tests_web" && npm ci --no-audit --no-fund --loglevel=error)
    echo "$lock" >"$tests_web/node_modules/.installed-lock"
  fi
fi
