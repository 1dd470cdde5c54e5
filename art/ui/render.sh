#!/usr/bin/env bash
# Writes the interface SVGs (make_ui.py) and renders each one at its size in
# sizes.txt to assets/textures/ui/<name>.png.
set -euo pipefail
art="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$art/../assets/textures/ui"
python3 "$art/ui/make_ui.py"
mkdir -p "$out"
xargs -P "$(nproc)" -L 1 sh -c 'rsvg-convert -w "$2" -h "$3" "$0/$1.svg" -o "$4/$1.png"' "$art/ui" \
  < <(sed "s|\$| $out|" "$art/ui/sizes.txt")
echo "ui: rendered $(wc -l < "$art/ui/sizes.txt") pieces"
