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
here=$(cd "$(dirname "$0")" && pwd)
site=$here/nginx/tarot-card-server.conf

nginx_bin=$(command -v nginx || true)
[ -z "$nginx_bin" ] && [ -x /usr/sbin/nginx ] && nginx_bin=/usr/sbin/nginx
if [ -z "$nginx_bin" ]; then
    echo "nginx is not installed (scripts/setup.sh installs nginx-light): skipped"
    exit 77
fi
command -v curl >/dev/null || { echo "curl is not installed (scripts/setup.sh installs it)"; exit 1; }

tmp=$(mktemp -d)
server_pid=""
nginx_pid=""
cleanup() {
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && tail --pid="$nginx_pid" -s 0.05 -f /dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" || true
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

# --- tarot-card-server on a free port; its port comes from the line it prints --------------------
password='nginx test pw+/=&'
printf '%s\n' "$password" > "$tmp/password.txt"
mkdir -p "$tmp/root"
mkfifo "$tmp/server.out"
"$server_bin" --root "$tmp/root" --listen 127.0.0.1:0 --password-file "$tmp/password.txt" \
    > "$tmp/server.out" 2> "$tmp/server.log" &
server_pid=$!
exec 3< "$tmp/server.out"
if ! read -r -t 30 line <&3 || [[ "$line" != "listening on 127.0.0.1:"* ]]; then
    echo "tarot-card-server did not start:"; cat "$tmp/server.log"; exit 1
fi
server_port=${line##*:}

# --- nginx with the site config, on a free port --------------------------------------------------
user_line=""
[ "$(id -u)" -eq 0 ] && user_line="user root root;"  # as root, workers would otherwise become nobody
write_config() {  # write_config PORT
    sed -e "s|listen 80;|listen 127.0.0.1:$1;|" \
        -e "s|root /srv/tarot;|root $tmp/root;|" \
        -e "s|proxy_pass http://127.0.0.1:8787;|proxy_pass http://127.0.0.1:$server_port;|" \
        "$site" > "$tmp/site.conf"
    for expected in "listen 127.0.0.1:$1;" "root $tmp/root;" "proxy_pass http://127.0.0.1:$server_port;"; do
        grep -qF "$expected" "$tmp/site.conf" || { echo "site config no longer has the line to set: $expected"; exit 1; }
    done
    cat > "$tmp/nginx.conf" <<EOF
$user_line
worker_processes 1;
pid $tmp/nginx.pid;
error_log $tmp/error.log;
events { worker_connections 64; }
http {
    access_log $tmp/access.log;
    client_body_temp_path $tmp/client_body;
    proxy_temp_path $tmp/proxy;
    fastcgi_temp_path $tmp/fastcgi;
    uwsgi_temp_path $tmp/uwsgi;
    scgi_temp_path $tmp/scgi;
    default_type text/plain;
    include $tmp/site.conf;
}
EOF
}
nginx_port=""
for _ in $(seq 20); do
    port=$((20000 + RANDOM % 40000))
    write_config "$port"
    if "$nginx_bin" -p "$tmp" -c "$tmp/nginx.conf" -e "$tmp/error.log" 2>> "$tmp/nginx-start.log"; then
        nginx_port=$port
        nginx_pid=$(cat "$tmp/nginx.pid")
        break
    fi
    grep -q "Address already in use" "$tmp/nginx-start.log" "$tmp/error.log" 2>/dev/null || break
done
if [ -z "$nginx_port" ]; then
    echo "nginx did not start:"; cat "$tmp/nginx-start.log" "$tmp/error.log" 2>/dev/null; exit 1
fi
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
server_pid=""
check "tarot-card-server exits 0 on SIGTERM" 0 "$server_status"

if [ "$failures" -ne 0 ]; then
    echo "--- tarot-card-server log"; cat "$tmp/server.log"
    echo "--- nginx error log"; cat "$tmp/error.log" 2>/dev/null || true
    exit 1
fi
echo "all nginx deployment checks passed"
