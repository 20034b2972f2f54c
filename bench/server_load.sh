#!/usr/bin/env bash
# Load benchmark of the nginx set-up (server/serve.sh and its template) on 127.0.0.1: 20,000
# closing GETs of the rates file from 500 and from 2,000 clients at a time, then 500 sockets that
# send a header a byte a second for 30 s while a probe asks once a second. Each case gets an nginx
# of its own on a free port, so no case inherits another's connections in TIME_WAIT. Prints what
# bench/server_load measured and any kernel limit that holds the figures back.
# Usage: bench/server_load.sh [REQUESTS]   (20,000 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/support/await_events.sh"
requests=${1:-20000}
build=${ORVIN_BENCH_BUILD_DIR:-$root/build-bench}

"$root/scripts/install-deps.sh" tools
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVIN_BUILD_TESTS=OFF \
    -DORVIN_BUILD_SERVER=OFF >/dev/null
cmake --build "$build" --target server_load >/dev/null
load=$build/bench/server_load

work=$(mktemp -d "${TMPDIR:-/tmp}/orvin-load.XXXXXX")
nginx_pid=""
stop_nginx() {
    [[ -n "$nginx_pid" ]] || return 0
    kill -TERM "$nginx_pid" 2>/dev/null || true
    wait "$nginx_pid" 2>/dev/null || true
    nginx_pid=""
}
trap 'stop_nginx; rm -rf "$work"' EXIT

# The tree the calculator asks for most: the rates file and the home page, readable by nobody.
chmod 755 "$work"
mkdir -p "$work/tree/ezb"
cp "$root/server/htdocs/index.html" "$work/tree/"
cp "$root/share/rates-2026-05-28.dat" "$work/tree/ezb/c_rates.php"
chmod -R a+rX "$work/tree"

# The limits the machine sets: clients beyond somaxconn wait for SYN retries, and this shell's
# descriptors bound the client's sockets.
somaxconn=$(cat /proc/sys/net/core/somaxconn)
((somaxconn >= 2000)) ||
    echo "note: net.core.somaxconn is $somaxconn; a burst of 2,000 overflows the listen queue" >&2
ulimit -n 8192 2>/dev/null || ulimit -n "$(ulimit -H -n)"
(($(ulimit -n) >= 2100)) ||
    echo "note: ulimit -n is $(ulimit -n); the 2,000-client case cannot open its sockets" >&2
echo "machine: $(nproc) cores, nginx $(nginx -v 2>&1 | sed 's|.*/||'), somaxconn $somaxconn"

# nginx writes its pid file once it listens, or logs the bind that failed.
listening_or_failed() { # RUN_FOLDER
    [[ -s "$1/nginx.pid" ]] || grep -sq '\[emerg\]' "$1/error.log"
}
# Starts serve.sh on a free port; sets port and nginx_pid.
start_nginx() {
    local attempt run
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        port=$((20000 + RANDOM % 40000))
        run=$work/run-$port
        mkdir -p "$run"
        "$root/server/serve.sh" "$work/tree" "$port" "$run" 2>>"$work/serve.log" &
        nginx_pid=$!
        await_change 10 "$run" -- listening_or_failed "$run" && [[ -s "$run/nginx.pid" ]] &&
            curl -sf --max-time 5 -o /dev/null "http://127.0.0.1:$port/index.html" && return 0
        stop_nginx
    done
    cat "$work/serve.log" >&2
    return 1
}

for clients in 500 2000; do
    start_nginx
    "$load" crowd "$port" /ezb/c_rates.php "$clients" "$requests"
    stop_nginx
done
start_nginx
"$load" slow "$port" /ezb/c_rates.php 500 30
stop_nginx
