#!/usr/bin/env bash
# What the program asks of an X11 window manager, read back from a real X server (Xvfb): the
# Motif hints of both windows (main window: system menu and minimize box, no maximize box; about
# window: system menu only), the main window's icon (the installed one) and their WM_CLASS, which
# the desktop entry's StartupWMClass names.
# Usage: window_hints.sh PROGRAM STARTER_RATES BANNER_PNG DESKTOP_ENTRY ICON_FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/portable_copy.sh"
source "$here/../support/xvfb.sh"
source "$here/../support/session_bus.sh"
desktop_entry=$4
icons=$5
scratch=$(portable_copy "$1" "$2" "$3")
trap 'kill ${bus_pid:-} ${pid:-} "${xvfb_pid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
start_xvfb || exit 1
start_session_bus || exit 1
# xdotool matches a title in the C library's locale: in "C" no title with an "ä" is ever found.
export XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
"$scratch/orvin-calc" 2>/dev/null &
pid=$!
source "$here/../support/failures.sh"

# The Motif constants (decorations: border 2, resize handles 4, title 8, menu 16, minimize 32,
# maximize 64; functions: resize 2, move 4, minimize 8, maximize 16, close 32).
declare -A decoration=([title]=8 [menu]=16 [minimize]=32 [maximize]=64)
declare -A function=([minimize]=8 [maximize]=16 [close]=32)

# check WINDOW_NAME "WANTED_DECORATIONS" "WANTED_FUNCTIONS": each listed bit set, the others unset.
check() {
    local name=$1 wanted_decorations=" $2 " wanted_functions=" $3 " hints fields key
    hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
    IFS=', ' read -ra fields <<<"${hints#*= }"
    [[ $((fields[0] & 3)) -eq 3 ]] || fail "$name: hints do not set functions and decorations: $hints"
    for key in "${!decoration[@]}"; do
        local has=$(((fields[2] & decoration[$key]) != 0)) wants=0
        [[ "$wanted_decorations" == *" $key "* ]] && wants=1
        [[ $has -eq $wants ]] || fail "$name: $key box $([[ $wants -eq 1 ]] && echo missing || echo asked for): $hints"
    done
    for key in "${!function[@]}"; do
        local has=$(((fields[1] & function[$key]) != 0)) wants=0
        [[ "$wanted_functions" == *" $key "* ]] && wants=1
        [[ $has -eq $wants ]] || fail "$name: $key function $([[ $wants -eq 1 ]] && echo missing || echo offered): $hints"
    done
}

window=$(timeout 30 xdotool search --sync --name '^Orvin Währungsrechner$' | head -1)
[[ -n "$window" ]] || { echo "FAILED: no main window" >&2; exit 1; }
check "main window" "title menu minimize" "minimize close"

# The icon comes after the first frame; the task bar and title bar read it from _NET_WM_ICON. It
# is the program's icon that the desktop entry names, not the maker's logo.
if grep -q -m1 'Icon (' < <(timeout 30 xprop -spy -id "$window" _NET_WM_ICON); then
    xprop -notype -id "$window" -f _NET_WM_ICON 32c _NET_WM_ICON >"$scratch/icon"
    "$here/../support/window_icon_matches.py" "$scratch/icon" "$icons" || fail "main window: icon"
else
    fail "main window: no _NET_WM_ICON"
fi

# A desktop ties a window to its menu entry by WM_CLASS (instance and class), which the desktop
# entry's StartupWMClass names; a window manager shows the class. It is a Latin-1 STRING, so only
# plain ASCII reads the same everywhere: its bytes are read as they are, not as xprop prints them.
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
check_class() { # WINDOW_NAME
    local hex bytes byte character part="" parts=()
    hex=$(xprop -id "$window" -f WM_CLASS 8x WM_CLASS)
    IFS=', ' read -ra bytes <<<"${hex#*= }"
    for byte in "${bytes[@]}"; do
        if ((byte == 0)); then
            parts+=("$part")
            part=""
        elif ((byte < 0x20 || byte > 0x7e)); then
            fail "$1: WM_CLASS is not plain ASCII: $hex"
            return
        else
            printf -v character "\\x$(printf %02x "$byte")"
            part+=$character
        fi
    done
    [[ -n "$startup_class" && ${#parts[@]} -eq 2 && "${parts[0]}" == "$startup_class" &&
        "${parts[1]}" == "$startup_class" ]] ||
        fail "$1: WM_CLASS '${parts[*]}', desktop entry StartupWMClass '$startup_class'"
}
check_class "main window"

# The about button (46×41 at 520, 180) opens the about window.
xdotool mousemove --window "$window" 543 200 click 1
window=$(timeout 30 xdotool search --sync --name '^Tessaro Media Freeware Collection$' | head -1)
[[ -n "$window" ]] || { echo "FAILED: no about window" >&2; exit 1; }
check "about window" "title menu" "close"
check_class "about window"

finish "window hints"
