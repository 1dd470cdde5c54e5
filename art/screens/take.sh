#!/usr/bin/env bash
# Takes offscreen screenshots of every screen that has a script here, at a 9:16 phone size and a
# tall 9:19.5 one: SCENE.tarot or SCENE.VIEW.tarot runs the scene SCENE into
# art/screens/SCENE[.VIEW]_<W>x<H>.png. Needs a built tarot: TAROT_BIN, else build/release/tarot.
# The screens run against a local data folder with no card server, so the download screen shows
# its retry state; the upload screen checks the shipped database.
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
rm -f "$here"/*.png
for script in "$here"/*.tarot; do
    name=$(basename "$script" .tarot)
    scene=${name%%.*}
    for size in 540x960 1080x2340; do
        out="$here/${name}_$size.png"
        sed "s|@OUT@|$out|" "$script" > "$data/run.tarot"
        SDL_AUDIODRIVER=dummy "$bin" --offscreen --scene "$scene" --script "$data/run.tarot" --seed 1 \
            --size "$size" --data-dir "$data" --settings "$data/settings.json" > "$data/log.txt" 2>&1 ||
            { cat "$data/log.txt" >&2; echo "take.sh: $name at $size failed" >&2; exit 1; }
        echo "take.sh: $name -> art/screens/${name}_$size.png"
    done
done
