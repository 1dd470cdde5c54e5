#!/usr/bin/env bash
# Runs nginx with the site config deploy/nginx/tarot-card-server.conf in front of a tarot-card-server,
# both as the current user on free ports, with every path (root, pid, logs, temp) under a temporary
# folder, and checks: reads by POST and GET, 404 before the first upload, uploads proxied through
# (a large one included), a wrong password refused. Stops both at the end.
#
#   deploy/run-nginx-test.sh PATH/TO/tarot-card-server
#
# Exit 0 when every check passed, 1 when one failed, 77 when nginx is not installed (a skip for ctest).
set -euo pipefail

server_bin=${1:?usage: run-nginx-test.sh PATH/TO/tarot-card-server}
source "$(dirname "$0")/local-servers.sh"

nginx_bin=$(find_nginx)
if [ -z "$nginx_bin" ]; then
    echo "nginx is not installed (scripts/setup.sh installs nginx-light): skipped"
    exit 77
fi
command -v curl >/dev/null || { echo "curl is not installed (scripts/setup.sh installs it)"; exit 1; }

tmp=$(mktemp -d)
cleanup() {
    stop_local_servers
    rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        echo "ok:   $1"
    else
        echo "FAIL: $1: expected \"$2\", got \"$3\""
        failures=$((failures + 1))
    fi
}

# --- tarot-card-server, then nginx in front of it, each on a free port ------------------------------
password='nginx test pw+/=&'
printf '%s\n' "$password" > "$tmp/password.txt"
mkdir -p "$tmp/root"
start_card_server "$server_bin" "$tmp/root" --password-file "$tmp/password.txt" || exit 1
start_nginx "$nginx_bin" "$tmp/root" 1 64 || exit 1
base=http://127.0.0.1:$nginx_port
timestamp_url=$base/Brontal/zendri/tarot_infos_updated_time.txt
data_url=$base/Brontal/zendri/tarot_infos.txt
upload_url=$base/Brontal/zendri/upload_tarot_infos.php

status() { curl -s -o /dev/null -w '%{http_code}' "$@"; }
read_post() { curl -s -w ' %{http_code}' -X POST --data-binary '' "$1"; }
read_get() { curl -s -w ' %{http_code}' "$1"; }
upload() {  # upload PASSWORD CONTENT_FILE TIMESTAMP -> "BODY STATUS"
    printf '%s' "$1" > "$tmp/pw.field"
    curl -s -w ' %{http_code}' --data-urlencode "pw@$tmp/pw.field" --data-urlencode "content@$2" \
        --data-urlencode "timestamp=$3" "$upload_url"
}

# --- checks --------------------------------------------------------------------------------------
check "timestamp by POST before any upload" 404 "$(status -X POST --data-binary '' "$timestamp_url")"
check "data by POST before any upload" 404 "$(status -X POST --data-binary '' "$data_url")"
check "other paths are not served" 404 "$(status "$base/password.txt")"

printf '%s' 'nfUwjgAs0WA=' > "$tmp/content.txt"
check "upload through nginx" "ok 200" "$(upload "$password" "$tmp/content.txt" 1700000000)"
check "timestamp by POST" "1700000000 200" "$(read_post "$timestamp_url")"
check "timestamp by GET" "1700000000 200" "$(read_get "$timestamp_url")"
check "data by POST" "nfUwjgAs0WA= 200" "$(read_post "$data_url")"
check "data by GET" "nfUwjgAs0WA= 200" "$(read_get "$data_url")"

check "wrong password refused" "wrong password 403" "$(upload "not it" "$tmp/content.txt" 1700000001)"
check "timestamp kept after the refused upload" "1700000000 200" "$(read_post "$timestamp_url")"

head -c $((3 << 20)) /dev/zero | tr '\0' 'A' > "$tmp/large.txt"  # 3 MiB, above nginx's default body limit
check "large upload through nginx" "ok 200" "$(upload "$password" "$tmp/large.txt" 1700000002)"
check "large data by POST" "$((3 << 20))" "$(curl -s -X POST --data-binary '' "$data_url" | wc -c | tr -d ' ')"

if grep -qF "$password" "$tmp/access.log" "$tmp/error.log" "$tmp/server.log"; then
    check "no log holds the password" "absent" "present"
fi

# --- stop both -----------------------------------------------------------------------------------
kill -TERM "$server_pid"
server_status=0
wait "$server_pid" || server_status=$?
server_pid=""  # ended: nothing left for the cleanup to stop
check "tarot-card-server exits 0 on SIGTERM" 0 "$server_status"

if [ "$failures" -ne 0 ]; then
    echo "--- tarot-card-server log"; cat "$tmp/server.log"
    echo "--- nginx error log"; cat "$tmp/error.log" 2>/dev/null || true
    exit 1
fi
echo "all nginx deployment checks passed"
