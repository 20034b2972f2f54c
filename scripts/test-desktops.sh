#!/usr/bin/env bash
# The calculator on GNOME's and KDE's own compositors, Debian's mutter and KWin, each nested on a
# virtual X server (Xvfb) in a D-Bus session, home and runtime folder of its own, with the real
# program of a build (Wayland, German locale):
# - mutter (it draws no frames): the program's own title bar with its one-pixel edge around the
#   whole window, light; the desktop's dark preference (GNOME's color-scheme, through the real
#   settings portal: xdg-desktop-portal with its GTK back end) followed while the program runs,
#   edge included, and taken at start.
# - KWin (its own Breeze frames, input by xdotool on the Xvfb): both windows in KWin's frame; the
#   about window minimised alone from its minimise box is back and active after a click on the
#   blocked calculator, and the calculator is active again once it is closed (Escape).
# Too heavy for scripts/test.sh: its packages are scripts/install-deps.sh desktops.
# Usage: scripts/test-desktops.sh [BUILD_FOLDER]   (default build-asan; as root or a user)
# ORVIN_DESKTOPS="mutter" runs one of them; ORVIN_DESKTOP_PICTURES=FOLDER keeps the screenshots.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
here=$root/tests/desktops
build=$(cd "${1:-$root/build-asan}" && pwd)

# Each desktop runs in a session of its own: its folder as home, runtime and configuration folder
# (so gsettings, KWin and Mesa write nothing outside it), inside dbus-run-session.
if [[ -z ${ORVIN_DESKTOP:-} ]]; then
    # The settings portal starts the document portal, whose FUSE mount in the runtime folder can
    # outlive the session's bus by a moment (fuse3 comes with the portal).
    remove_session_folder() {
        [[ -n ${folder:-} ]] || return 0
        fusermount3 -uz "$folder/doc" 2>/dev/null || true
        rm -rf "$folder"
        folder=
    }
    trap remove_session_folder EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    status=0
    for desktop in ${ORVIN_DESKTOPS:-mutter kwin}; do
        folder=$(mktemp -d)
        env ORVIN_DESKTOP=$desktop HOME="$folder" XDG_RUNTIME_DIR="$folder" \
            XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache" \
            XDG_DATA_HOME="$folder/data" LC_ALL=de_DE.UTF-8 \
            dbus-run-session -- "$0" "$build" 3>&2 4>&1 >"$folder/session.log" 2>&1 || status=1
        remove_session_folder
    done
    [[ $status -eq 0 ]] && echo "desktops: all passed" || echo "desktops: failed" >&2
    exit $status
fi

exec 1>&4 2>&3 3>&- 4>&- # the session's services write to its log, the test to the terminal
source "$root/tests/support/xvfb.sh"
source "$root/tests/support/await_events.sh"
source "$root/tests/support/portable_copy.sh"
source "$root/tests/support/failures.sh"
failure_context=$ORVIN_DESKTOP
scratch=$(portable_copy "$build/src/orvin-calc" "$root/share/rates-2026-05-28.dat" \
    "$root/res/banner_stock.png")
pids=()
trap 'kill "${pids[@]}" "${xvfb_pid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
start_xvfb || exit 1
width=1024 height=768
socket=orvin-$ORVIN_DESKTOP-$$

calculator() { # starts the calculator on the compositor; sets calculator_pid
    WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$scratch/orvin-calc" >>"$HOME/calculator.log" 2>&1 &
    calculator_pid=$!
    pids+=("$calculator_pid")
}

# Waits until the screen shows the calculator's window in COLOUR with its edge, at most SECONDS;
# prints what window_edge.py found. The screen has no event to wait on: it is looked at again
# and again.
await_window_edge() { # SECONDS COLOUR
    local deadline=$((SECONDS + $1)) found=
    while ((SECONDS < deadline)); do
        import -window root -depth 8 "rgb:$HOME/screen.rgb" 2>/dev/null &&
            found=$("$here/window_edge.py" "$HOME/screen.rgb" $width $height "$2" 572 3 2>&1) &&
            { echo "$found"; return 0; }
    done
    echo "$found"
    return 1
}

run_mutter() {
    dbus-update-activation-environment DISPLAY XDG_CURRENT_DESKTOP=GNOME
    gsettings set org.gnome.desktop.interface color-scheme default
    MUTTER_DEBUG_DUMMY_MODE_SPECS=${width}x$height mutter --nested --wayland --no-x11 \
        --wayland-display="$socket" >"$HOME/mutter.log" 2>&1 &
    pids+=($!)
    await_change 20 "$XDG_RUNTIME_DIR" -- test -S "$XDG_RUNTIME_DIR/$socket" ||
        { cat "$HOME/mutter.log" >&2; fail "mutter did not start"; return; }

    calculator
    found=$(await_window_edge 30 efefef) || fail "light window and its edge: $found"
    echo "mutter, light: window inside and edge $found"
    import -window root "$HOME/mutter-light.png"
    gsettings set org.gnome.desktop.interface color-scheme prefer-dark
    found=$(await_window_edge 30 323232) || fail "dark preference while running: $found"
    echo "mutter, turned dark while running: $found"
    import -window root "$HOME/mutter-dark.png"
    kill "$calculator_pid"
    wait "$calculator_pid" 2>/dev/null

    calculator
    found=$(await_window_edge 30 323232) || fail "dark preference at start: $found"
    echo "mutter, dark from the start: $found"
    [[ -n ${ORVIN_DESKTOP_PICTURES:-} ]] && cp "$HOME"/mutter-*.png "$ORVIN_DESKTOP_PICTURES/"
}

