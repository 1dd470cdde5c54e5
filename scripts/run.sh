#!/usr/bin/env bash
# Installs what is needed, builds the release preset, checks the shipped card database and prints
# one random reading from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
build/release/tarot-db check assets/db/tarot_infos.tsv
build/release/tarot-db reading assets/db/tarot_infos.tsv
