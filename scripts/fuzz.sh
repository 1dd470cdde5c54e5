#!/usr/bin/env bash
# Runs every fuzz target (fuzz/) at once for SECONDS (default 300) over its corpus, then prints for
# each the executions reached and what it found. Exits 1 when a target crashed; the input that did
# it is in build/fuzz/fuzz/artifacts/TARGET/, and the target's whole output in build/fuzz/fuzz/logs/.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

dir=build/fuzz/fuzz
mkdir -p "$dir/logs"
export UBSAN_OPTIONS=print_stacktrace=1
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
[ -z "$symbolizer" ] || export ASAN_SYMBOLIZER_PATH="$symbolizer"

names=()
pids=()
for args in "$dir"/*.args; do
  name=$(basename "$args" .args)
  mapfile -t options <"$args"
  "$dir/${name}_fuzzer" -max_total_time="$seconds" "${options[@]}" >"$dir/logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done
echo "fuzz: ${#names[@]} targets for ${seconds} s each, in parallel"

stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -n 1; }
status=0
printf '%-12s %12s %10s %10s %8s  %s\n' target executions exec/s new-units rss-MB result
for i in "${!names[@]}"; do
  name=${names[$i]}
  log=$dir/logs/$name.log
  result=ok
  if ! wait "${pids[$i]}"; then
    status=1
    result="CRASH: $(grep -m1 '^SUMMARY' "$log" || echo 'see the log'); input $(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)"
  fi
  printf '%-12s %12s %10s %10s %8s  %s\n' "$name" "$(stat number_of_executed_units "$log")" \
    "$(stat average_exec_per_sec "$log")" "$(stat new_units_added "$log")" "$(stat peak_rss_mb "$log")" "$result"
done
exit "$status"
