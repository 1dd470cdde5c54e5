#!/usr/bin/env bash
# Installs every Debian package Tarot needs to build, test, run and regenerate its art.
# Idempotent: when everything is present it only checks and returns.
#   bash scripts/setup.sh            the programs, the tests, benchmarks and fuzzers, the package tools
#   bash scripts/setup.sh --package  only what building the programs and their Debian packages needs
#   bash scripts/setup.sh --art      everything, and the tools that regenerate art/ outputs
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
if [ "${1:-}" != "--package" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev openssl
    libavcodec-dev libavformat-dev libavutil-dev  # only the tests: they encode their clips with FFmpeg
    xvfb xauth python3 python3-xlib nginx-light curl apache2-utils
    clang-16 libclang-rt-16-dev  # the fuzz preset: libFuzzer (clang-14 cannot compile std::source_location)
    desktop-file-utils appstream man-db  # checks of the desktop entry, the metainfo and the man pages
  )
fi
# --art adds the tools that regenerate art/ outputs (textures, sounds, intro video, icon).
if [ "${1:-}" = "--art" ]; then
  packages+=(librsvg2-bin sox libsox-fmt-base ffmpeg)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
