#!/usr/bin/env bash
# Renders the intro video assets/video/intro.webm: 8 s, 540 x 960, 30 fps,
# VP9, no audio, from the frames that frames.py draws with our own pictures.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tex="$here/../../assets/textures"
out="$here/../../assets/video"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
cp "$tex/ui/background_night.png" "$tex/ui/title.png" "$tex/cards/back.png" "$tex/cards/별.png" "$tmp/"
python3 "$here/frames.py" "$tmp"
find "$tmp" -name 'frame_*.svg' -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c 'rsvg-convert "$1" -o "${1%.svg}.png"' _ {}
ffmpeg -v error -y -framerate 30 -i "$tmp/frame_%04d.png" -an -fflags +bitexact \
  -c:v libvpx-vp9 -pix_fmt yuv420p -b:v 0 -crf 34 -row-mt 1 -deadline good -cpu-used 2 \
  "$out/intro.webm"
echo "video: wrote assets/video/intro.webm"
