#!/usr/bin/env bash
# Takes a screenshot of the real calculator window on a virtual X server (Xvfb), with a window
# manager when openbox is installed. Usage: screenshot.sh PROGRAM_FOLDER OUTPUT.png [LOCALE]
# PROGRAM_FOLDER holds orvin-calc and its rates.dat; the locale defaults to de_DE. With
# QT_SCALE_FACTOR=2 in the environment the screen and the picture are twice as large: the window
# as on a screen at 200 %. With ORVIN_PALETTE=FILE the program runs under that qt6ct colour scheme
# (needs qt6ct), as a user's dark or high-contrast palette reaches Qt on Linux; with
# ORVIN_SCREENSHOT_ABOUT=1 the picture shows the about window too, opened with F1.
set -euo pipefail
folder=$(cd "$1" && pwd)
output=$(realpath -m "$2")
locale=${3:-de_DE}
scale=${QT_SCALE_FACTOR:-1}

if [[ -z "${ORVIN_INSIDE_XVFB:-}" ]]; then
    ORVIN_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 $((1024 * scale))x$((768 * scale))x24" "$0" "$folder" "$output" "$locale"
fi

if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    sleep 1
fi
if [[ -n "${ORVIN_PALETTE:-}" ]]; then
    config=$(mktemp -d)
    trap 'rm -rf "$config"' EXIT
    mkdir "$config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
        "$(realpath "$ORVIN_PALETTE")" >"$config/qt6ct/qt6ct.conf"
    export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$config
fi
(cd "$folder" && LC_ALL=$locale.UTF-8 LANG=$locale.UTF-8 exec ./orvin-calc) &
program=$!
sleep 5
if [[ -n "${ORVIN_SCREENSHOT_ABOUT:-}" ]]; then
    xdotool key F1
    sleep 2
fi
import -window root -crop $((600 * scale))x$((280 * scale))+0+0 +repage "$output"
kill "$program"
echo "Saved $output"
