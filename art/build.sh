#!/usr/bin/env bash
# Rebuilds every generated art file: textures, sounds, the intro video, the app
# icon and the contact sheet. The outputs are committed, so the app builds without this.
# Usage: bash art/build.sh [SCREENSHOT_FOLDER]   (default art/screens)
set -euo pipefail
art="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$art/../scripts/setup.sh" --art
bash "$art/ui/render.sh"
bash "$art/cards/render.sh"
bash "$art/icon/render.sh"
bash "$art/sounds/make.sh"
bash "$art/video/make.sh"
python3 "$art/contact_sheet.py" "$@"
