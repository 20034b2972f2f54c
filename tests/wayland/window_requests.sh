#!/usr/bin/env bash
# What the program asks of a Wayland compositor, read from the client's own protocol log
# (WAYLAND_DEBUG) on weston's headless back end: the main window's title, the app id that ties it
# to its desktop entry, and a fixed size (minimum = maximum), which is all xdg-shell can say of a
# window that is not to be resized or maximized; the about window's title, its main window as
# parent (a dialog, which desktops give no minimize box) and its fixed size. The about window is
# opened by its button's press action through AT-SPI: the headless back end has no input devices.
# The frame is Qt's own decoration. Run in an accessibility session (tests/support/atspi-session.sh).
# Usage: window_requests.sh PROGRAM STARTER_RATES BANNER_PNG APP_ID
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
source "$here/../support/await_events.sh"
app_id=$4
scratch=$(portable_copy "$1" "$2" "$3")
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT

# A private runtime folder, so the socket name cannot meet another compositor's.
export XDG_RUNTIME_DIR=$scratch
socket=orvin-test-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$scratch/weston.log" 2>&1 &
pids+=($!)
if ! await_change 10 "$scratch" -- test -S "$scratch/$socket"; then
    cat "$scratch/weston.log" >&2
    echo "FAILED: weston did not start" >&2
    exit 1
fi

protocol=$scratch/protocol.log
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    WAYLAND_DEBUG=client "$scratch/orvin-calc" 2>"$protocol" >/dev/null &
pids+=($!)
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# A window is placed once the compositor's first configure has been answered.
await_lines 30 1 "set_window_geometry" "$protocol" || fail "the main window was not placed"
# The press is answered at once, as a screen reader needs it, and the about window is placed.
if /usr/bin/python3 "$here/press_button.py" "Orvin Währungsrechner" "Über Orvin Währungsrechner"; then
    await_lines 30 2 "set_window_geometry" "$protocol" || fail "the about window was not placed"
else
    fail "the about button's press action failed or was not answered"
fi

# The windows' xdg_toplevel objects, in the order they were made: the main window, the about window.
mapfile -t toplevels < <(sed -n 's/.*get_toplevel(new id xdg_toplevel@\([0-9]*\)).*/\1/p' "$protocol")
requested() { # WINDOW_NUMBER REQUEST WANTED_ARGUMENTS
    local found
    found=$(grep -o "xdg_toplevel@${toplevels[$1]:-none}\.$2(.*)" "$protocol" | head -1)
    [[ "$found" == *".$2($3)" ]] || fail "window $1, $2: wanted ($3), asked: ${found:-nothing}"
}
requested 0 set_title '"Orvin Währungsrechner"'
requested 0 set_app_id "\"$app_id\""
requested 0 set_min_size '574, 228'
requested 0 set_max_size '574, 228'
requested 1 set_title '"Tessaro Media Freeware Collection"'
requested 1 set_parent "xdg_toplevel@${toplevels[0]:-none}"
requested 1 set_min_size '440, 131'
requested 1 set_max_size '440, 131'

if [[ $failures -gt 0 ]]; then
    echo "window requests: $failures failed" >&2
    exit 1
fi
echo "window requests: passed"
