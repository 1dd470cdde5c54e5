#!/usr/bin/env bash
# Installs every Debian package Tarot needs to build, test, run and regenerate its art.
# Idempotent: when everything is present it only checks and returns.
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
# --art adds the tools that regenerate art/ outputs (textures, sounds, intro video).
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
