#!/usr/bin/env bash
# Alt+F4 typed on a compositor with a seat closes the main window wherever the focus is, which
# ends the program: on weston, where the window draws its own title bar, and on sway, which draws
# the frame and binds no Alt+F4 of its own; each on a virtual X server (Xvfb), keys typed with
# xdotool. On the upper amount, on the focused picker and in its opened list, where the key once
# opened the list or closed it alone. Read from the program's own protocol log (WAYLAND_DEBUG).
# Usage: close_keys.sh PROGRAM STARTER_RATES BANNER_PNG
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
source "$here/../support/xvfb.sh"
source "$here/../support/session_bus.sh"
source "$here/../support/weston.sh"
source "$here/../support/sway.sh"
scratch=$(portable_copy "$1" "$2" "$3")
runtime=$(mktemp -d)
trap 'kill ${bus_pid:-} ${pid:-} ${weston_pid:-} ${sway_pid:-} "${xvfb_pid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch" "$runtime"' EXIT
start_xvfb || exit 1
start_session_bus || exit 1
source "$here/../support/failures.sh"
source "$here/seat_program.sh"

# Each case: the keys typed before Alt+F4 in the window that opened with the upper amount
# focused; Alt+Down opens the focused picker's list (held until the list is asked for: a compositor
# grants a popup its grab only for the newest key event). Not F4: xdotool on Debian unstable types
# F4 with Alt held, which is Alt+F4 itself.
close_cases() { # COMPOSITOR
    local keys key protocol
    while read -r keys; do
        protocol=$runtime/protocol.log
        if ! start_seat_program "$scratch/orvin-calc" "$protocol"; then
            fail "$1, $keys: the main window did not get the keyboard"
            kill "$pid"
            wait "$pid" 2>/dev/null
            continue
        fi
        for key in $keys; do
            if [[ $key == alt+Down ]]; then
                xdotool keydown alt+Down
                await_lines 10 1 'get_popup' "$protocol" || fail "$1, $keys: no list opened"
                xdotool keyup alt+Down
            elif [[ $key != - ]]; then
                xdotool key "$key"
            fi
        done
        expect_alt_f4_ends "$1, $keys"
    done <<'CASES'
-
Tab Tab
Tab Tab alt+Down
CASES
}

# The X server gives its keys to the window under the pointer: each compositor's output.
xdotool mousemove 400 200
if start_weston "$runtime" --backend=x11-backend.so --use-pixman --width=800 --height=400; then
    close_cases weston
    kill "$weston_pid"
    wait "$weston_pid" 2>/dev/null
else
    fail "weston did not start"
fi

rm -rf "$runtime" && runtime=$(mktemp -d)
if start_sway "$runtime" x11; then
    close_cases sway
else
    fail "sway did not start"
fi

finish "close keys"
