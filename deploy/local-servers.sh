# Starting tarot-card-server and nginx with the site config deploy/nginx/tarot-card-server.conf as the
# current user, on free ports, with every path (root, pid, logs, temp) under the folder $tmp.
# Sourced by deploy/run-nginx-test.sh and bench/server_load.sh, which set $tmp and call
# stop_local_servers when they end.

local_servers_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
server_pid=""
nginx_pid=""

# find_nginx: prints the nginx program, or nothing when it is not installed.
find_nginx() {
    local found
    found=$(command -v nginx || true)
    [ -z "$found" ] && [ -x /usr/sbin/nginx ] && found=/usr/sbin/nginx
    echo "$found"
}

# start_card_server PROGRAM ROOT [OPTION...]: starts it on a free port of 127.0.0.1, its log in
# $tmp/server.log; sets server_pid and server_port (from the line it prints).
start_card_server() {
    local program=$1 root=$2 line
    shift 2
    rm -f "$tmp/server.out"
    mkfifo "$tmp/server.out"
    "$program" --root "$root" --listen 127.0.0.1:0 "$@" > "$tmp/server.out" 2> "$tmp/server.log" &
    server_pid=$!
    exec {server_out}< "$tmp/server.out"
    if ! read -r -t 30 line <&"$server_out" || [[ "$line" != "listening on 127.0.0.1:"* ]]; then
        echo "tarot-card-server did not start:"; cat "$tmp/server.log"; return 1
    fi
    server_port=${line##*:}
}

# start_nginx NGINX ROOT WORKERS CONNECTIONS: nginx with the site, serving ROOT and proxying uploads
# to the card server on $server_port; sets nginx_pid and nginx_port.
start_nginx() {
    local program=$1 root=$2 workers=$3 connections=$4 port user_line=""
    [ "$(id -u)" -eq 0 ] && user_line="user root root;"  # as root, workers would otherwise become nobody
    nginx_port=""
    for _ in $(seq 20); do
        port=$((20000 + RANDOM % 40000))
        write_nginx_config "$port" "$root" "$workers" "$connections" "$user_line" || return 1
        if "$program" -p "$tmp" -c "$tmp/nginx.conf" -e "$tmp/error.log" 2>> "$tmp/nginx-start.log"; then
            nginx_port=$port
            nginx_pid=$(cat "$tmp/nginx.pid")
            return 0
        fi
        grep -q "Address already in use" "$tmp/nginx-start.log" "$tmp/error.log" 2>/dev/null || break
    done
    echo "nginx did not start:"; cat "$tmp/nginx-start.log" "$tmp/error.log" 2>/dev/null
    return 1
}

write_nginx_config() {  # write_nginx_config PORT ROOT WORKERS CONNECTIONS USER_LINE
    local expected
    sed -e "s|listen 80;|listen 127.0.0.1:$1;|" \
        -e "s|root /srv/tarot;|root $2;|" \
        -e "s|proxy_pass http://127.0.0.1:8787;|proxy_pass http://127.0.0.1:$server_port;|" \
        "$local_servers_here/nginx/tarot-card-server.conf" > "$tmp/site.conf"
    for expected in "listen 127.0.0.1:$1;" "root $2;" "proxy_pass http://127.0.0.1:$server_port;"; do
        grep -qF "$expected" "$tmp/site.conf" || { echo "site config no longer has the line to set: $expected"; return 1; }
    done
    cat > "$tmp/nginx.conf" <<EOF
$5
worker_processes $3;
pid $tmp/nginx.pid;
error_log $tmp/error.log;
events { worker_connections $4; }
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

# stop_local_servers: stops nginx and the card server if they run; waits for both to end.
stop_local_servers() {
    if [ -n "$nginx_pid" ]; then
        kill "$nginx_pid" 2>/dev/null && tail --pid="$nginx_pid" -s 0.05 -f /dev/null
        nginx_pid=""
    fi
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null && wait "$server_pid" || true
        server_pid=""
    fi
}
