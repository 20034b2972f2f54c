#!/usr/bin/env bash
# The program's own title bar on a Wayland compositor with a seat: weston on a virtual X server
# (Xvfb), keys and the mouse driven with xdotool and passed on to the program as a desktop passes
# them. Alt+Space opens the system menu as a popup that keeps the keyboard, so its letter N
# minimizes the window; Alt+F4 closes the main window, which ends the program; dragging the title
# asks the compositor to move the window, and a right click on it opens the menu too. Read from
# the program's own protocol log (WAYLAND_DEBUG), which names an object "xdg_toplevel@15" up to
# libwayland 1.22 and "xdg_toplevel#15" from 1.23 on: the patterns take both.
# Usage: compositor_input.sh PROGRAM STARTER_RATES BANNER_PNG
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
source "$here/../support/xvfb.sh"
source "$here/../support/session_bus.sh"
source "$here/../support/weston.sh"
scratch=$(portable_copy "$1" "$2" "$3")
trap 'kill ${bus_pid:-} ${pid:-} "${weston_pid:-}" "${xvfb_pid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
start_xvfb || exit 1
start_session_bus || exit 1
start_weston "$scratch" --backend=x11-backend.so --use-pixman --width=800 --height=400 || exit 1
source "$here/../support/failures.sh"
source "$here/seat_program.sh"

# The program with a protocol log of its own, once it has the keyboard.
start_program() { # LOG_NAME
    protocol=$scratch/protocol-$1.log
    start_seat_program "$scratch/orvin-calc" "$protocol"
}

if start_program menu; then
    # Held until the popup is asked for, as a hand holds keys: weston grants a popup's grab only
    # to the newest key event, which xdotool's release would otherwise already be.
    xdotool keydown alt+space
    await_lines 10 1 'get_popup' "$protocol" || fail "Alt+Space opened no popup"
    xdotool keyup alt+space
    xdotool key n
    await_lines 10 1 'xdg_toplevel[@#][0-9]*\.set_minimized()' "$protocol" ||
        fail "the menu's Minimieren did not minimize the window"
    kill "$pid"
    wait "$pid" 2>/dev/null
else
    fail "the main window did not get the keyboard"
fi

if start_program close; then
    expect_alt_f4_ends
else
    fail "the main window did not get the keyboard"
fi

# weston's output lies at the top left of the X screen; a window placed anywhere on its 800×400
# covers the point (400, 200), and none covers its panel at the top. Where the pointer enters the
# window tells where the title is.
xdotool mousemove 10 10
if start_program drag; then
    xdotool mousemove 400 200
    if await_lines 10 1 'wl_pointer[@#][0-9]*\.enter' "$protocol"; then
        read -r x y < <(sed -n 's/.*wl_pointer[@#][0-9]*\.enter([0-9]*, wl_surface[@#][0-9]*, \([0-9]*\)\.[0-9]*, \([0-9]*\)\.[0-9]*).*/\1 \2/p' "$protocol")
        xdotool mousemove_relative -- $((287 - x)) $((12 - y)) mousedown 1
        await_lines 10 1 'xdg_toplevel[@#][0-9]*\.move(' "$protocol" ||
            fail "dragging the title did not ask the compositor to move the window"
        # weston takes the pointer from the window when its move begins; a button released
        # before that would end the drag before it began.
        await_lines 10 1 'wl_pointer[@#][0-9]*\.leave' "$protocol" ||
            fail "the compositor did not take the pointer for the move"
        xdotool mousemove_relative 40 30 mouseup 1
        # The window moved with the pointer, which stays on the title: a right click there opens
        # the system menu, held until asked for as the keys above. weston gives the pointer back
        # to the window (a second enter) only after the move; a click before that reaches nobody.
        await_lines 10 2 'wl_pointer[@#][0-9]*\.enter' "$protocol" ||
            fail "the pointer did not come back to the window after the move"
        xdotool mousedown 3
        await_lines 10 1 'get_popup' "$protocol" || fail "a right click on the title opened no popup"
        xdotool mouseup 3 key n
        await_lines 10 1 'xdg_toplevel[@#][0-9]*\.set_minimized()' "$protocol" ||
            fail "Minimieren from the right click's menu did not minimize the window"
    else
        fail "the pointer did not enter the window"
    fi
else
    fail "the main window did not get the keyboard"
fi

finish "compositor input"
