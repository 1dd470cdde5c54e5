#!/usr/bin/env bash
# Takes offscreen screenshots of every screen that has a script here, at a 9:16 phone size and a
# tall 9:19.5 one: SCENE.tarot or SCENE.VIEW.tarot runs the scene SCENE into
# art/screens/SCENE[.VIEW]_<W>x<H>.png. Needs a built tarot: TAROT_BIN, else build/release/tarot.
# The screens run against a local data folder with no card server, so the download screen shows
# its retry state; the upload screen checks the shipped database. A script with a line
# "# with: card database" or "# before: COMMAND" runs in a fresh data folder of its own: the first
# caches the shipped database there, as a synchronisation leaves it; the second runs COMMAND there
# before the scene opens (for what the scene reads when it opens, such as stored favourites). A
# picture a script shares lands beside its screens as SCENE[.VIEW]_share.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=${TAROT_BIN:-$root/build/release/tarot}
[ -x "$bin" ] || { echo "take.sh: no tarot at $bin (build the release preset or set TAROT_BIN)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/upload"
cp "$root/assets/db/tarot_infos.tsv" "$data/upload/"
# Nothing listens on port 9: the synchronisation fails at once.
printf '{"server_base_address": "http://127.0.0.1:9"}\n' > "$data/settings.json"
# The shipped database as one store command: the text quoted, its backslashes, quotes and line
# feeds escaped (tabs stay as they are).
python3 - "$root/assets/db/tarot_infos.tsv" > "$data/database.tarot" <<'SEED'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
print('store set saved_card_raw_data "' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"')
SEED
# data_for SCRIPT: the data folder it runs in; a fresh one with what it asks for stored first.
data_for() {
    if ! grep -q -E '^# (with: card database$|before: )' "$1"; then
        echo "$data"
        return
    fi
    rm -rf "$data/run"
    : > "$data/before.tarot"
    if grep -q '^# with: card database$' "$1"; then cat "$data/database.tarot" >> "$data/before.tarot"; fi
    sed -n 's/^# before: //p' "$1" >> "$data/before.tarot"
    "$bin" --headless --scene test --script "$data/before.tarot" --data-dir "$data/run" > "$data/log.txt" 2>&1 ||
        { cat "$data/log.txt" >&2; echo "take.sh: the data for $1 could not be stored" >&2; exit 1; }
    echo "$data/run"
}
rm -f "$here"/*.png
for script in "$here"/*.tarot; do
    name=$(basename "$script" .tarot)
    scene=${name%%.*}
    for size in 540x960 1080x2340; do
        out="$here/${name}_$size.png"
        sed "s|@OUT@|$out|" "$script" > "$data/run.tarot"
        folder=$(data_for "$script")
        SDL_AUDIODRIVER=dummy "$bin" --offscreen --scene "$scene" --script "$data/run.tarot" --seed 1 \
            --size "$size" --data-dir "$folder" --settings "$data/settings.json" > "$data/log.txt" 2>&1 ||
            { cat "$data/log.txt" >&2; echo "take.sh: $name at $size failed" >&2; exit 1; }
        echo "take.sh: $name -> art/screens/${name}_$size.png"
        # A picture the script shared goes beside its screens.
        if [ -d "$folder/pictures" ]; then
            mv "$(ls -t "$folder"/pictures/*.png | head -1)" "$here/${name}_share.png"
            rm -rf "$folder/pictures"
        fi
    done
done
