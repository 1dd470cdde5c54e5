#!/usr/bin/env bash
# Writes the scalable icon (make_icon.py) and renders it at the hicolor theme's sizes:
#   packaging/icons/hicolor/NxN/apps/com.brontal.Tarot.png   N = 48, 64, 128, 256, 512
set -euo pipefail
art="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons="$art/../packaging/icons/hicolor"
python3 "$art/icon/make_icon.py"
for n in 48 64 128 256 512; do
  mkdir -p "$icons/${n}x$n/apps"
  rsvg-convert -w "$n" -h "$n" "$icons/scalable/apps/com.brontal.Tarot.svg" -o "$icons/${n}x$n/apps/com.brontal.Tarot.png"
done
echo "icon: rendered 5 sizes"
