#!/usr/bin/env bash
# What refreshing the rates and the banner adds to a start, behind links of 0, 20 and 100 ms
# round trip: the real program (orvin-calc-e2e, Release) on a virtual X server with one session
# bus, fetching from the nginx set-up (server/serve.sh, a tree built by the feed) through
# delaying-proxy, which delays every byte by half a round trip each way and a new connection's
# first request by one round trip more (its handshake). Each round starts the program once with
# fresh files (no request) and once with rates and banner nine hours old (rates, banner index and
# banner fetched), in balanced order, exec until mapped (wait-mapped). Prints, per link, the
# medians of both starts, the median of the rounds' own differences (what the refresh adds) and
# the connections the proxy accepted in each refreshing start.
# Usage: bench/refresh_start.sh [ROUNDS]   (7 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-7}
round_trips=${ORVIN_BENCH_ROUND_TRIPS:-0 20 100}
build=${ORVIN_BENCH_REFRESH_BUILD_DIR:-$root/build-bench-refresh}

if [[ -z "${ORVIN_INSIDE_XVFB:-}" ]]; then
    "$root/scripts/install-deps.sh" tools
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j"$(nproc)" --target orvin-calc-e2e orvin-feed wait-mapped \
        delaying-proxy >/dev/null
    ORVIN_INSIDE_XVFB=1 ORVIN_BENCH_REFRESH_BUILD_DIR=$build exec xvfb-run -a \
        -s "-screen 0 1024x768x24" "$0" "$rounds"
fi

work=$(mktemp -d)
chmod 755 "$work" # nginx workers running as nobody must reach the tree
pids=()
bus_pid=
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -z $bus_pid ]] || kill "$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
mkdir -m 700 "$work/runtime"
mkdir "$work/tmp"
source "$root/tests/support/session_bus.sh"
start_session_bus

ORVIN_FEED=$build/server/orvin-feed "$root/server/build-tree.sh" \
    "$root/tests/fixtures/ecb/2026-05-28-eurofxref-daily.xml" "$work/tree" >"$work/tree.log" 2>&1

# nginx on a free port: random ports until one answers with the tree's home page.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 40000))
    "$root/server/serve.sh" "$work/tree" "$port" "$work/nginx-$port" 2>/dev/null &
    nginx=$!
    for _ in $(seq 50); do
        curl -sf --max-time 1 "http://127.0.0.1:$port/index.html" >/dev/null && break 2
        kill -0 "$nginx" 2>/dev/null || break
        sleep 0.1
    done
    kill "$nginx" 2>/dev/null || true
    wait "$nginx" 2>/dev/null || true
    nginx=
done
[[ -n "$nginx" ]] || { echo "refresh_start.sh: nginx did not serve" >&2; exit 1; }
pids+=("$nginx")

folder=$work/program
mkdir "$folder"
cp "$build/server/orvin-calc-e2e" "$folder/orvin-calc"
cp "$work/tree/ezb/c_rates.php" "$folder/rates.dat"
cp "$work/tree/banner/banners/1.png" "$folder/orvin-calc.dat"
sync "$folder/orvin-calc"

source "$root/tests/support/await_events.sh"
median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

declare -A times connections
lines() { grep -c . "$1" || true; }
start() { # KIND ROUND_TRIP PROXY_PORT PROXY_LOG
    local age=now before elapsed
    [[ $1 == refreshing ]] && age='9 hours ago'
    touch -d "$age" "$folder/rates.dat" "$folder/orvin-calc.dat"
    before=$(lines "$4")
    read -r elapsed _ < <(ORVIN_E2E_SERVER=http://127.0.0.1:$3 "$build/bench/wait-mapped" \
        "$folder/orvin-calc")
    times[$1-$2]+="$elapsed "
    connections[$1-$2]+="$(($(lines "$4") - before)) "
}

printf '%-10s %14s %16s %14s %22s\n' "round trip" "fresh (ms)" "refreshing (ms)" "refresh adds" \
    "connections a refresh"
for round_trip in $round_trips; do
    log=$work/proxy-$round_trip.log
    "$build/bench/delaying-proxy" "$port" "$round_trip" >"$log" &
    pids+=($!)
    await_lines 10 1 . "$log" || { echo "refresh_start.sh: the proxy did not start" >&2; exit 1; }
    proxy_port=$(head -n 1 "$log")
    : >"$log" # from here on a line a connection
    start fresh "$round_trip" "$proxy_port" "$log" # warm-up, not counted
    start refreshing "$round_trip" "$proxy_port" "$log"
    times=() connections=()
    for ((round = 0; round < rounds; round++)); do
        if ((round % 2 == 0)); then
            start fresh "$round_trip" "$proxy_port" "$log"
            start refreshing "$round_trip" "$proxy_port" "$log"
        else
            start refreshing "$round_trip" "$proxy_port" "$log"
            start fresh "$round_trip" "$proxy_port" "$log"
        fi
    done
    added=$(paste -d ' ' <(tr ' ' '\n' <<<"${times[refreshing-$round_trip]}" | sed '/^$/d') \
        <(tr ' ' '\n' <<<"${times[fresh-$round_trip]}" | sed '/^$/d') |
        awk '{print $1 - $2}' | tr '\n' ' ' | median)
    printf '%-10s %14.1f %16.1f %14.1f %22s\n' "$round_trip ms" \
        "$(median <<<"${times[fresh-$round_trip]}")" \
        "$(median <<<"${times[refreshing-$round_trip]}")" "$added" \
        "$(tr ' ' '\n' <<<"${connections[refreshing-$round_trip]}" | sed '/^$/d' | sort -n | uniq -c |
            awk '{printf "%s%s×%s", sep, $1, $2; sep = ", "}')"
done
echo "(medians of $rounds rounds in balanced order; 'refresh adds' is the median of the rounds' own" \
    "differences; connections: how many starts opened how many; $(nproc) cores, load:" \
    "$(cut -d ' ' -f 1-3 /proc/loadavg))"
