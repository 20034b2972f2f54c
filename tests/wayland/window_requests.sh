#!/usr/bin/env bash
# What the program asks of a Wayland compositor, read from the client's own protocol log
# (WAYLAND_DEBUG), on a table of headless compositors: weston, which draws no frames, its kiosk
# shell, which also configures every window to the output's size, and sway, which offers to draw
# frames (server-side decorations). On all: the main window's title, the app id that ties it to its
# desktop entry, and a fixed size (minimum = maximum), which is all xdg-shell can say of a window
# that is not to be resized or maximized; the about window's title, its main window as parent (a
# dialog, which desktops give no minimize box) and its fixed size. On weston both windows are
# frameless, ask for no decoration and draw their own title bar above their contents
# (tests/wayland/test_window_frame.cpp), and on the kiosk shell they keep their fixed size although
# configured larger (the compositor centres them); on sway both ask for a decoration, the
# compositor answers that it draws the frame, and the windows are their contents alone. The about
# window is opened by its button's press action through AT-SPI: the headless back ends have no
# input devices. Run in an accessibility session (tests/support/atspi-session.sh). The log names an
# object "xdg_toplevel@15" up to libwayland 1.22 and "xdg_toplevel#15" from 1.23 on: both are read.
# Usage: window_requests.sh PROGRAM STARTER_RATES BANNER_PNG APP_ID
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
source "$here/../support/weston.sh"
source "$here/../support/sway.sh"
app_id=$4
scratch=$(portable_copy "$1" "$2" "$3")
runtime=$(mktemp -d)
trap 'kill ${program_pid:-} ${weston_pid:-} ${sway_pid:-} 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch" "$runtime"' EXIT

source "$here/../support/failures.sh"

# Whether the compositor sent the window of the xdg_surface a configure with a size: a toplevel
# configure with one and the surface configure that completes it.
sized_by_compositor() { # XDG_SURFACE
    local toplevel
    toplevel=$(sed -n "s/.*xdg_surface[@#]$1\.get_toplevel(new id xdg_toplevel[@#]\([0-9]*\)).*/\1/p" "$protocol")
    awk -v sized="xdg_toplevel[@#]$toplevel\\.configure\\([1-9]" \
        -v completed="xdg_surface[@#]$1\\.configure\\(" '
        $0 ~ sized { configured = 1 }
        configured && $0 ~ completed { found = 1; exit }
        END { exit !found }' "$protocol"
}

# A question to the program through AT-SPI, the about window's place: its main loop answers it only
# after what came before, such as its answer to the compositor's last configure.
ask_program() {
    /usr/bin/python3 -c '
import sys, pyatspi
for app in pyatspi.Registry.getDesktop(0):
    for frame in app or []:
        if frame is not None and frame.name == "Tessaro Media Freeware Collection":
            frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            sys.exit(0)
sys.exit(1)'
}

# Runs the program on the compositor, opens the about window and leaves the protocol log.
run_program() {
    protocol=$scratch/protocol-$compositor.log
    QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        WAYLAND_DEBUG=client "$scratch/orvin-calc" 2>"$protocol" >/dev/null &
    program_pid=$!
    # A window is placed once the compositor's first configure has been answered.
    await_lines 30 1 "set_window_geometry" "$protocol" || fail "the main window was not placed"
    # The press is answered at once, as a screen reader needs it, and the about window is placed.
    if /usr/bin/python3 "$here/press_button.py" "Orvin Währungsrechner" "Über Orvin Währungsrechner"; then
        # Placed means its own surface's geometry: a compositor may have the main window's set twice.
        local surface
        await_lines 30 2 "get_toplevel(new id" "$protocol" || fail "the about window was not made"
        surface=$(sed -n 's/.*xdg_surface[@#]\([0-9]*\)\.get_toplevel(new id.*/\1/p' "$protocol" | sed -n 2p)
        await_lines 30 1 "xdg_surface[@#]$surface\.set_window_geometry" "$protocol" ||
            fail "the about window was not placed"
        # The kiosk shell sizes a dialog only once it is shown, so its answer comes later.
        if [[ $compositor == kiosk ]]; then
            await_change 30 "$scratch" -- sized_by_compositor "$surface" ||
                fail "the about window was not sized by the compositor"
            ask_program || fail "the program did not answer through AT-SPI"
        fi
    else
        fail "the about button's press action failed or was not answered"
    fi
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null
    # The windows' xdg_toplevel objects, in the order they were made: main window, about window.
    mapfile -t toplevels < <(sed -n 's/.*get_toplevel(new id xdg_toplevel[@#]\([0-9]*\)).*/\1/p' "$protocol")
}

requested() { # WINDOW_NUMBER REQUEST WANTED_ARGUMENTS
    local found
    found=$(grep -o "xdg_toplevel[@#]${toplevels[$1]:-none}\.$2(.*)" "$protocol" | head -1)
    [[ "${found//#/@}" == *".$2($3)" ]] || fail "window $1, $2: wanted ($3), asked: ${found:-nothing}"
}

