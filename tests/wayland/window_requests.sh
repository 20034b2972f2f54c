#!/usr/bin/env bash
# What the program asks of a Wayland compositor, read from the client's own protocol log
# (WAYLAND_DEBUG) on weston's headless back end: the main window's title, the app id that ties it
# to its desktop entry, and a fixed size (minimum = maximum), which is all xdg-shell can say of a
# window that is not to be resized or maximized; the about window's title, its main window as
# parent (a dialog, which desktops give no minimize box) and its fixed size. The about window is
# opened by its button's press action through AT-SPI: the headless back end has no input devices.
# Qt's own frame would ignore the flags, so both windows are frameless and draw their own title bar
# (tests/wayland/test_window_frame.cpp). Run in an accessibility session (tests/support/atspi-session.sh).
# Usage: window_requests.sh PROGRAM STARTER_RATES BANNER_PNG APP_ID
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
source "$here/../support/weston.sh"
app_id=$4
scratch=$(portable_copy "$1" "$2" "$3")
pids=()
trap 'kill "${weston_pid:-}" "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT

start_weston "$scratch" || exit 1

protocol=$scratch/protocol.log
QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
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
requested 1 set_title '"Tessaro Media Freeware Collection"'
requested 1 set_parent "xdg_toplevel@${toplevels[0]:-none}"
# Fixed: minimum = maximum = the contents' size with the program's own title bar above them, the
# same bar on both windows.
bars=()
fixed_size() { # WINDOW_NUMBER WIDTH CONTENTS_HEIGHT
    local min max
    min=$(grep -o "xdg_toplevel@${toplevels[$1]:-none}\.set_min_size([0-9]*, [0-9]*)" "$protocol" | tail -1)
    max=$(grep -o "xdg_toplevel@${toplevels[$1]:-none}\.set_max_size([0-9]*, [0-9]*)" "$protocol" | tail -1)
    if [[ ! $min =~ \(([0-9]+),\ ([0-9]+)\)$ || ${min#*_size} != "${max#*_size}" ]]; then
        fail "window $1: not of fixed size: ${min:-no minimum}, ${max:-no maximum}"
        return
    fi
    local width=${BASH_REMATCH[1]} bar=$((BASH_REMATCH[2] - $3))
    [[ $width -eq $2 && $bar -ge 16 && $bar -le 48 ]] ||
        fail "window $1: ${min#*_size}, wanted $2 wide and $3 high below a title bar"
    bars+=("$bar")
}
fixed_size 0 574 228
fixed_size 1 440 131
[[ ${bars[0]:-} == "${bars[1]:-none}" ]] || fail "title bars of different heights: ${bars[*]}"

if [[ $failures -gt 0 ]]; then
    echo "window requests: $failures failed" >&2
    exit 1
fi
echo "window requests: passed"
