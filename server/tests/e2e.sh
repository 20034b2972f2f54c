#!/bin/bash
# End to end: the feed builds a document tree from a fixed ECB file, nginx serves it on 127.0.0.1,
# and the calculator, told that server's address (orvin-calc-e2e), fetches rates and one banner on
# its first start, and on its second only the banner whose cache was made stale.
# Usage: e2e.sh BUILD_DIR (a configured build folder of this repository, tests and server on).
set -u

if [ $# -ne 1 ]; then
    echo "usage: e2e.sh BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd) || exit 2
repo=$(cd "$(dirname "$0")/../.." && pwd)
fixture=$repo/tests/fixtures/ecb/2026-05-28-eurofxref-daily.xml
work=$(mktemp -d "${TMPDIR:-/tmp}/orvin-e2e.XXXXXX")
chmod 755 "$work" # nginx workers running as nobody must reach the tree
tree=$work/tree
run=$work/nginx
program_dir=$work/program
program_tmp=$work/program-tmp # the program's TMPDIR, where the banner index goes
program_runtime=$work/program-runtime # Qt's runtime folder, kept out of TMPDIR
log=$run/access.log

passed=0
failed=0
nginx_pid=""
program_pid=""

pass() {
    passed=$((passed + 1))
    echo "PASS: $1"
}
fail() {
    failed=$((failed + 1))
    echo "FAIL: $1"
}
check() { # DESCRIPTION COMMAND...
    local description=$1
    shift
    if "$@"; then pass "$description"; else fail "$description"; fi
}
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

source "$repo/tests/support/await_events.sh"

# nginx and the calculator run under timeout(1) with no time limit of their own: it passes a TERM
# on to the process and kills it when it has not ended 10 s later.
supervised=(timeout --kill-after=10 0)
# Asks a supervised process to end and waits for its end, which its supervisor sees to.
stop_process() { # PID
    [ -n "$1" ] || return 0
    kill -TERM "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
cleanup() {
    stop_process "$program_pid"
    stop_process "$nginx_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# --- feed and tree ---
if ! cmake --build "$build" --target orvin-feed orvin-calc-e2e -j2 >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log"
    fail "orvin-feed and orvin-calc-e2e build"
    finish
fi
if ! ORVIN_FEED=$build/server/orvin-feed "$repo/server/build-tree.sh" "$fixture" "$tree"; then
    fail "build-tree.sh builds the tree"
    finish
fi
pass "build-tree.sh builds the tree"

# --- nginx on free ports (http and https beside it): try random ports until both bind ---
# A certificate of its own for 127.0.0.1, which the https requests below trust.
certificate=$work/tls.crt
if ! openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 \
    -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$work/tls.key" -out "$certificate" >"$work/openssl.log" 2>&1; then
    cat "$work/openssl.log"
    fail "a certificate for 127.0.0.1"
    finish
fi
start_nginx() {
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        port=$((20000 + RANDOM % 40000))
        tls_port=$((port + 1))
        rm -rf "$run"
        mkdir "$run"
        TLS_PORT=$tls_port TLS_CERTIFICATE=$certificate TLS_KEY=$work/tls.key \
            "${supervised[@]}" "$repo/server/serve.sh" "$tree" "$port" "$run" 2>>"$work/serve.log" &
        nginx_pid=$!
        # nginx logs that it started its worker once it holds the port, or a bind that failed.
        await_change 10 "$run" -- grep -sqE 'start worker process|\[emerg\]' "$run/error.log" &&
            served && return 0
        stop_process "$nginx_pid"
        nginx_pid=""
    done
    return 1
}
# Our own home page, not just any answer from the port.
served() {
    curl -sf --max-time 5 "http://127.0.0.1:$port/index.html" | cmp -s - "$tree/index.html"
}
if ! start_nginx; then
    cat "$work/serve.log" "$run/error.log" 2>/dev/null
    fail "nginx serves the tree on 127.0.0.1"
    finish
fi
pass "nginx serves the tree on 127.0.0.1:$port"
base=http://127.0.0.1:$port
secure_base=https://127.0.0.1:$tls_port

header_of() { # PATH NAME
    curl -sf --max-time 10 -D - -o /dev/null "$base$1" | tr -d '\r' | grep -i "^$2:" | cut -d' ' -f2-
}
body_equals() { # ADDRESS FILE
    curl -sf --max-time 10 --cacert "$certificate" "$1" | cmp -s - "$2"
}
check "rates are text/plain in windows-1252" \
    test "$(header_of /ezb/c_rates.php Content-Type)" = "text/plain; charset=windows-1252"
check "rates are cached for an hour" test "$(header_of /ezb/c_rates.php Cache-Control)" = "max-age=3600"
check "rates carry Last-Modified and ETag" \
    test -n "$(header_of /ezb/c_rates.php Last-Modified)" -a -n "$(header_of /ezb/c_rates.php ETag)"
check "rates are served byte for byte" body_equals "$base/ezb/c_rates.php" "$tree/ezb/c_rates.php"
check "banners are cached for a day" \
    test "$(header_of /banner/banners/1.png Cache-Control)" = "max-age=86400"
check "the banner index is served" \
    body_equals "$base/banner/banners/count.txt" "$tree/banner/banners/count.txt"
# The home page and the software centres' screenshot: the addresses the AppStream metadata names,
# https and their paths on this server.
named() { # ELEMENT_PATTERN: the path of the https address it names, or one the tree lacks
    local path
    path=$(sed -n "s|.*$1https://[^/]*\\(/[^<]*\\)<.*|\\1|p" "$build"/share/*.metainfo.xml)
    echo "${path:-/not-named-over-https}"
}
check "the home page the AppStream metadata names is served over https" \
    body_equals "$secure_base$(named '<url type="homepage">')" "$tree/index.html"
check "the screenshot the AppStream metadata names is served over https" \
    body_equals "$secure_base$(named '<image>')" "$repo/doc/screenshot.png"
check "the home page is German html" \
    test "$(header_of / Content-Type)" = "text/html; charset=utf-8"

# --- the calculator, fetching from this server ---
mkdir -p "$program_dir" "$program_tmp"
mkdir -m 700 "$program_runtime"
# Under the program's own name, which names its banner cache beside it.
cp "$build/server/orvin-calc-e2e" "$program_dir/orvin-calc"

# The requests the access log received since line FROM.
requests_since() { # FROM
    tail -n +"$(($1 + 1))" "$log" | sed -n 's/^[^"]*"GET \([^ ]*\) HTTP[^"]*" \([0-9]*\) .*/\1 \2/p'
}
# How many connections the requests since line FROM came on (nginx's serial number ends a line).
connections_since() { # FROM
    tail -n +"$(($1 + 1))" "$log" | awk '{print $(NF - 1)}' | sort -u | grep -c .
}
start_program() {
    (cd "$program_dir" && ORVIN_E2E_SERVER=$base TMPDIR=$program_tmp XDG_RUNTIME_DIR=$program_runtime QT_QPA_PLATFORM=offscreen exec "${supervised[@]}" ./orvin-calc) >>"$work/program.log" 2>&1 &
    program_pid=$!
}
stop_program() { # WHICH_START
    check "the calculator is still running after its $1 start" kill -0 "$program_pid"
    stop_process "$program_pid"
    program_pid=""
}
first_start_done() {
    requests_since "$from" | grep -q '^/banner/banners/[0-9]*\.png ' &&
        [ -s "$program_dir/rates.dat" ] && [ -s "$program_dir/orvin-calc.dat" ]
}

# First start: one rates request, the banner index and one banner.
from=$(wc -l <"$log")
start_program
# The program writes its files into its folder and nginx logs each request into its run folder.
check "first start fetches within 30 s" await_change 30 "$program_dir" "$run" -- first_start_done
# Downloads run one after another and the banner is the last, so every earlier request is in the
# log once the banner's is; stopping the program now ends any later one before counting.
stop_program first
requests=$(requests_since "$from")
echo "$requests" | sed 's/^/  request: /'
count_of() { echo "$requests" | grep -c "$1"; }
check "exactly three requests" test "$(echo "$requests" | grep -c .)" -eq 3
check "one rates request, answered 200" test "$(count_of '^/ezb/c_rates.php 200$')" -eq 1
check "all three on one connection" test "$(connections_since "$from")" -eq 1
check "one banner index request, answered 200" \
    test "$(count_of '^/banner/banners/count.txt 200$')" -eq 1
check "one banner request, answered 200" \
    test "$(count_of '^/banner/banners/[1-9][0-9]*\.png 200$')" -eq 1
check "rates.dat equals the feed's output" cmp -s "$program_dir/rates.dat" "$tree/ezb/c_rates.php"
# nginx's Last-Modified is the feed's file time, the ECB's publication (16:00 in Frankfurt on 28
# May 2026); the calculator keeps it with rates.dat, as seconds since 1970.
kept_time() { # FILE
    python3 -c 'import os, sys; print(os.getxattr(sys.argv[1], "user.orvin.last-modified").decode())' \
        "$1" 2>/dev/null
}
check "nginx dates the rates to their publication" \
    test "$(header_of /ezb/c_rates.php Last-Modified)" = "Thu, 28 May 2026 14:00:00 GMT"
check "rates.dat keeps nginx's Last-Modified" test "$(kept_time "$program_dir/rates.dat")" = 1779976800
banner=$(echo "$requests" | sed -n 's|^/banner/banners/\([0-9]*\.png\) 200$|\1|p')
check "the banner cache equals the requested banner" \
    cmp -s "$program_dir/orvin-calc.dat" "$tree/banner/banners/${banner:-none}"
check "the banner index was removed from the program's temporary folder" test -z "$(ls -A "$program_tmp")"

# Second start within eight hours of the rates, with the banner cache made nine hours old: the
# banner is fetched again, the rates are not. The banner's request shows the start got past the
# rates' eight-hour decision, which comes first.
touch -d '9 hours ago' "$program_dir/orvin-calc.dat"
from=$(wc -l <"$log")
start_program
banner_fetched() { requests_since "$from" | grep -q '^/banner/banners/[0-9]*\.png '; }
check "second start fetches the stale banner within 30 s" await_change 30 "$run" -- banner_fetched
stop_program second
requests=$(requests_since "$from")
echo "$requests" | sed 's/^/  request: /'
check "second start makes no rates request" test "$(count_of '^/ezb/c_rates.php ')" -eq 0
check "second start asks for the banner index and one banner" test "$(echo "$requests" | grep -c .)" -eq 2
check "both on one connection" test "$(connections_since "$from")" -eq 1

finish
