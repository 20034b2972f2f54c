#!/usr/bin/env bash
# What the program asks of a Wayland compositor, read from the client's own protocol log
# (WAYLAND_DEBUG) on weston's headless back end: the main window's title, the app id that ties it
# to its desktop entry, and a fixed size (minimum = maximum), which is all xdg-shell can say of a
# window that is not to be resized or maximized. The frame is Qt's own decoration.
# Usage: window_requests.sh PROGRAM STARTER_RATES BANNER_PNG APP_ID
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
app_id=$4
scratch=$(mktemp -d)
chmod 700 "$scratch"
portable_copy "$scratch" "$1" "$2" "$3"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT

# A private runtime folder, so the socket name cannot meet another compositor's.
export XDG_RUNTIME_DIR=$scratch
socket=orvin-test-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$scratch/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -S "$scratch/$socket" ]] && break
    sleep 0.1
done
[[ -S "$scratch/$socket" ]] || { cat "$scratch/weston.log" >&2; echo "FAILED: weston did not start" >&2; exit 1; }

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$scratch/orvin-calc" 2>"$scratch/protocol.log" >/dev/null &
pids+=($!)
# The window is placed once the compositor's first configure has been answered: read the log as
# the program writes it, up to that line or for 30 s at most.
grep -q -m1 "set_window_geometry" < <(timeout 30 tail -n +1 -F "$scratch/protocol.log" 2>/dev/null)
kill $! 2>/dev/null

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
requested() { # REQUEST WANTED_ARGUMENTS
    local found
    found=$(grep -o "xdg_toplevel@[0-9]*\.$1(.*)" "$scratch/protocol.log" | head -1)
    [[ "$found" == *".$1($2)" ]] || fail "$1: wanted ($2), asked: ${found:-nothing}"
}
grep -q 'set_window_geometry' "$scratch/protocol.log" || fail "the window was never placed"
requested set_title '"Orvin Währungsrechner"'
requested set_app_id "\"$app_id\""
requested set_min_size '574, 228'
requested set_max_size '574, 228'

if [[ $failures -gt 0 ]]; then
    echo "window requests: $failures failed" >&2
    exit 1
fi
echo "window requests: passed"
