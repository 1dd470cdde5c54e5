#!/usr/bin/env bash
# Writes the card SVGs (make_cards.py) and renders them to the committed PNGs:
#   assets/textures/cards/<name>.png and back.png   512 x 870
#   assets/textures/menu/<category>.png             512 x 870
#   assets/textures/history/<name>.png              150 x 255
set -euo pipefail
art="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tex="$art/../assets/textures"
python3 "$art/cards/make_cards.py"

render() {  # render SRC_DIR DEST_DIR WIDTH HEIGHT
  mkdir -p "$2"
  find "$1" -maxdepth 1 -name '*.svg' -print0 |
    xargs -0 -P "$(nproc)" -I{} sh -c \
      'n=$(basename "$1" .svg); rsvg-convert -w "$3" -h "$4" "$1" -o "$2/$n.png"' _ {} "$2" "$3" "$4"
}
render "$art/cards" "$tex/cards" 512 870
render "$art/menu" "$tex/menu" 512 870
render "$art/history" "$tex/history" 150 255
echo "cards: rendered $(find "$tex/cards" "$tex/menu" "$tex/history" -name '*.png' | wc -l) pictures"
