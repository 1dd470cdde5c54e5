#!/usr/bin/env bash
# Times `tarot --headless --scene SCENE` playing 10 s of simulated time, RUNS times, and prints the
# median wall-clock time. The goal for the test scene is well under a second.
# usage: bench/headless_scene.sh [BUILD_DIR (build/release)] [SCENE (test)] [RUNS (11)]
set -euo pipefail
build=${1:-build/release}
scene=${2:-test}
runs=${3:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 10\nexpect scene %s\nquit\n' "$scene" > "$work/script.tarot"
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/tarot" --headless --scene "$scene" --script "$work/script.tarot" --data-dir "$work/data" > /dev/null
    times+=($(( ($(date +%s%N) - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "headless $scene, 10 s simulated: median $(( median / 1000 )) ms over $runs runs"
