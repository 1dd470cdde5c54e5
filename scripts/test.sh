#!/usr/bin/env bash
# Installs what is needed (the web build's tools too: the browser tests, label web, run once
# scripts/web_libs.sh has built the library cache, and are skipped until then), builds with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs every test, then the short fuzz pass: each
# fuzz target for 20 s over its corpus, all at once (the fuzz preset, clang-16). Its budget is 90 s.
# On a 15-core machine it took 59 s to build from nothing and 22 s to run (about 25 s once built).
# With fewer than 7 cores the seven targets cannot run side by side and the pass would overrun, so it
# is left to scripts/fuzz.sh there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --web
# The layout and the test names first: a misformatted tree fails here, naming its files.
bash scripts/check_format.sh
jobs=$(nproc)
cmake --preset dev
cmake --build --preset dev -j "$jobs"
SDL_AUDIODRIVER=dummy ctest --preset dev -j "$jobs"

if [ "$jobs" -lt 7 ]; then
  echo "test: fuzz pass skipped on $jobs cores (it needs 7 to keep within its 90 s); run scripts/fuzz.sh"
  exit 0
fi
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
