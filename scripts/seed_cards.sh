#!/usr/bin/env bash
# Seeds a card server's folder from the shipped database, enciphered with the shipped pass phrase:
# ROOT/Brontal/zendri/tarot_infos.txt and its timestamp, again whenever assets/db/tarot_infos.tsv
# changes and otherwise kept, so that uploads made since stay. Prints one line when it seeds.
# usage: scripts/seed_cards.sh TAROT_DB ROOT   (from the top of the source tree)
set -euo pipefail
tarot_db=$1 server_root=$2
folder=$server_root/Brontal/zendri
source_db=assets/db/tarot_infos.tsv
source_sum=$(sha256sum "$source_db" | cut -d' ' -f1)
if [ ! -s "$folder/tarot_infos.txt" ] || [ "$(cat "$server_root/seeded_from" 2>/dev/null)" != "$source_sum" ]; then
  mkdir -p "$folder"
  "$tarot_db" encrypt <"$source_db" | tr -d '\n' >"$folder/tarot_infos.txt.new"
  mv "$folder/tarot_infos.txt.new" "$folder/tarot_infos.txt"
  date +%s | tr -d '\n' >"$folder/tarot_infos_updated_time.txt"
  echo "$source_sum" >"$server_root/seeded_from"
  echo "card server folder seeded from $source_db: $folder"
fi