# Fixed: minimum = maximum = the contents' size with BAR pixels of the window's own title bar
# above them (0: none; -1: one of 16 to 48).
fixed_size() { # WINDOW_NUMBER WIDTH CONTENTS_HEIGHT BAR
    local min max
    min=$(grep -o "xdg_toplevel[@#]${toplevels[$1]:-none}\.set_min_size([0-9]*, [0-9]*)" "$protocol" | tail -1)
    max=$(grep -o "xdg_toplevel[@#]${toplevels[$1]:-none}\.set_max_size([0-9]*, [0-9]*)" "$protocol" | tail -1)
    if [[ ! $min =~ \(([0-9]+),\ ([0-9]+)\)$ || ${min#*_size} != "${max#*_size}" ]]; then
        fail "window $1: not of fixed size: ${min:-no minimum}, ${max:-no maximum}"
        return
    fi
    local width=${BASH_REMATCH[1]} bar=$((BASH_REMATCH[2] - $3))
    if [[ $4 -ge 0 ]]; then
        [[ $width -eq $2 && $bar -eq $4 ]] ||
            fail "window $1: ${min#*_size}, wanted $2 wide and $3 high with a bar of $4"
    else
        [[ $width -eq $2 && $bar -ge 16 && $bar -le 48 ]] ||
            fail "window $1: ${min#*_size}, wanted $2 wide and $3 high below a title bar"
    fi
    bars+=("$bar")
}

# The window's last geometry, which the compositor shows, is its fixed size although the compositor
# configured it larger.
kept_size() { # WINDOW_NUMBER
    local toplevel=${toplevels[$1]:-none} surface min configured shown
    surface=$(sed -n "s/.*xdg_surface[@#]\([0-9]*\)\.get_toplevel(new id xdg_toplevel[@#]$toplevel).*/\1/p" "$protocol")
    min=$(grep -o "xdg_toplevel[@#]$toplevel\.set_min_size([0-9]*, [0-9]*)" "$protocol" | tail -1)
    configured=$(grep -o "xdg_toplevel[@#]$toplevel\.configure([0-9]*, [0-9]*" "$protocol" | tail -1)
    shown=$(grep -o "xdg_surface[@#]${surface:-none}\.set_window_geometry(0, 0, [0-9]*, [0-9]*)" "$protocol" | tail -1)
    local wanted=${min#*_size(}
    wanted=${wanted%)}
    if [[ ! ${configured#*configure(} =~ ^([0-9]+),\ ([0-9]+)$ ||
        ${BASH_REMATCH[1]} -le ${wanted%,*} || ${BASH_REMATCH[2]} -le ${wanted#*, } ]]; then
        fail "window $1: not configured larger than its size ($wanted): ${configured:-no configure}"
    fi
    [[ $shown == *"(0, 0, $wanted)" ]] || fail "window $1: shown as ${shown:-nothing}, wanted ($wanted)"
}

# The compositor's answer to the window's request for a decoration: 2 is server side.
decoration_mode() { # WINDOW_NUMBER
    local decoration
    decoration=$(sed -n "s/.*get_toplevel_decoration(new id zxdg_toplevel_decoration_v1[@#]\([0-9]*\), xdg_toplevel[@#]${toplevels[$1]:-none}).*/\1/p" "$protocol")
    [[ -n $decoration ]] || return
    grep -o "zxdg_toplevel_decoration_v1[@#]$decoration\.configure([0-9]*)" "$protocol" | tail -1 |
        sed 's/.*(\([0-9]*\))/\1/'
}

# The kiosk shell on an output smaller than the headless default, as a kiosk's screen may be.
start_kiosk() {
    start_weston "$1" --backend=headless-backend.so --shell=kiosk-shell.so --width=800 --height=400
}

for compositor in weston kiosk sway; do
    failure_context=$compositor
    rm -rf "${runtime:?}"/*
    "start_$compositor" "$runtime" || {
        fail "did not start"
        continue
    }
    run_program
    requested 0 set_title '"Orvin Währungsrechner"'
    requested 0 set_app_id "\"$app_id\""
    requested 1 set_title '"Tessaro Media Freeware Collection"'
    requested 1 set_parent "xdg_toplevel@${toplevels[0]:-none}"
    bars=()
    if [[ $compositor != sway ]]; then
        ! grep -q "get_toplevel_decoration" "$protocol" || fail "a decoration was asked for"
        fixed_size 0 574 228 -1
        fixed_size 1 440 131 -1
        [[ ${bars[0]:-} == "${bars[1]:-none}" ]] || fail "title bars of different heights: ${bars[*]}"
        if [[ $compositor == kiosk ]]; then
            kept_size 0
            kept_size 1
        fi
    else
        for window in 0 1; do
            mode=$(decoration_mode $window)
            [[ $mode == 2 ]] || fail "window $window: frame not drawn by the compositor: ${mode:-no decoration asked for}"
        done
        fixed_size 0 574 228 0
        fixed_size 1 440 131 0
    fi
    kill "${weston_pid:-}" "${sway_pid:-}" 2>/dev/null
    wait "${weston_pid:-}" "${sway_pid:-}" 2>/dev/null
    weston_pid='' sway_pid=''
done

finish "window requests"