# Reads the KWin script's lines (tests/desktops/kwin_watch.js) from KWin's log.
await_kwin() { # SECONDS COUNT EVENT CAPTION
    await_lines "$1" "$2" "orvin-test $3 {\"caption\":\"$4\"" "$HOME/kwin.log"
}
last_kwin() { # EVENT CAPTION: that line's JSON
    grep -a "orvin-test $1 {\"caption\":\"$2\"" "$HOME/kwin.log" | tail -1 | sed 's/.*orvin-test [a-z]* //'
}
field() { # JSON EXPRESSION (Python, on j)
    python3 -c 'import json, sys; j = json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"
}

run_kwin() {
    local main="Orvin Währungsrechner" about="Tessaro Media Freeware Collection" state
    # Debian's binary carries the file capability cap_sys_resource, which a container may not
    # grant; a copy carries none.
    cp "$(command -v kwin_wayland)" "$HOME/kwin_wayland"
    # The watching script's print() goes to KWin's scripting category, off by default.
    QT_QPA_PLATFORM=xcb QT_LOGGING_RULES=kwin_scripting.debug=true "$HOME/kwin_wayland" --xwayland --socket "$socket" --width $width \
        --height $height >"$HOME/kwin.log" 2>&1 &
    pids+=($!)
    # KWin takes its name on the bus before its scripting is there; that has no event to wait on.
    local deadline=$((SECONDS + 30))
    gdbus wait --session --timeout 30 org.kde.KWin &&
        until dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
            org.kde.kwin.Scripting.loadScript string:"$here/kwin_watch.js" string:orvin-test \
            >/dev/null 2>&1; do
            ((SECONDS < deadline)) || { false; break; }
            sleep 0.1
        done &&
        dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start \
            >/dev/null &&
        await_lines 10 1 'orvin-test watching' "$HOME/kwin.log" ||
        { grep -a -i "js\|script\|orvin\|error" "$HOME/kwin.log" >&2; fail "KWin did not start and run the watching script"; return; }

    calculator
    await_kwin 30 1 activated "$main" || { fail "the calculator did not come up active"; return; }
    state=$(last_kwin activated "$main")
    [[ $(field "$state" 'not j["noBorder"] and j["frame"]["height"] >= 228 + 20') == True ]] ||
        fail "the calculator is not in KWin's frame: $state"
    xdotool key F1
    await_kwin 30 1 activated "$about" || { fail "F1 opened no about window"; return; }
    state=$(last_kwin activated "$about")
    [[ $(field "$state" 'not j["noBorder"] and j["frame"]["height"] >= 131 + 20') == True ]] ||
        fail "the about window is not in KWin's frame: $state"
    import -window root "$HOME/kwin-about.png"

    # Breeze's minimise box: left of the close box at the title bar's right end.
    read -r x y < <(field "$state" '"%d %d" % (j["frame"]["x"] + j["frame"]["width"] - 48, j["frame"]["y"] + 18)')
    xdotool mousemove "$x" "$y" click 1
    await_kwin 10 1 minimized "$about" || { fail "the about window's minimise box did not minimise it"; return; }
    import -window root "$HOME/kwin-minimised.png"
    state=$(last_kwin activated "$main")
    read -r x y < <(field "$state" '"%d %d" % (j["frame"]["x"] + 100, j["frame"]["y"] + j["frame"]["height"] - 10)')
    xdotool mousemove "$x" "$y" click 1
    if await_kwin 10 1 unminimized "$about" && await_kwin 10 2 activated "$about"; then
        echo "kwin: the about window minimised alone came back active after a click on the calculator"
    else
        fail "the calculator stays blocked with its about window minimised"
    fi
    import -window root "$HOME/kwin-back.png"
    xdotool key Escape
    await_kwin 10 2 activated "$main" || fail "the calculator did not get the keyboard back"
    [[ -n ${ORVIN_DESKTOP_PICTURES:-} ]] && cp "$HOME"/kwin-*.png "$ORVIN_DESKTOP_PICTURES/"
}

"run_$ORVIN_DESKTOP"
[[ -n ${ORVIN_DESKTOP_PICTURES:-} ]] && cp "$HOME"/*.log "$ORVIN_DESKTOP_PICTURES/"
finish "$ORVIN_DESKTOP"
