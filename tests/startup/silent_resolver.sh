#!/usr/bin/env bash
# A start whose name lookup never gets an answer (a firewall that drops DNS, a VPN that is down)
# still shows its window by the start's download deadline: the real program, on Xvfb, with a
# resolver that swallows every query, put in place by a mount namespace of its own over
# /etc/resolv.conf. The resolver is told to wait 30 s per query, twice the deadline, so a lookup
# that the end of the transfer waits for shows at once. The rates file and the banner cache stay
# as they were, and no part file is left behind.
# Usage: silent_resolver.sh PROGRAM STARTER_RATES BANNER_PNG SERVER (the address it was built with)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
source "$here/../support/xvfb.sh"
source "$here/../support/session_bus.sh"
deadline=15 # the program's download deadline, seconds
margin=3    # the window's own work after it, on a loaded machine under the sanitizers

host=${4#*://}
host=${host%%[:/]*}
if [[ $host =~ ^[0-9.]*$ || $host == \[* ]]; then
    echo "SKIPPED: the program's server $4 is named by its address: no name to look up"
    exit 77
fi
if ! unshare -m true 2>/dev/null; then
    echo "SKIPPED: no mount namespace can be made here (needs CAP_SYS_ADMIN)"
    exit 77
fi
scratch=$(portable_copy "$1" "$2" "$3")
trap 'kill ${bus_pid:-} ${pid:-} ${resolver:-} ${watcher:-} "${xvfb_pid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
# Nine hours old, so the start refreshes both.
touch -d '9 hours ago' "$scratch/rates.dat" "$scratch/orvin-calc.dat"
before=$(cd "$scratch" && stat -c '%n %s %Y' rates.dat orvin-calc.dat && md5sum rates.dat orvin-calc.dat)

# The resolver takes a free loopback address of its own, so tests side by side do not meet, and
# notes when the first query arrives: the start's refresh, and its deadline, begin then.
exec {answers}< <(
    exec /usr/bin/python3 -u -c '
import random, socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
for _ in range(100):
    address = "127.0.%d.%d" % (random.randint(1, 254), random.randint(2, 254))
    try:
        s.bind((address, 53))
        break
    except OSError:
        pass
print(address)
s.recvfrom(512)
print("%.3f" % time.time())
while True:
    s.recvfrom(512)
'
)
resolver=$!
read -r -t 10 -u "$answers" address || { echo "FAILED: the resolver did not start" >&2; exit 1; }
printf 'nameserver %s\noptions timeout:30 attempts:1\n' "$address" >"$scratch/resolv.conf"

start_xvfb || exit 1
start_session_bus || exit 1
export XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY all_proxy ALL_PROXY # a proxy would look it up
# Top-level windows' map events, from the root window. The window cannot map before the name
# lookup it waits for has run out, seconds from now, so xev has long selected its events by then.
exec {events}< <(exec stdbuf -oL xev -root -event substructure 2>/dev/null)
watcher=$!
launched=$EPOCHREALTIME
unshare -m sh -c 'mount --bind "$1/resolv.conf" /etc/resolv.conf && exec "$1/orvin-calc"' \
    sh "$scratch" 2>"$scratch/stderr" &
pid=$!

source "$here/../support/failures.sh"
read -r -t 30 -u "$answers" asked || { echo "FAILED: the start made no name lookup" >&2; exit 1; }
end=$((SECONDS + deadline + margin + 1))
mapped=
while ((SECONDS < end)) && read -r -t $((end - SECONDS)) -u "$events" line; do
    [[ $line == MapNotify* ]] && { mapped=$EPOCHREALTIME; break; }
done
if [[ -n "$mapped" ]]; then
    took=$(awk -v a="$asked" -v m="$mapped" 'BEGIN { printf "%.2f", m - a }')
    echo "window mapped ${took} s after the first name lookup," \
        "$(awk -v l="$launched" -v m="$mapped" 'BEGIN { printf "%.2f", m - l }') s after the" \
        "start (deadline ${deadline} s)"
    awk -v t="$took" -v limit=$((deadline + margin)) 'BEGIN { exit !(t <= limit) }' ||
        fail "the window came ${took} s after the refresh began, beyond ${deadline} + ${margin} s"
else
    fail "no window within $((deadline + margin + 1)) s of the first name lookup"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

after=$(cd "$scratch" && stat -c '%n %s %Y' rates.dat orvin-calc.dat && md5sum rates.dat orvin-calc.dat)
[[ "$after" == "$before" ]] || fail "the rates or the banner cache changed: $before / $after"
leftovers=$(cd "$scratch" && ls -A | grep -v -x -e orvin-calc -e rates.dat -e orvin-calc.dat \
    -e resolv.conf -e stderr -e runtime)
[[ -z "$leftovers" ]] || fail "left behind: $leftovers"
[[ $failures -eq 0 ]] || cat "$scratch/stderr" >&2
finish "silent resolver"
