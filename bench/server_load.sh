#!/usr/bin/env bash
# tarot-card-server under load, with nginx serving the same files beside it (the deploy/ site):
#   1. hostile clients: for DURATION s, 64 slow clients (one header line a second, reconnecting
#      whenever they are cut off) and 8 header floods (1,000,000 header lines a connection, again
#      and again) run while a normal client fetches the database every 0.1 s. Targets: every normal
#      fetch answered 200 within 1 s; the server's peak memory (VmHWM) under 100 MB.
#   2. throughput: ab -n 20000 -c 64 for the timestamp and the database text, by GET and by POST,
#      against tarot-card-server and nginx in turn. Targets: no card server request over 100 ms and
#      none failed; card server throughput within 20 % of nginx's for each file and method.
# Prints the figures and exits 0 when every target is met, 1 when one is missed, 77 when nginx or ab
# is missing.
#
# usage: bench/server_load.sh [BUILD_DIR (build/release)] [DURATION (15)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
duration=${2:-15}
source deploy/local-servers.sh

nginx_bin=$(find_nginx)
command -v ab >/dev/null || { echo "ab is not installed (scripts/setup.sh installs apache2-utils): skipped"; exit 77; }
[ -n "$nginx_bin" ] || { echo "nginx is not installed (scripts/setup.sh installs nginx-light): skipped"; exit 77; }
for program in tarot-card-server tarot-db; do
    [ -x "$build/$program" ] || { echo "$build/$program is missing; build it first"; exit 1; }
done

tmp=$(mktemp -d)
load_pids=()
cleanup() {
    for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    stop_local_servers
    rm -rf "$tmp"
}
trap cleanup EXIT

missed=0
target() {  # target DESCRIPTION MET(0|1)
    if [ "$2" -eq 1 ]; then echo "  met:    $1"; else echo "  MISSED: $1"; missed=$((missed + 1)); fi
}

# The served files: the shipped database, enciphered, and a timestamp.
folder=$tmp/root/Brontal/zendri
mkdir -p "$folder"
"$build/tarot-db" encrypt < assets/db/tarot_infos.tsv | tr -d '\n' > "$folder/tarot_infos.txt"
printf '1700000000' > "$folder/tarot_infos_updated_time.txt"
start_card_server "$build/tarot-card-server" "$tmp/root"
start_nginx "$nginx_bin" "$tmp/root" auto 1024
echo "card server on port $server_port (pid $server_pid), nginx on port $nginx_port;" \
     "database text $(stat -c %s "$folder/tarot_infos.txt") bytes"

# --- 1. hostile clients ------------------------------------------------------------------------------
head_lines=$'GET /Brontal/zendri/tarot_infos.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n'
{ printf '%s' "$head_lines"; awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "X-Flood: 1\r\n" }'; } > "$tmp/flood.txt"

slow_client() {
    trap '' PIPE
    while :; do
        exec {fd}<> "/dev/tcp/127.0.0.1/$server_port" || { sleep 0.1; continue; }
        printf '%s' "$head_lines" >&"$fd" || true
        while printf 'X-Slow: 1\r\n' >&"$fd" 2>/dev/null; do sleep 1; done
        exec {fd}>&-
    done
}
flood() {
    trap '' PIPE
    while :; do cat "$tmp/flood.txt" 2>/dev/null > "/dev/tcp/127.0.0.1/$server_port" || true; done
}

echo "1. $duration s of 64 slow clients and 8 header floods; a normal client fetches every 0.1 s"
for _ in $(seq 64); do slow_client 2>/dev/null & load_pids+=($!); done
for _ in $(seq 8); do flood 2>/dev/null & load_pids+=($!); done
end=$((SECONDS + duration))
fetches=0 bad=0 slowest=0
while [ "$SECONDS" -lt "$end" ]; do
    read -r code seconds < <(curl -s -o /dev/null -m 10 -w '%{http_code} %{time_total}\n' \
        "http://127.0.0.1:$server_port/Brontal/zendri/tarot_infos.txt" || echo "000 10")
    fetches=$((fetches + 1))
    [ "$code" = 200 ] || bad=$((bad + 1))
    ms=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000 }')
    [ "$ms" -gt "$slowest" ] && slowest=$ms
    sleep 0.1
done
memory=$(awk '/^VmHWM|^VmRSS/ { printf "%s %d MB  ", $1, $2 / 1024 }' "/proc/$server_pid/status")
peak_mb=$(awk '/^VmHWM/ { printf "%d", $2 / 1024 }' "/proc/$server_pid/status")
for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
load_pids=()
cut_off=$(grep -c "request headers not complete" "$tmp/server.log" || true)
echo "  $fetches fetches, $bad not 200, slowest $slowest ms; server $memory; $cut_off slow connections cut off"
target "every normal fetch answered 200" "$((bad == 0))"
target "every normal fetch within 1000 ms (slowest $slowest ms)" "$((slowest < 1000))"
target "peak memory under 100 MB ($peak_mb MB)" "$((peak_mb < 100))"

# --- 2. throughput -----------------------------------------------------------------------------------
# run_ab PORT PATH METHOD: "REQUESTS_PER_SECOND LONGEST_MS FAILED NON_2XX"
run_ab() {
    local method_args=()
    [ "$3" = POST ] && method_args=(-m POST)
    ab -q -n 20000 -c 64 "${method_args[@]}" "http://127.0.0.1:$1$2" 2>&1 | awk '
        /^Requests per second:/ { rps = $4 }
        /^Failed requests:/ { failed = $3 }
        /^Non-2xx responses:/ { non2xx = $3 }
        /\(longest request\)/ { longest = $2 }
        END { printf "%d %d %d %d\n", rps, longest, failed + 0, non2xx + 0 }'
}

echo "2. ab -n 20000 -c 64, card server then nginx, three rounds each; medians and worst"
for file in tarot_infos_updated_time.txt tarot_infos.txt; do
    for method in GET POST; do
        server_rates=() nginx_rates=() server_longest=0 server_errors=0
        for _ in 1 2 3; do
            read -r rps longest failed non2xx < <(run_ab "$server_port" "/Brontal/zendri/$file" "$method")
            server_rates+=("$rps")
            [ "$longest" -gt "$server_longest" ] && server_longest=$longest
            server_errors=$((server_errors + failed + non2xx))
            read -r rps _ _ _ < <(run_ab "$nginx_port" "/Brontal/zendri/$file" "$method")
            nginx_rates+=("$rps")
        done
        server_median=$(printf '%s\n' "${server_rates[@]}" | sort -n | sed -n 2p)
        nginx_median=$(printf '%s\n' "${nginx_rates[@]}" | sort -n | sed -n 2p)
        echo "  $method $file: card server ${server_rates[*]} req/s (median $server_median)," \
             "longest $server_longest ms, $server_errors failed; nginx ${nginx_rates[*]} req/s (median $nginx_median)"
        target "$method $file: no request over 100 ms ($server_longest ms)" "$((server_longest <= 100))"
        target "$method $file: no failed request ($server_errors)" "$((server_errors == 0))"
        target "$method $file: throughput within 20 % of nginx ($server_median vs $nginx_median)" \
               "$((server_median * 100 >= nginx_median * 80))"
    done
done

[ "$missed" -eq 0 ] && echo "all targets met" || echo "$missed target(s) missed"
[ "$missed" -eq 0 ]
