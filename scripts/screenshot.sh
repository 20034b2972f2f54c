#!/usr/bin/env bash
# Takes a screenshot of the real calculator window, in the German time zone (Europe/Berlin): on a
# virtual X server (Xvfb), with a window manager when openbox is installed, or with
# ORVIN_SCREENSHOT_WAYLAND=1 on weston (on that X server, where it has a seat, so the window is
# active), which draws no frames, so the window shows the program's own title bar (the picture is
# cut to the window). Usage: screenshot.sh PROGRAM_FOLDER
# OUTPUT.png [LOCALE]
# PROGRAM_FOLDER holds orvin-calc and its rates.dat; the locale defaults to de_DE. With
# QT_SCALE_FACTOR=2 in the environment the screen and the picture are twice as large: the window
# as on a screen at 200 %. With ORVIN_PALETTE=FILE the program runs under that qt6ct colour scheme
# (needs qt6ct), as a user's dark or high-contrast palette reaches Qt on Linux; with
# ORVIN_SCREENSHOT_ABOUT=1 the picture shows the about window too, opened with F1 (X11 only).
set -euo pipefail
folder=$(cd "$1" && pwd)
output=$(realpath -m "$2")
locale=${3:-de_DE}
scale=${QT_SCALE_FACTOR:-1}
export TZ=Europe/Berlin

if [[ -z "${ORVIN_INSIDE_XVFB:-}" ]]; then
    "$(dirname "$0")/install-deps.sh" tools >&2
    ORVIN_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 $((1024 * scale))x$((768 * scale))x24" "$0" "$folder" "$output" "$locale"
fi

scratch=$(mktemp -d)
trap 'kill ${program:-} ${compositor:-} 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
if [[ -n "${ORVIN_PALETTE:-}" ]]; then
    mkdir "$scratch/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
        "$(realpath "$ORVIN_PALETTE")" >"$scratch/qt6ct/qt6ct.conf"
    export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$scratch
fi

if [[ -n "${ORVIN_SCREENSHOT_WAYLAND:-}" ]]; then
    # Its screenshooter answers only a weston started with --debug; pixman needs no GPU.
    # The kiosk shell centres a window it cannot make fill the output.
    printf '[core]\nshell=kiosk-shell.so\n' >"$scratch/weston.ini"
    export XDG_RUNTIME_DIR=$scratch WAYLAND_DISPLAY=orvin-screenshot QT_QPA_PLATFORM=wayland
    weston --backend=x11-backend.so --use-pixman --debug --config="$scratch/weston.ini" \
        --socket="$WAYLAND_DISPLAY" --width=$((800 * scale)) --height=$((400 * scale)) \
        --scale="$scale" --idle-time=0 >"$scratch/weston.log" 2>&1 &
    compositor=$!
    unset QT_SCALE_FACTOR # the compositor's output scale stands for it
    sleep 2
elif command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    compositor=$!
    sleep 1
fi
(cd "$folder" && LC_ALL=$locale.UTF-8 LANG=$locale.UTF-8 exec ./orvin-calc) &
program=$!
sleep 5
if [[ -n "${ORVIN_SCREENSHOT_WAYLAND:-}" ]]; then
    # The pointer in the output's last corner, where the picture is cut away.
    xdotool mousemove $((800 * scale - 1)) $((400 * scale - 1)) sleep 0.5
    (cd "$scratch" && weston-screenshooter)
    # Cut to the window: a black border first, so that the cut stops at the window's own edge.
    convert "$scratch"/wayland-screenshot-*.png -shave $((16 * scale)) -bordercolor black \
        -border 1 -trim +repage "$output"
else
    if [[ -n "${ORVIN_SCREENSHOT_ABOUT:-}" ]]; then
        xdotool key F1
        sleep 2
    fi
    import -window root -crop $((600 * scale))x$((280 * scale))+0+0 +repage "$output"
fi
echo "Saved $output"
