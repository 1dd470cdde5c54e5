#!/usr/bin/env bash
# Installs every Debian package Tarot needs to build, test, run and regenerate its art.
# Idempotent: when everything is present it only checks and returns.
#   bash scripts/setup.sh            the programs, the tests, benchmarks and fuzzers, the package tools
#   bash scripts/setup.sh --package  only what building the programs and their Debian packages needs
#   bash scripts/setup.sh --art      also the tools that regenerate art/ outputs
#   bash scripts/setup.sh --web      also the web build and its browser tests (test.sh asks for it)
set -euo pipefail

# What the programs are built from, and the tools that make the man pages and the packages.
packages=(
  build-essential cmake pkg-config git ca-certificates
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev fonts-nanum
  libgl-dev libopengl-dev libegl-dev libgles-dev libgl1-mesa-dri
  libcurl4-openssl-dev libmicrohttpd-dev nlohmann-json3-dev libsqlite3-dev libssl-dev
  libvpx-dev  # the intro clip's VP9 decoder
  libespeak-ng-dev espeak-ng-data
  help2man dpkg-dev file  # the man pages; cpack's Debian packages and their dependencies
)
# The tests, benchmarks and fuzzers, and the checks of the packages' files.
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev openssl
  libavcodec-dev libavformat-dev libavutil-dev  # only the tests: they encode their clips with FFmpeg
  xvfb xauth python3 python3-xlib nginx-light curl apache2-utils
  clang-16 libclang-rt-16-dev  # the fuzz preset: libFuzzer (clang-14 cannot compile std::source_location)
  desktop-file-utils appstream man-db  # checks of the desktop entry, the metainfo and the man pages
)
with_tests=1
web=0
for option in "$@"; do
  case "$option" in
    --package) with_tests=0 ;;
    # The tools that regenerate art/ outputs (textures, sounds, intro video, icon).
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
      echo "usage: scripts/setup.sh [--package] [--art] [--web]" >&2
      exit 2
      ;;
  esac
done
[ "$with_tests" = 1 ] && packages+=("${tests[@]}")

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
